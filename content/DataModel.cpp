/*
 * Turns entries of a parsed dictionary into checked C++ values and reports bad content in one log
 * format. A reader first asks findRequired for the entry, then tests its type, and logs through
 * logContentError before it fails. Numbers pass through readNumber, which also accepts decimal
 * text, before readInteger or readFloat applies the range; points, sizes and rectangles are built
 * from readFloat. Log lines use the record's source file and identifier, so both should be set
 * before other keys are read.
 */
#include "content/DataModel.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/base/Log.h"

namespace crumbleton {

namespace {

// `key` under `parent`, written "parent/key" for nested dictionaries.
std::string keyPath(const std::string& parent, const std::string& key) {
    // The result can serve as the parent of a deeper key: "panel-layout" and "time-icon-pos" give
    // "panel-layout/time-icon-pos", and with "x" that becomes "panel-layout/time-icon-pos/x".
    return parent.empty() ? key : parent + "/" + key;
}

// The number that the whole of `text` spells in decimal (white space around it allowed), or
// false. Text such as "12abc", "0x10", "" or "twelve" spells none.
bool parseNumberText(const std::string& text, double& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    // std::from_chars skips no white space and takes no leading plus sign, so both are stepped
    // over here; " +7 " is narrowed to "7".
    while (first != last && isSpace(*first)) {
        ++first;
    }
    while (last != first && isSpace(*(last - 1))) {
        --last;
    }
    if (first != last && *first == '+') {
        ++first;
    }
    if (first == last) {
        return false;
    }
    // The end test refuses trailing characters: "12abc" parses as 12 but stops at "a". By then out
    // may hold the partial number, so callers must ignore it on false. The general format also
    // takes exponents, "1e3" being 1000, and words such as "inf", which the finite checks in
    // readInteger and readFloat turn away.
    const auto [end, error] = std::from_chars(first, last, out, std::chars_format::general);
    return error == std::errc() && end == last;
}

// `value` as content errors show it, cut short so that a huge entry cannot flood the log.
std::string describeValue(const engine::Value& value) {
    constexpr std::size_t kMaxLength = 64;
    std::string text = value.getDescription();
    if (text.size() > kMaxLength) {
        text.resize(kMaxLength);
        text += "...";
    }
    return text;
}

// A number as content errors show it: whole numbers without a fraction.
std::string describeNumber(double number) {
    std::ostringstream text;
    // Nine significant digits suffice to tell any two floats apart; the default stream format
    // drops trailing zeros, so 12.0 prints as "12" and 12.5 as "12.5".
    text.precision(9);
    text << number;
    return text.str();
}

}  // namespace

// Only the pointer is kept, so the text must outlive the record, as a string literal does.
DataModel::DataModel(const char* kind) : _kind(kind) {}

const std::string& DataModel::getIdentifier() const {
    return _identifier;
}

void DataModel::setIdentifier(const std::string& identifier) {
    _identifier = identifier;
}

bool DataModel::initWithDictionary(const engine::ValueMap& dictionary) {
    // A derived record should call this first, so that log lines about its own keys can show the
    // identifier.
    return readString(dictionary, "id", _identifier);
}

const std::string& DataModel::getSourceFile() const {
    return _sourceFile;
}

void DataModel::setSourceFile(const std::string& file) {
    _sourceFile = file;
}

void DataModel::logContentError(const std::string& message) const {
    const char* file = _sourceFile.empty() ? "(no file)" : _sourceFile.c_str();
    // While "id" is still unread the line goes out without a quoted name. The message is passed as
    // an argument, not as the format, so percent signs from content are printed as they stand.
    if (_identifier.empty()) {
        engine::log("%s: %s: %s", file, _kind, message.c_str());
    } else {
        engine::log("%s: %s \"%s\": %s", file, _kind, _identifier.c_str(), message.c_str());
    }
}

const engine::Value* DataModel::findRequired(const engine::ValueMap& dictionary,
                                             const std::string& key,
                                             const std::string& parent) const {
    const auto found = dictionary.find(key);
    if (found == dictionary.end()) {
        logContentError("the required key \"" + keyPath(parent, key) + "\" is missing");
        return nullptr;
    }
    // Points into the caller's dictionary, so it is valid only while that entry exists.
    return &found->second;
}

bool DataModel::readString(const engine::ValueMap& dictionary, const std::string& key,
                           std::string& out, const std::string& parent) const {
    const engine::Value* value = findRequired(dictionary, key, parent);
    if (value == nullptr) {
        return false;
    }
    // No conversion is tried: the integer 12 under a string key is refused, not turned into "12".
    if (value->getType() != engine::Value::Type::STRING) {
        logContentError("the key \"" + keyPath(parent, key) + "\" holds " + describeValue(*value) +
                        ", not a string");
        return false;
    }
    out = value->asString();
    return true;
}

bool DataModel::readNumber(const engine::ValueMap& dictionary, const std::string& key, double& out,
                           const std::string& parent) const {
    const engine::Value* value = findRequired(dictionary, key, parent);
    if (value == nullptr) {
        return false;
    }
    switch (value->getType()) {
        case engine::Value::Type::BYTE:
        case engine::Value::Type::INTEGER:
        case engine::Value::Type::FLOAT:
        case engine::Value::Type::DOUBLE:
            out = value->asDouble();
            return true;
        case engine::Value::Type::STRING:
            if (parseNumberText(value->asString(), out)) {
                return true;
            }
            break;
        default:
            break;
    }
    logContentError("the key \"" + keyPath(parent, key) + "\" holds " + describeValue(*value) +
                    ", not a number");
    return false;
}

bool DataModel::readInteger(const engine::ValueMap& dictionary, const std::string& key,
                            int32_t& out, int32_t min, int32_t max,
                            const std::string& parent) const {
    double number = 0.0;
    if (!readNumber(dictionary, key, number, parent)) {
        return false;
    }
    // Infinity equals its own floor, so the finite test is needed beside the fraction test; 12.5
    // fails because its floor is 12.
    if (!std::isfinite(number) || number != std::floor(number)) {
        logContentError("the key \"" + keyPath(parent, key) + "\" holds " + describeNumber(number) +
                        ", not a whole number");
        return false;
    }
    // The comparison comes before the cast, since converting a double outside the int32_t range is
    // undefined behaviour. Both bounds themselves are allowed.
    if (number < static_cast<double>(min) || number > static_cast<double>(max)) {
        logContentError("the key \"" + keyPath(parent, key) + "\" holds " + describeNumber(number) +
                        ", outside " + std::to_string(min) + " to " + std::to_string(max));
        return false;
    }
    out = static_cast<int32_t>(number);
    return true;
}

bool DataModel::readFloat(const engine::ValueMap& dictionary, const std::string& key, float& out,
                          const std::string& parent, float min, float max) const {
    double number = 0.0;
    if (!readNumber(dictionary, key, number, parent)) {
        return false;
    }
    // The bounds are inclusive and tested before narrowing, so 100000 passes the default range and
    // 100000.5 is refused. Only then is out written.
    if (!std::isfinite(number) || number < static_cast<double>(min) ||
        number > static_cast<double>(max)) {
        logContentError("the key \"" + keyPath(parent, key) + "\" holds " + describeNumber(number) +
                        ", outside " + describeNumber(static_cast<double>(min)) + " to " +
                        describeNumber(static_cast<double>(max)));
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

const engine::ValueMap* DataModel::readDictionary(const engine::ValueMap& dictionary,
                                                  const std::string& key,
                                                  const std::string& parent) const {
    const engine::Value* value = findRequired(dictionary, key, parent);
    if (value == nullptr) {
        return nullptr;
    }
    if (value->getType() != engine::Value::Type::MAP) {
        logContentError("the key \"" + keyPath(parent, key) + "\" does not hold a dictionary");
        return nullptr;
    }
    // Not a copy: the nested map belongs to the dictionary passed in and must not be used after it
    // is gone.
    return &value->asValueMap();
}

const engine::ValueVector* DataModel::readArray(const engine::ValueMap& dictionary,
                                                const std::string& key,
                                                const std::string& parent) const {
    const engine::Value* value = findRequired(dictionary, key, parent);
    if (value == nullptr) {
        return nullptr;
    }
    if (value->getType() != engine::Value::Type::VECTOR) {
        logContentError("the key \"" + keyPath(parent, key) + "\" does not hold an array");
        return nullptr;
    }
    return &value->asValueVector();
}

bool DataModel::readPoint(const engine::ValueMap& dictionary, const std::string& key,
                          engine::Vec2& out, const std::string& parent) const {
    const engine::ValueMap* point = readDictionary(dictionary, key, parent);
    const std::string path = keyPath(parent, key);
    // When y fails, out.x has already been replaced, so a caller must not use the point after a
    // false result.
    return point != nullptr && readFloat(*point, "x", out.x, path) &&
           readFloat(*point, "y", out.y, path);
}

bool DataModel::readSize(const engine::ValueMap& dictionary, const std::string& key,
                         engine::Size& out, const std::string& parent) const {
    const engine::ValueMap* size = readDictionary(dictionary, key, parent);
    const std::string path = keyPath(parent, key);
    return size != nullptr && readFloat(*size, "w", out.width, path, 0.0f) &&
           readFloat(*size, "h", out.height, path, 0.0f);
}

bool DataModel::readRect(const engine::ValueMap& dictionary, const std::string& key,
                         engine::Rect& out, const std::string& parent) const {
    const engine::ValueMap* rect = readDictionary(dictionary, key, parent);
    const std::string path = keyPath(parent, key);
    // The origin may be negative, the sides may not. Reading stops at the first bad key, which
    // gives one log line even if several are wrong.
    return rect != nullptr && readFloat(*rect, "x", out.origin.x, path) &&
           readFloat(*rect, "y", out.origin.y, path) &&
           readFloat(*rect, "w", out.size.width, path, 0.0f) &&
           readFloat(*rect, "h", out.size.height, path, 0.0f);
}

}  // namespace crumbleton
