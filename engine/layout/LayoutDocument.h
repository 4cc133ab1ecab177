#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"
#include "engine/layout/LayoutFormat.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// One typed property of a node as stored in a layout file. Only the fields of its type are
// meaningful (see layoutformat::PropertyType). Texts are views into the document's string
// table and live as long as the document.
struct LayoutProperty {
    std::string_view name;
    layoutformat::PropertyType type = layoutformat::PropertyType::INTEGER;
    Vec2 vec;   ///< POSITION, POINT, SCALE
    Size size;  ///< SIZE
    Rect rect;  ///< RECT
    layoutformat::PositionCorner corner = layoutformat::PositionCorner::BOTTOM_LEFT;
    std::uint8_t unit = 0;       ///< PositionUnit for POSITION, SizeUnit for SIZE
    float floatValue = 0.0f;     ///< FLOAT
    int intValue = 0;            ///< INTEGER
    bool boolValue = false;      ///< BOOL
    std::uint8_t byteValue = 0;  ///< BYTE
    Color4B color;               ///< COLOR3 (alpha 255), COLOR4
    std::string_view text;       ///< STRING; frame name or file of SPRITE_FRAME; selector name
    std::string_view sheet;      ///< SPRITE_FRAME: the sheet's property list ("" for a file)
    layoutformat::Target target = layoutformat::Target::NONE;  ///< selectors
    std::uint32_t events = 0;  ///< CONTROL_SELECTOR: Control::EventType bits
};

// A named value a layout attaches to a node for the game's own use: an integer, a float, a
// boolean or a string.
struct LayoutCustomProperty {
    std::string_view name;
    layoutformat::PropertyType type = layoutformat::PropertyType::INTEGER;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false;
    std::string_view text;

    // The value as an engine value of the matching kind.
    Value toValue() const;
};

// One node of a layout: the class that builds it, the member it binds to, its properties,
// custom properties and children, in document order.
struct LayoutNode {
    std::string_view className;        ///< the built-in class it is (or derives from)
    std::string_view customClassName;  ///< the registered class that builds it, or ""
    std::string_view memberName;       ///< "" when not bound
    layoutformat::Target memberTarget = layoutformat::Target::NONE;
    std::vector<LayoutProperty> properties;
    std::vector<LayoutCustomProperty> customProperties;
    std::vector<LayoutNode> children;

    // The name of the loader that builds the node: the custom class if any, else the class.
    std::string_view loaderClassName() const {
        return customClassName.empty() ? className : customClassName;
    }
    // The first property called `name`, or null.
    const LayoutProperty* findProperty(std::string_view name) const;
};

// A layout file parsed and checked: a well-formed header, string table and node tree within
// the format's limits. Parsing never reads outside the bytes and never allocates more than a
// small multiple of their size; anything malformed is refused with a message.
class LayoutDocument {
public:
    LayoutDocument() = default;
    LayoutDocument(const LayoutDocument&) = delete;
    LayoutDocument& operator=(const LayoutDocument&) = delete;

    // Parses `size` bytes (copied). On failure returns false, sets `error` (ending with the
    // offset just past the bad field) and leaves an empty document.
    bool parse(const std::uint8_t* data, std::size_t size, std::string& error);

    // The root node (meaningful after a successful parse).
    const LayoutNode& getRoot() const { return _root; }
    // The number of nodes in the tree.
    std::size_t getNodeCount() const { return _nodeCount; }

private:
    std::vector<std::uint8_t> _bytes;
    std::vector<std::string_view> _strings;
    LayoutNode _root;
    std::size_t _nodeCount = 0;
};

}  // namespace engine
