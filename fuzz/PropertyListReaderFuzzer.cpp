// Fuzzes PropertyListReader: any bytes must read without a crash, give a map, a vector or
// nothing, and what was read must come back equal through PropertyListWriter.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Value.h"
#include "engine/files/PropertyListReader.h"
#include "engine/files/PropertyListWriter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceLog();
    return 0;
}

// The type found by the untyped read picks the check: nothing read must leave both typed readers
// empty, while a container must survive being written and read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::PropertyListReader;
    using engine::PropertyListWriter;
    using engine::Value;
    // The view borrows the input without copying it, and its end is given by size, not by a
    // terminating zero.
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const Value read = PropertyListReader::readValue(xml, "fuzz");
    switch (read.getType()) {
        case Value::Type::NONE:
            fuzzsupport::require(PropertyListReader::readValueMap(xml, "fuzz").empty() &&
                                     PropertyListReader::readValueVector(xml, "fuzz").empty(),
                                 "malformed input reads as empty containers");
            break;
        case Value::Type::MAP: {
            // Values are compared rather than text, because the input may be laid out differently
            // from what the writer produces. An empty dictionary takes this path too, since the
            // switch looks at the type and not at the entry count.
            const std::string written = PropertyListWriter::writeToString(read.asValueMap());
            fuzzsupport::require(
                Value(PropertyListReader::readValueMap(written, "written")) == read,
                "a written dictionary reads back equal");
            break;
        }
        case Value::Type::VECTOR: {
            const std::string written = PropertyListWriter::writeToString(read.asValueVector());
            fuzzsupport::require(
                Value(PropertyListReader::readValueVector(written, "written")) == read,
                "a written array reads back equal");
            break;
        }
        default:
            // Reaching this case aborts the run, so a bare number or string as root counts as a
            // finding.
            fuzzsupport::require(false, "the root is a map, a vector or nothing");
    }
    return 0;
}
