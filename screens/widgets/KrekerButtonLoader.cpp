/*
 * Turns layout data into KrekerButtons: createNode makes a button without pictures, and
 * onHandleProperty fills in the icon pictures one property at a time. Whatever it does not claim
 * goes on to ControlLoader.
 */
#include "screens/widgets/KrekerButtonLoader.h"

#include <string_view>

#include "engine/layout/LayoutFormat.h"
#include "screens/widgets/KrekerButton.h"

namespace crumbleton {

// No init step can fail here, so there is no null result to handle; a caller that keeps the loader
// past the autorelease must retain it.
KrekerButtonLoader* KrekerButtonLoader::create() {
    auto* loader = new KrekerButtonLoader();
    loader->autorelease();
    return loader;
}

engine::Node* KrekerButtonLoader::createNode(engine::Node*, const engine::LayoutNode&,
                                             engine::LayoutReader&) {
    return KrekerButton::create();
}

bool KrekerButtonLoader::onHandleProperty(engine::Node* node, engine::Node* parent,
                                          const engine::LayoutProperty& property,
                                          engine::LayoutReader& reader) {
    auto* button = dynamic_cast<KrekerButton*>(node);
    // Both the type and the name must match for a property to be claimed. A node of another class
    // gives a null cast and is left to the base loader.
    if (button != nullptr && property.type == engine::layoutformat::PropertyType::SPRITE_FRAME) {
        const std::string_view name = property.name;
        if (name == "normalFrame") {
            button->setNormalIconFrame(spriteFrameFor(property, reader));
            return true;
        }
        if (name == "pressedFrame") {
            button->setPressedIconFrame(spriteFrameFor(property, reader));
            return true;
        }
        if (name == "disabledFrame") {
            button->setDisabledIconFrame(spriteFrameFor(property, reader));
            return true;
        }
    }
    return ControlLoader::onHandleProperty(node, parent, property, reader);
}

}  // namespace crumbleton
