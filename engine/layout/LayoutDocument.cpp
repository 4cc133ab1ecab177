/*
 * Turns the bytes of a binary layout into a tree of LayoutNode, or refuses them with a message.
 * LayoutDocument::parse copies the bytes and reads the header and string table through a Cursor; a
 * Parser then descends the nodes with that same Cursor. Failures are kept in the Cursor: the first
 * one stays, later reads yield zeros or empty views, and the loops stop. Names and texts in the
 * tree are views into _bytes, so the tree, the string table and the bytes must be replaced
 * together.
 */
#include "engine/layout/LayoutDocument.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

using layoutformat::PropertyType;
using layoutformat::Target;

// Parser::customProperty admits just these four types, so a parsed property does not reach the
// default. The text is copied into a std::string because the view ends with the document.
Value LayoutCustomProperty::toValue() const {
    switch (type) {
        case PropertyType::INTEGER:
            return Value(intValue);
        case PropertyType::FLOAT:
            return Value(floatValue);
        case PropertyType::BOOL:
            return Value(boolValue);
        case PropertyType::STRING:
            return Value(std::string(text));
        default:
            return Value();
    }
}

// Searches in document order, so the first of several equal names wins. The pointer is valid until
// the document is parsed again or destroyed.
const LayoutProperty* LayoutNode::findProperty(std::string_view name) const {
    for (const LayoutProperty& property : properties) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

namespace {

// Reads little-endian fields from a byte range; every read checks the bounds and the first
// failure sticks (later reads fail too), so callers check once per record.
class Cursor {
public:
    // The range is borrowed: it must outlive the Cursor and the views that view() hands out.
    Cursor(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}

    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }
    std::size_t offset() const { return _offset; }
    // The subtraction cannot wrap: _offset grows only after a check against this value, so it
    // stays at or below _size.
    std::size_t remaining() const { return _size - _offset; }

    // Later messages are dropped, since they would only be consequences of the first. After a
    // value was read and refused, the offset lies just past it; after a short read it lies where
    // that read began, as nothing was consumed.
    void fail(const std::string& message) {
        if (_error.empty()) {
            _error = message + " at byte " + std::to_string(_offset);
        }
    }

    bool bytes(void* out, std::size_t count) {
        if (failed()) {
            return false;
        }
        // Comparing with what is left, rather than adding count to _offset, cannot overflow. With
        // 8 of 10 bytes read, a 4-byte read fails and the offset stays at 8.
        if (count > remaining()) {
            fail("unexpected end of data");
            return false;
        }
        std::memcpy(out, _data + _offset, count);
        _offset += count;
        return true;
    }
    std::uint8_t u8() {
        std::uint8_t value = 0;
        bytes(&value, 1);
        return value;
    }
    // Assembled byte by byte, so the host's byte order does not matter: 0x34, 0x12 gives 0x1234.
    // After a failure the zeros remain and the result is 0.
    std::uint16_t u16() {
        std::uint8_t raw[2] = {0, 0};
        bytes(raw, 2);
        return static_cast<std::uint16_t>(raw[0] | (raw[1] << 8));
    }
    std::uint32_t u32() {
        std::uint8_t raw[4] = {0, 0, 0, 0};
        bytes(raw, 4);
        // Each byte is widened before its shift: as a signed int, a byte of 0x80 or more would not
        // fit once shifted left by 24.
        return static_cast<std::uint32_t>(raw[0]) | (static_cast<std::uint32_t>(raw[1]) << 8) |
               (static_cast<std::uint32_t>(raw[2]) << 16) |
               (static_cast<std::uint32_t>(raw[3]) << 24);
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    // Reinterprets the bits instead of converting the number: 0x3F800000 becomes 1.0. NaN and
    // infinities are refused here, so no float in a parsed tree needs that check again.
    float f32() {
        const std::uint32_t bits = u32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        if (!failed() && !std::isfinite(value)) {
            fail("number that is not finite");
            return 0.0f;
        }
        return value;
    }
    // Consumes count bytes without copying them. The view has no terminating zero, so it must
    // become a std::string before it is used as a C string.
    std::string_view view(std::size_t count) {
        if (failed()) {
            return {};
        }
        if (count > remaining()) {
            fail("string longer than the data");
            return {};
        }
        std::string_view text(reinterpret_cast<const char*>(_data + _offset), count);
        _offset += count;
        return text;
    }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _offset = 0;
    std::string _error;
};

// Fills the tree by recursive descent. One instance serves one document, because its two counters
// run over the whole tree, not per node.
class Parser {
public:
    Parser(Cursor& cursor, const std::vector<std::string_view>& strings)
        : _in(cursor), _strings(strings) {}

    // Reads one node with its subtree. On false the Cursor holds the reason and out may be half
    // filled. The root has depth 1, so 64 levels pass and a 65th is refused, which bounds the
    // recursion.
    bool node(LayoutNode& out, int depth) {
        if (depth > layoutformat::kMaxDepth) {
            _in.fail("node tree deeper than " + std::to_string(layoutformat::kMaxDepth));
            return false;
        }
        if (++_nodeCount > layoutformat::kMaxNodes) {
            _in.fail("more than " + std::to_string(layoutformat::kMaxNodes) + " nodes");
            return false;
        }
        out.className = string();
        out.customClassName = string();
        out.memberName = string();
        const std::uint8_t target = _in.u8();
        if (_in.failed()) {
            return false;
        }
        if (out.className.empty()) {
            _in.fail("node without a class");
            return false;
        }
        // A member name and a target must come together: a name with target 0 is refused, and so
        // is target 1 without a name. The range check also keeps the cast below within the
        // enumerators.
        if (out.memberName.empty() != (target == 0) || target > 2) {
            _in.fail("bad member target " + std::to_string(target));
            return false;
        }
        out.memberTarget = static_cast<Target>(target);

        const std::uint16_t propertyCount = _in.u16();
        // countProperty() ends the loop at the first failure, so a count of 65535 in a short file
        // leaves one incomplete entry, not thousands.
        for (std::uint32_t i = 0; i < propertyCount && countProperty(); ++i) {
            out.properties.emplace_back();
            property(out.properties.back());
        }
        const std::uint16_t customCount = _in.u16();
        for (std::uint32_t i = 0; i < customCount && countProperty(); ++i) {
            out.customProperties.emplace_back();
            customProperty(out.customProperties.back());
        }
        const std::uint16_t childCount = _in.u16();
        // The recursive call grows only vectors inside the new child, so the reference from back()
        // stays valid while it runs.
        for (std::uint32_t i = 0; i < childCount && !_in.failed(); ++i) {
            out.children.emplace_back();
            if (!node(out.children.back(), depth + 1)) {
                return false;
            }
        }
        return !_in.failed();
    }

    std::size_t nodeCount() const { return _nodeCount; }

private:
    // Counts one more property against the document's limit; false once anything failed.
    bool countProperty() {
        if (!_in.failed() && ++_propertyCount > layoutformat::kMaxProperties) {
            _in.fail("more than " + std::to_string(layoutformat::kMaxProperties) + " properties");
        }
        return !_in.failed();
    }

    // Nodes store indices, not text. With a table of 5 strings, index 4 is the last accepted.
    // Index 0 gives the empty string, which parse() has checked before any node is read.
    std::string_view string() {
        const std::uint32_t index = _in.u32();
        if (_in.failed()) {
            return {};
        }
        if (index >= _strings.size()) {
            _in.fail("string index " + std::to_string(index) + " outside the table of " +
                     std::to_string(_strings.size()));
            return {};
        }
        return _strings[index];
    }

    // Unlike a member target, 0 is refused: a selector needs an object to resolve it. The value
    // returned after a failure may match no enumerator, but parse() then discards the tree.
    Target selectorTarget() {
        const std::uint8_t target = _in.u8();
        if (!_in.failed() && target != 1 && target != 2) {
            _in.fail("bad selector target " + std::to_string(target));
        }
        return static_cast<Target>(target);
    }

    bool boolean() {
        const std::uint8_t value = _in.u8();
        if (!_in.failed() && value > 1) {
            _in.fail("boolean that is neither 0 nor 1");
        }
        return value == 1;
    }

    // The reads must follow the payload order given at PropertyType exactly; fields carry no
    // markers, so one read too many or too few would shift everything after it.
    void property(LayoutProperty& out) {
        out.name = string();
        const std::uint8_t type = _in.u8();
        if (_in.failed()) {
            return;
        }
        if (out.name.empty()) {
            _in.fail("property without a name");
            return;
        }
        // Checked before the switch, which has no default: each type that gets through has its own
        // case.
        if (type < layoutformat::kFirstPropertyType || type > layoutformat::kLastPropertyType) {
            _in.fail("unknown property type " + std::to_string(type));
            return;
        }
        out.type = static_cast<PropertyType>(type);
        switch (out.type) {
            case PropertyType::POSITION: {
                const std::uint8_t corner = _in.u8();
                out.unit = _in.u8();
                out.vec.x = _in.f32();
                out.vec.y = _in.f32();
                if (!_in.failed() && (corner > layoutformat::kLastPositionCorner ||
                                      out.unit > layoutformat::kLastPositionUnit)) {
                    _in.fail("bad position corner or unit");
                }
                out.corner = static_cast<layoutformat::PositionCorner>(corner);
                break;
            }
            case PropertyType::SIZE:
                out.unit = _in.u8();
                out.size.width = _in.f32();
                out.size.height = _in.f32();
                if (!_in.failed() && out.unit > layoutformat::kLastSizeUnit) {
                    _in.fail("bad size unit");
                }
                break;
            case PropertyType::POINT:
            case PropertyType::SCALE:
                out.vec.x = _in.f32();
                out.vec.y = _in.f32();
                break;
            case PropertyType::FLOAT:
                out.floatValue = _in.f32();
                break;
            case PropertyType::INTEGER:
                out.intValue = _in.i32();
                break;
            case PropertyType::BOOL:
                out.boolValue = boolean();
                break;
            case PropertyType::BYTE:
                out.byteValue = _in.u8();
                break;
            case PropertyType::COLOR3:
            case PropertyType::COLOR4:
                out.color.r = _in.u8();
                out.color.g = _in.u8();
                out.color.b = _in.u8();
                // COLOR3 stores no alpha byte, so reading one here would swallow the first byte of
                // the next item.
                out.color.a = out.type == PropertyType::COLOR4 ? _in.u8() : 255;
                break;
            case PropertyType::STRING:
                out.text = string();
                break;
            case PropertyType::SPRITE_FRAME:
                // An empty sheet is allowed and marks the text as a file; an empty text is
                // refused.
                out.sheet = string();
                out.text = string();
                if (!_in.failed() && out.text.empty()) {
                    _in.fail("sprite frame without a name");
                }
                break;
            case PropertyType::RECT:
                out.rect.origin.x = _in.f32();
                out.rect.origin.y = _in.f32();
                out.rect.size.width = _in.f32();
                out.rect.size.height = _in.f32();
                break;
            case PropertyType::MENU_SELECTOR:
            case PropertyType::CONTROL_SELECTOR:
                out.target = selectorTarget();
                out.text = string();
                if (out.type == PropertyType::CONTROL_SELECTOR) {
                    out.events = _in.u32();
                    // At least one event bit must be set and none outside the nine-bit mask 0x1FF:
                    // 0x003 passes, while 0 and 0x200 are refused.
                    if (!_in.failed() && (out.events == 0 ||
                                          (out.events & ~layoutformat::kControlEventsMask) != 0)) {
                        _in.fail("bad control events " + std::to_string(out.events));
                    }
                }
                if (!_in.failed() && out.text.empty()) {
                    _in.fail("selector without a name");
                }
                break;
        }
    }

    void customProperty(LayoutCustomProperty& out) {
        out.name = string();
        const std::uint8_t type = _in.u8();
        if (_in.failed()) {
            return;
        }
        if (out.name.empty()) {
            _in.fail("custom property without a name");
            return;
        }
        // The enum has a fixed underlying type, so casting an unchecked byte is well defined. The
        // default branch refuses the rest, for example 9 (COLOR3), which only ordinary properties
        // may have.
        out.type = static_cast<PropertyType>(type);
        switch (out.type) {
            case PropertyType::INTEGER:
                out.intValue = _in.i32();
                break;
            case PropertyType::FLOAT:
                out.floatValue = _in.f32();
                break;
            case PropertyType::BOOL:
                out.boolValue = boolean();
                break;
            case PropertyType::STRING:
                out.text = string();
                break;
            default:
                _in.fail("bad custom property type " + std::to_string(type));
        }
    }

    Cursor& _in;
    const std::vector<std::string_view>& _strings;
    std::size_t _nodeCount = 0;
    std::size_t _propertyCount = 0;
};

}  // namespace

// Drops the previous result first, then reads in file order. The string table must be complete
// before the first node, because nodes refer to it by index.
bool LayoutDocument::parse(const std::uint8_t* data, std::size_t size, std::string& error) {
    _strings.clear();
    _root = LayoutNode();
    _nodeCount = 0;
    _bytes.clear();
    if (size > layoutformat::kMaxFileSize) {
        error = "larger than " + std::to_string(layoutformat::kMaxFileSize) + " bytes";
        return false;
    }
    if (size > 0) {
        _bytes.assign(data, data + size);
    }

    // Reads the copy, not data, so the views stay valid when the caller frees its buffer. _bytes
    // must not be modified while the tree is in use.
    Cursor in(_bytes.data(), _bytes.size());
    std::uint8_t magic[4] = {0, 0, 0, 0};
    if (!in.bytes(magic, sizeof magic) ||
        std::memcmp(magic, layoutformat::kMagic, sizeof magic) != 0) {
        error = "not a layout file (bad magic)";
        _bytes.clear();
        return false;
    }
    const std::uint16_t version = in.u16();
    in.u16();  // reserved
    if (!in.failed() && version != layoutformat::kVersion) {
        error = "unsupported version " + std::to_string(version) + " (expected " +
                std::to_string(layoutformat::kVersion) + ")";
        _bytes.clear();
        return false;
    }

    const std::uint32_t stringCount = in.u32();
    // Each string takes at least its 4-byte length, so 20 remaining bytes can hold 5 strings at
    // most. Without this bound the reserve below could be far larger than the file justifies.
    if (!in.failed() && (stringCount == 0 || stringCount > layoutformat::kMaxStrings ||
                         stringCount > in.remaining() / 4)) {
        in.fail("bad string count " + std::to_string(stringCount));
    }
    if (!in.failed()) {
        _strings.reserve(stringCount);
    }
    for (std::uint32_t i = 0; i < stringCount && !in.failed(); ++i) {
        const std::uint32_t length = in.u32();
        if (!in.failed() && length > layoutformat::kMaxStringLength) {
            in.fail("string of " + std::to_string(length) + " bytes");
        }
        _strings.push_back(in.view(length));
    }
    // front() exists here: a count of 0 was refused above. Optional names rely on this entry being
    // empty.
    if (!in.failed() && !_strings.front().empty()) {
        in.fail("string 0 is not empty");
    }

    Parser parser(in, _strings);
    if (!in.failed()) {
        parser.node(_root, 1);
    }
    if (!in.failed() && in.remaining() != 0) {
        in.fail("extra bytes after the root node");
    }
    // Failures from the string count onwards, and a header cut short after the magic, end here.
    // The views go together with the bytes they point into, so none is left dangling.
    if (in.failed()) {
        error = in.error();
        _strings.clear();
        _root = LayoutNode();
        _bytes.clear();
        return false;
    }
    _nodeCount = parser.nodeCount();
    return true;
}

}  // namespace engine
