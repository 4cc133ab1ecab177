#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <rapidjson/reader.h>

#include "engine/base/Value.h"

namespace framework {

// Builds a `Value` straight from the events of RapidJSON's reader, parsed with numbers as
// text. Numbers are converted here with the standard library, which rounds correctly and
// reports what does not fit, instead of by the reader's own conversion, which mis-reads or
// crashes on some extreme inputs.
class JsonValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonValueBuilder> {
public:
    // The flags to parse with, so that numbers arrive as `RawNumber`.
    static constexpr unsigned kParseFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

    // The deepest nesting of objects and arrays accepted; a deeper document stops the reader.
    static constexpr std::size_t kMaxDepth = engine::Value::kMaxNestingDepth;

    // The root value once the reader has finished without an error.
    engine::Value& getRoot() { return _root; }

    // Why the builder stopped the reader (a number that does not fit, nesting deeper than
    // kMaxDepth); empty otherwise.
    const std::string& getError() const { return _error; }

    // Reader events.
    bool Null();
    bool Bool(bool value);
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy);
    bool String(const char* text, rapidjson::SizeType length, bool copy);
    bool StartObject();
    bool Key(const char* text, rapidjson::SizeType length, bool copy);
    bool EndObject(rapidjson::SizeType memberCount);
    bool StartArray();
    bool EndArray(rapidjson::SizeType elementCount);

private:
    // Puts `value` where the document is: the root, the next array element or the member
    // named by the last key (a repeated member keeps the last value).
    engine::Value* place(engine::Value value);
    // Places a new container and opens it; false past kMaxDepth.
    bool open(engine::Value container);

    engine::Value _root;
    std::vector<engine::Value*> _open;  ///< the containers being filled, innermost last
    std::string _key;                   ///< the member name waiting for its value
    std::string _error;
};

}  // namespace framework
