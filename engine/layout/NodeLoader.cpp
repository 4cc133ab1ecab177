/*
 * Supplies the base behaviour the other loaders fall back on: it creates a plain node and applies
 * one property per call, choosing first by the property's type and then by its name. Percent and
 * corner-relative values are turned into plain points on the way, using the parent's content size
 * or, for the root, the size held by the reader. The helpers for positions, sizes and sprite
 * frames hold no state, so derived loaders reuse them for properties of their own.
 */
#include "engine/layout/NodeLoader.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/nodes/Node.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

using layoutformat::PositionCorner;
using layoutformat::PositionUnit;
using layoutformat::PropertyType;
using layoutformat::SizeUnit;

// The pool gives up the creation reference later, so a caller that keeps the loader has to retain
// it.
NodeLoader* NodeLoader::create() {
    auto* loader = new NodeLoader();
    loader->autorelease();
    return loader;
}

Node* NodeLoader::createNode(Node*, const LayoutNode&, LayoutReader&) {
    return Node::create();
}

// Reads the parent's size at the moment of the call, so the parent's own contentSize has to be
// applied before its children are set up.
Size NodeLoader::parentSize(Node* parent, LayoutReader& reader) {
    return parent != nullptr ? parent->getContentSize() : reader.getRootParentSize();
}

Vec2 NodeLoader::positionInParent(const LayoutProperty& property, const Size& parentSize) {
    Vec2 value = property.vec;
    // Percent becomes points before the corner is considered, so a percent offset is also measured
    // from the chosen corner. In a 200x100 parent, (25, 10) percent from TOP_RIGHT becomes (50,
    // 10) and then (150, 90).
    if (property.unit == static_cast<std::uint8_t>(PositionUnit::PERCENT)) {
        value.x = value.x * parentSize.width / 100.0f;
        value.y = value.y * parentSize.height / 100.0f;
    }
    switch (property.corner) {
        case PositionCorner::BOTTOM_LEFT:
            return value;
        case PositionCorner::TOP_LEFT:
            return Vec2(value.x, parentSize.height - value.y);
        case PositionCorner::TOP_RIGHT:
            return Vec2(parentSize.width - value.x, parentSize.height - value.y);
        case PositionCorner::BOTTOM_RIGHT:
            return Vec2(parentSize.width - value.x, value.y);
    }
    // Reached only when the corner holds none of the four listed values; the offset then counts
    // from the bottom left.
    return value;
}

Size NodeLoader::sizeInParent(const LayoutProperty& property, const Size& parentSize) {
    switch (static_cast<SizeUnit>(property.unit)) {
        case SizeUnit::PERCENT:
            return Size(property.size.width * parentSize.width / 100.0f,
                        property.size.height * parentSize.height / 100.0f);
        // The inset is the total taken off each dimension, not a margin per side: 20x10 in a
        // 200x100 parent gives 180x90.
        case SizeUnit::INSET:
            return Size(parentSize.width - property.size.width,
                        parentSize.height - property.size.height);
        case SizeUnit::POINTS:
            break;
    }
    // POINTS and any unit value not listed above end here, with the size used as stored.
    return property.size;
}

SpriteFrame* NodeLoader::spriteFrameFor(const LayoutProperty& property, LayoutReader& reader) {
    const std::string name(property.text);
    // Without a sheet, the text names a whole picture, and the frame covers the texture's full
    // content size from its origin.
    if (property.sheet.empty()) {
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        if (texture == nullptr) {
            log("layout %s: no picture '%s'", reader.getFileName().c_str(), name.c_str());
            return nullptr;
        }
        const Size size = texture->getContentSize();
        return SpriteFrame::create(texture, Rect(0.0f, 0.0f, size.width, size.height));
    }
    const std::string sheet(property.sheet);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    SpriteFrame* frame = cache->findSpriteFrame(name);
    // The lookup goes by frame name alone, so the sheet matters only when the name is not cached
    // yet. Checking whether the sheet was loaded keeps a name it lacks from loading the same sheet
    // again for every node that asks.
    if (frame == nullptr && !cache->isSpriteFramesWithFileLoaded(sheet)) {
        cache->addSpriteFramesWithFile(sheet);
        frame = cache->findSpriteFrame(name);
    }
    if (frame == nullptr) {
        log("layout %s: no sprite frame '%s' of '%s'", reader.getFileName().c_str(), name.c_str(),
            sheet.c_str());
    }
    return frame;
}

// A known name with an unexpected type gives false, just like an unknown name. Derived loaders
// pass on what they do not handle, so false from here means that no loader in the chain took the
// property.
bool NodeLoader::onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                                  LayoutReader& reader) {
    const std::string_view name = property.name;
    switch (property.type) {
        case PropertyType::POSITION:
            if (name == "position") {
                // The result is stored as plain points; a later change of the parent's size does
                // not recompute a percent position.
                node->setPosition(positionInParent(property, parentSize(parent, reader)));
                return true;
            }
            return false;
        case PropertyType::SIZE:
            if (name == "contentSize") {
                node->setContentSize(sizeInParent(property, parentSize(parent, reader)));
                return true;
            }
            return false;
        case PropertyType::POINT:
            if (name == "anchorPoint") {
                node->setAnchorPoint(property.vec);
                return true;
            }
            return false;
        case PropertyType::SCALE:
            if (name == "scale") {
                node->setScale(property.vec.x, property.vec.y);
                return true;
            }
            return false;
        case PropertyType::FLOAT:
            if (name == "rotation") {
                node->setRotation(property.floatValue);
                return true;
            }
            return false;
        case PropertyType::INTEGER:
            if (name == "tag") {
                node->setTag(property.intValue);
                return true;
            }
            if (name == "zOrder") {
                node->setLocalZOrder(property.intValue);
                return true;
            }
            return false;
        case PropertyType::BOOL:
            if (name == "visible") {
                node->setVisible(property.boolValue);
            } else if (name == "ignoreAnchorPointForPosition") {
                node->setIgnoreAnchorPointForPosition(property.boolValue);
            } else if (name == "cascadeOpacity") {
                node->setCascadeOpacityEnabled(property.boolValue);
            } else if (name == "cascadeColor") {
                node->setCascadeColorEnabled(property.boolValue);
            } else {
                return false;
            }
            // Shared by the four names above; an unknown name has already left with false.
            return true;
        case PropertyType::BYTE:
            if (name == "opacity") {
                node->setOpacity(property.byteValue);
                return true;
            }
            return false;
        case PropertyType::COLOR3:
            if (name == "color") {
                node->setColor(Color3B(property.color.r, property.color.g, property.color.b));
                return true;
            }
            return false;
        case PropertyType::STRING:
            if (name == "name") {
                node->setName(std::string(property.text));
                return true;
            }
            return false;
        // Types without a case here, such as SPRITE_FRAME and RECT, are left to derived loaders
        // that handle them before calling this method.
        default:
            return false;
    }
}

}  // namespace engine
