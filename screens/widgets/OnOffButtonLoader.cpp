/*
 * Builds OnOffButtons from layout data: createNode returns a button without pictures in the on
 * state, and onHandleProperty then applies the four pictures and the starting state. Properties it
 * does not claim go to ControlLoader.
 */
#include "screens/widgets/OnOffButtonLoader.h"

#include <string_view>

#include "engine/layout/LayoutFormat.h"
#include "screens/widgets/OnOffButton.h"

namespace crumbleton {

using engine::layoutformat::PropertyType;

OnOffButtonLoader* OnOffButtonLoader::create() {
    auto* loader = new OnOffButtonLoader();
    loader->autorelease();
    return loader;
}

engine::Node* OnOffButtonLoader::createNode(engine::Node*, const engine::LayoutNode&,
                                            engine::LayoutReader&) {
    return OnOffButton::create();
}

bool OnOffButtonLoader::onHandleProperty(engine::Node* node, engine::Node* parent,
                                         const engine::LayoutProperty& property,
                                         engine::LayoutReader& reader) {
    auto* button = dynamic_cast<OnOffButton*>(node);
    if (button != nullptr) {
        const std::string_view name = property.name;
        // Each picture setter recomputes the button's size from the sprites of both states, so
        // these properties may come in any order.
        if (property.type == PropertyType::SPRITE_FRAME) {
            if (name == "onBackground") {
                button->setOnBackgroundFrame(spriteFrameFor(property, reader));
                return true;
            }
            if (name == "offBackground") {
                button->setOffBackgroundFrame(spriteFrameFor(property, reader));
                return true;
            }
            if (name == "onIcon") {
                button->setOnIconFrame(spriteFrameFor(property, reader));
                return true;
            }
            if (name == "offIcon") {
                button->setOffIconFrame(spriteFrameFor(property, reader));
                return true;
            }
        }
        if (property.type == PropertyType::BOOL && name == "on") {
            // No fade here. A new button is already on, so true changes nothing, while false puts
            // the on look at 0 and the off look at 255 at once.
            button->setOn(property.boolValue, false);
            return true;
        }
    }
    return ControlLoader::onHandleProperty(node, parent, property, reader);
}

}  // namespace crumbleton
