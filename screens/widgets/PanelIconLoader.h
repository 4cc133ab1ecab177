/*
 * Builds different panel icon classes from layout data with one template: createNode makes the
 * icon through Icon::create, and onHandleProperty gives it its picture. Other properties go to
 * NodeLoader.
 */
#pragma once

#include <string_view>

#include "engine/layout/LayoutFormat.h"
#include "engine/layout/NodeLoader.h"
#include "screens/widgets/PanelIcon.h"

namespace crumbleton {

// Builds panel icons of the class `Icon` ("ScoresIcon", "TimeIcon" in layouts). Properties
// besides the node's: spriteFrame (spriteFrame), the picture.
template <typename Icon>
class PanelIconLoader : public engine::NodeLoader {
public:
    // A new loader (autoreleased).
    static PanelIconLoader* create() {
        auto* loader = new PanelIconLoader();
        loader->autorelease();
        return loader;
    }

    engine::Node* createNode(engine::Node*, const engine::LayoutNode&,
                             engine::LayoutReader&) override {
        // Icon needs a static create that can be called without arguments and whose result
        // converts to a Node pointer; a class without one fails to compile here.
        return Icon::create();
    }

    bool onHandleProperty(engine::Node* node, engine::Node* parent,
                          const engine::LayoutProperty& property,
                          engine::LayoutReader& reader) override {
        // The cast is to the shared base rather than to Icon, since setSpriteFrame is declared
        // there.
        auto* icon = dynamic_cast<PanelIcon*>(node);
        if (icon != nullptr &&
            property.type == engine::layoutformat::PropertyType::SPRITE_FRAME &&
            std::string_view(property.name) == "spriteFrame") {
            icon->setSpriteFrame(spriteFrameFor(property, reader));
            return true;
        }
        return NodeLoader::onHandleProperty(node, parent, property, reader);
    }

protected:
    PanelIconLoader() = default;
};

}  // namespace crumbleton
