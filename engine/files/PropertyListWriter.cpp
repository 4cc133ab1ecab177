/*
 * Turns a map or vector of variant values into the text of an XML property list by appending to
 * one growing string. Each writeToString puts a header and footer around a single root container
 * written at depth 0. appendValue picks the form by the value's kind and calls back into the
 * container functions, so nesting is followed by recursion, and the depth passed along serves only
 * as the number of leading tabs. Both kinds of map are first flattened into text keys and value
 * pointers, so they share one dictionary path.
 */
#include "engine/files/PropertyListWriter.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr const char* kFooter = "</plist>\n";

// Appends `text` with the XML markup characters escaped; control characters (carriage
// returns included, which XML readers would turn into line feeds) as character references.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass the test against 0x20 below; the cast keeps them out of it, so they are copied
        // through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                if (byte < 0x20 && c != '\t' && c != '\n') {
                    out += "&#" + std::to_string(byte) + ";";
                } else {
                    out.push_back(c);
                }
        }
    }
}

void appendElement(std::string& out, const char* name, std::string_view text, int depth) {
    out.append(static_cast<std::size_t>(depth), '\t');
    out += '<';
    out += name;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += name;
    out += ">\n";
}

// The shortest text that reads back as exactly `number`.
std::string realText(double number) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
    // to_chars writes no terminating zero, so result.ptr marks the end of the text. It also
    // ignores the locale: 0.1 gives "0.1" even where the decimal separator is a comma.
    return std::string(buffer, result.ptr);
}

// Declared ahead because containers write their members through it and it writes nested containers
// through them.
void appendValue(std::string& out, const Value& value, int depth);

void appendDictEntries(std::string& out, std::vector<std::pair<std::string, const Value*>> entries,
                       int depth) {
    // Sorting makes the text independent of the map's iteration order. Keys compare as text, not
    // as numbers: the integer keys 2 and 10 come out as 10, then 2.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, value] : entries) {
        // Skipped before the key is written, because the reader treats a key without a value as
        // malformed input.
        if (value->isNull()) {
            continue;
        }
        appendElement(out, "key", key, depth);
        appendValue(out, *value, depth);
    }
}

void appendDict(std::string& out, std::vector<std::pair<std::string, const Value*>> entries,
                int depth) {
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    // none_of is also true for an empty list, so a map with no entries and one holding nothing but
    // null values both take the short self-closing form.
    if (std::none_of(entries.begin(), entries.end(),
                     [](const auto& entry) { return !entry.second->isNull(); })) {
        out += indent + "<dict/>\n";
        return;
    }
    out += indent + "<dict>\n";
    appendDictEntries(out, std::move(entries), depth + 1);
    out += indent + "</dict>\n";
}

void appendMap(std::string& out, const ValueMap& dict, int depth) {
    std::vector<std::pair<std::string, const Value*>> entries;
    entries.reserve(dict.size());
    for (const auto& [key, value] : dict) {
        // Only a pointer to the value is kept, which avoids copying nested containers; dict must
        // therefore stay unchanged until appendDict returns.
        entries.emplace_back(key, &value);
    }
    appendDict(out, std::move(entries), depth);
}

void appendIntKeyMap(std::string& out, const ValueMapIntKey& dict, int depth) {
    std::vector<std::pair<std::string, const Value*>> entries;
    entries.reserve(dict.size());
    for (const auto& [key, value] : dict) {
        entries.emplace_back(std::to_string(key), &value);
    }
    appendDict(out, std::move(entries), depth);
}

void appendArray(std::string& out, const ValueVector& array, int depth) {
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    // all_of is true for an empty array as well. Null elements leave no placeholder, so later ones
    // move up: 1, null, 3 is written as two elements, and 3 reads back at index 1.
    if (std::all_of(array.begin(), array.end(), [](const Value& v) { return v.isNull(); })) {
        out += indent + "<array/>\n";
        return;
    }
    out += indent + "<array>\n";
    for (const auto& element : array) {
        if (!element.isNull()) {
            appendValue(out, element, depth + 1);
        }
    }
    out += indent + "</array>\n";
}

void appendValue(std::string& out, const Value& value, int depth) {
    switch (value.getType()) {
        case Value::Type::NONE:
            break;
        case Value::Type::BYTE:
        case Value::Type::INTEGER:
            appendElement(out, "integer", std::to_string(value.asInt()), depth);
            break;
        case Value::Type::FLOAT:
            // The float widened to double prints its exact value, which narrows back to it.
            appendElement(out, "real", realText(static_cast<double>(value.asFloat())), depth);
            break;
        case Value::Type::DOUBLE:
            appendElement(out, "real", realText(value.asDouble()), depth);
            break;
        case Value::Type::BOOLEAN:
            out.append(static_cast<std::size_t>(depth), '\t');
            out += value.asBool() ? "<true/>\n" : "<false/>\n";
            break;
        case Value::Type::STRING:
            appendElement(out, "string", value.asString(), depth);
            break;
        case Value::Type::VECTOR:
            appendArray(out, value.asValueVector(), depth);
            break;
        case Value::Type::MAP:
            appendMap(out, value.asValueMap(), depth);
            break;
        case Value::Type::INT_KEY_MAP:
            appendIntKeyMap(out, value.asIntKeyMap(), depth);
            break;
    }
}

}  // namespace

std::string PropertyListWriter::writeToString(const ValueMap& dict) {
    std::string out = kHeader;
    // Even an empty map writes an empty dictionary here, so the document has the one root
    // container that the reader requires.
    appendMap(out, dict, 0);
    out += kFooter;
    return out;
}

std::string PropertyListWriter::writeToString(const ValueVector& array) {
    std::string out = kHeader;
    appendArray(out, array, 0);
    out += kFooter;
    return out;
}

}  // namespace engine
