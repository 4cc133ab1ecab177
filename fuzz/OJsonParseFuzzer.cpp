// Fuzzes OJson::parseString: any text must parse without a crash, give 0, 1 or a container
// of finite numbers, and a container must come back equal through writeToString and
// parseString.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Value.h"
#include "framework/settings/OJson.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Whether every double in `value` is a finite number (JSON has no NaN or infinity).
bool hasOnlyFiniteNumbers(const engine::Value& value) {
    switch (value.getType()) {
        case engine::Value::Type::DOUBLE:
            return std::isfinite(value.asDouble());
        case engine::Value::Type::VECTOR:
            for (const engine::Value& element : value.asValueVector()) {
                if (!hasOnlyFiniteNumbers(element)) {
                    return false;
                }
            }
            return true;
        case engine::Value::Type::MAP:
            for (const auto& [key, element] : value.asValueMap()) {
                if (!hasOnlyFiniteNumbers(element)) {
                    return false;
                }
            }
            return true;
        default:
            return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::Value;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Value parsed = framework::OJson::parseString(text);
    const Value::Type type = parsed.getType();
    if (type != Value::Type::MAP && type != Value::Type::VECTOR) {
        fuzzsupport::require(parsed == Value(0) || parsed == Value(1),
                             "a failed parse gives the integer 0 or 1");
        return 0;
    }
    fuzzsupport::require(hasOnlyFiniteNumbers(parsed), "JSON numbers read as finite doubles");
    const std::string written = framework::OJson::writeToString(parsed);
    fuzzsupport::require(!written.empty(), "a container writes to JSON text");
    fuzzsupport::require(framework::OJson::parseString(written) == parsed,
                         "written JSON reads back equal");
    return 0;
}
