/*
 * Parses property-list XML with pugixml and converts the element tree into one nested Value.
 * readValueMap and readValueVector go through readValue, which calls readRoot to check the plist
 * frame and then Converter to walk the tree recursively. Failure travels up as a false return,
 * while the first message stays in the Converter; readValue looks at that message, logs it once
 * with the source name and discards the result. A single fault thus rejects the whole document,
 * and half-filled containers are not handed out.
 */
#include "engine/files/PropertyListReader.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isBlank(const char* text) {
    for (; *text != '\0'; ++text) {
        if (!isSpace(*text)) {
            return false;
        }
    }
    return true;
}

// `text` without surrounding white space.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// `text` without surrounding white space and without one leading "+" before a digit or ".".
std::string_view numberText(std::string_view text) {
    text = trimmed(text);
    // std::from_chars takes a leading "-" but no "+", so "+5" is cut to "5". In "+-5" the "+"
    // stays, which makes the conversion fail instead of reading -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

// Converts one property-list element and its children, remembering the first fault.
class Converter {
public:
    // The value of element `node` at container depth `depth`; sets the fault on failure.
    bool convert(const pugi::xml_node& node, int depth, Value& out);
    // The first fault found, or "" when there is none.
    const std::string& fault() const { return _fault; }
    // Records `fault` unless an earlier one is already recorded; returns false.
    bool fail(const std::string& fault);

private:
    bool convertDict(const pugi::xml_node& node, int depth, Value& out);
    bool convertArray(const pugi::xml_node& node, int depth, Value& out);
    bool convertInteger(const pugi::xml_node& node, Value& out);
    bool convertReal(const pugi::xml_node& node, Value& out);
    // The text content of the scalar element `node`; fails when it holds elements.
    bool textOf(const pugi::xml_node& node, std::string& out);
    // Whether the child `child` of a container is only white space between elements.
    bool isIgnorable(const pugi::xml_node& child);

    // Empty means that there is no fault, so a recorded message must not be empty.
    std::string _fault;
};

bool Converter::fail(const std::string& fault) {
    if (_fault.empty()) {
        _fault = fault;
    }
    return false;
}

bool Converter::isIgnorable(const pugi::xml_node& child) {
    const auto type = child.type();
    // Blank text still gets here when it is the only child, as in a dict that holds just a space,
    // or when it is CDATA.
    return (type == pugi::node_pcdata || type == pugi::node_cdata) && isBlank(child.value());
}

bool Converter::textOf(const pugi::xml_node& node, std::string& out) {
    // convertDict reuses one string for its keys, so the earlier text has to go.
    out.clear();
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // Text may come in several nodes, for example when part of it is CDATA: "a", CDATA "b"
            // and "c" give "abc".
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            return fail(std::string("element <") + child.name() + "> inside <" + node.name() + ">");
        }
    }
    return true;
}

// Picks the conversion by element name, which must match in case. Dicts and arrays call back into
// this method for their children. `out` is assigned only on success, so a false return leaves it
// as it was.
bool Converter::convert(const pugi::xml_node& node, int depth, Value& out) {
    const char* name = node.name();
    std::string text;
    if (std::strcmp(name, "dict") == 0) {
        return convertDict(node, depth, out);
    }
    if (std::strcmp(name, "array") == 0) {
        return convertArray(node, depth, out);
    }
    if (std::strcmp(name, "string") == 0) {
        if (!textOf(node, text)) {
            return false;
        }
        // White space in a string is content and is kept, unlike in the numbers and dates below.
        out = Value(std::move(text));
        return true;
    }
    if (std::strcmp(name, "integer") == 0) {
        return convertInteger(node, out);
    }
    if (std::strcmp(name, "real") == 0) {
        return convertReal(node, out);
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        // The name alone decides; the content of the element is not looked at.
        out = Value(name[0] == 't');
        return true;
    }
    if (std::strcmp(name, "date") == 0) {
        if (!textOf(node, text)) {
            return false;
        }
        out = Value(std::string(trimmed(text)));
        return true;
    }
    if (std::strcmp(name, "data") == 0) {
        if (!textOf(node, text)) {
            return false;
        }
        // Line breaks and indentation are dropped, but the text is not decoded: the value is a
        // string, not raw bytes.
        std::erase_if(text, isSpace);
        out = Value(std::move(text));
        return true;
    }
    return fail(std::string("unknown element <") + name + ">");
}

bool Converter::convertDict(const pugi::xml_node& node, int depth, Value& out) {
    // Bounds the recursion between convert and the container methods, so deep nesting gives a
    // fault instead of exhausting the stack. The outermost container has depth 0, so with a limit
    // of N the depths 0 to N - 1 pass.
    if (depth >= PropertyListReader::kMaxDepth) {
        return fail("containers nested too deeply");
    }
    ValueMap dict;
    std::string key;
    // A separate flag is needed because an empty key is accepted, so an empty `key` cannot mean
    // that none was read.
    bool haveKey = false;
    for (const auto& child : node.children()) {
        if (isIgnorable(child)) {
            continue;
        }
        if (child.type() != pugi::node_element) {
            return fail("text inside <dict>");
        }
        if (std::strcmp(child.name(), "key") == 0) {
            if (haveKey) {
                return fail("dict key \"" + key + "\" without a value");
            }
            if (!textOf(child, key)) {
                return false;
            }
            haveKey = true;
            continue;
        }
        if (!haveKey) {
            return fail(std::string("dict value <") + child.name() + "> without a key");
        }
        Value value;
        if (!convert(child, depth + 1, value)) {
            return false;
        }
        // A repeated key overwrites the earlier value, so the last one wins. Lowering the flag
        // afterwards makes the next value need a key of its own.
        dict[key] = std::move(value);
        haveKey = false;
    }
    // Catches a key at the very end, which the check inside the loop cannot see.
    if (haveKey) {
        return fail("dict key \"" + key + "\" without a value");
    }
    out = Value(std::move(dict));
    return true;
}

bool Converter::convertArray(const pugi::xml_node& node, int depth, Value& out) {
    if (depth >= PropertyListReader::kMaxDepth) {
        return fail("containers nested too deeply");
    }
    ValueVector array;
    for (const auto& child : node.children()) {
        if (isIgnorable(child)) {
            continue;
        }
        if (child.type() != pugi::node_element) {
            return fail("text inside <array>");
        }
        Value value;
        // The nested call has already recorded the fault, so it is enough to pass the failure on;
        // elements converted so far are dropped with `array`.
        if (!convert(child, depth + 1, value)) {
            return false;
        }
        array.push_back(std::move(value));
    }
    out = Value(std::move(array));
    return true;
}

bool Converter::convertInteger(const pugi::xml_node& node, Value& out) {
    std::string text;
    if (!textOf(node, text)) {
        return false;
    }
    const std::string_view digits = numberText(text);
    const char* end = digits.data() + digits.size();
    long long number = 0;
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // On overflow from_chars still moves past all the digits, so `stop == end` tells a number that
    // is too large from one followed by other text.
    if (error == std::errc::result_out_of_range && stop == end) {
        // Beyond 64 bits: kept as the nearest double.
        double wide = 0.0;
        std::from_chars(digits.data(), end, wide);
        out = Value(wide);
        return true;
    }
    // A `stop` before `end` means trailing characters, so "12px" is refused rather than read as
    // 12.
    if (error != std::errc() || stop != end || digits.empty()) {
        return fail("<integer> \"" + text + "\" is not an integer");
    }
    // Values that do not fit an int become doubles: 2147483647 stays an int, 2147483648 becomes
    // 2147483648.0. Doubles hold whole numbers exactly up to 2^53 and may round beyond that.
    if (number >= INT_MIN && number <= INT_MAX) {
        out = Value(static_cast<int>(number));
    } else {
        out = Value(static_cast<double>(number));
    }
    return true;
}

bool Converter::convertReal(const pugi::xml_node& node, Value& out) {
    std::string text;
    if (!textOf(node, text)) {
        return false;
    }
    const std::string_view digits = numberText(text);
    const char* end = digits.data() + digits.size();
    double number = 0.0;
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // A number too large for a double, such as 1e999, is a fault here. The decimal separator is
    // "." whatever the locale.
    if (error != std::errc() || stop != end || digits.empty()) {
        return fail("<real> \"" + text + "\" is not a number");
    }
    out = Value(number);
    return true;
}

// The container under the <plist> root of `xml`, or a fault in `converter`.
Value readRoot(std::string_view xml, Converter& converter) {
    pugi::xml_document document;
    // parse_default drops text made up of white space alone; parse_ws_pcdata_single keeps it where
    // it is the only child, so a string element holding one space gives " " and not "".
    const auto parsed = document.load_buffer(xml.data(), xml.size(),
                                             pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        converter.fail(std::string("not XML (") + parsed.description() + " at offset " +
                       std::to_string(parsed.offset) + ")");
        return {};
    }
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "plist") != 0) {
        converter.fail(std::string("root element <") + root.name() + "> is not <plist>");
        return {};
    }
    pugi::xml_node container;
    // Goes through all children instead of stopping at the first element, so that a second element
    // or stray text is found. Both get the same message.
    for (const auto& child : root.children()) {
        if (child.type() == pugi::node_element && !container) {
            container = child;
        } else if (child.type() == pugi::node_element ||
                   ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                    !isBlank(child.value()))) {
            converter.fail("<plist> holds more than one element");
            return {};
        }
    }
    // Scalars at the top are refused although convert could handle them. readValueMap and
    // readValueVector rely on this when they test for one wrong type only.
    if (!container || (std::strcmp(container.name(), "dict") != 0 &&
                       std::strcmp(container.name(), "array") != 0)) {
        converter.fail("<plist> holds no <dict> or <array>");
        return {};
    }
    Value value;
    if (!converter.convert(container, 0, value)) {
        return {};
    }
    return value;
}

}  // namespace

Value PropertyListReader::readValue(std::string_view xml, const std::string& sourceName) {
    Converter converter;
    Value value = readRoot(xml, converter);
    if (!converter.fault().empty()) {
        log("PropertyList: malformed \"%s\": %s", sourceName.c_str(), converter.fault().c_str());
        return {};
    }
    return value;
}

ValueMap PropertyListReader::readValueMap(std::string_view xml, const std::string& sourceName) {
    Value value = readValue(xml, sourceName);
    // readValue gives a dict, an array or, after a fault it has already logged, an empty Value.
    // Testing for the array alone lets the empty one pass without a second log line.
    if (value.getType() == Value::Type::VECTOR) {
        log("PropertyList: \"%s\" holds an array where a dictionary was expected",
            sourceName.c_str());
        return {};
    }
    return std::move(value.asValueMap());
}

ValueVector PropertyListReader::readValueVector(std::string_view xml,
                                                const std::string& sourceName) {
    Value value = readValue(xml, sourceName);
    // The mirror of the check in readValueMap: the empty Value of a malformed document passes here
    // too.
    if (value.getType() == Value::Type::MAP) {
        log("PropertyList: \"%s\" holds a dictionary where an array was expected",
            sourceName.c_str());
        return {};
    }
    return std::move(value.asValueVector());
}

}  // namespace engine
