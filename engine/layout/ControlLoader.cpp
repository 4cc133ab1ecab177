/*
 * Creates plain controls and applies the properties that controls share. Selector properties
 * connect a handler to the control's events, "enabled" and "selected" set its flags, and the rest
 * goes to NodeLoader. Loaders for more specific controls can call onHandleProperty here as their
 * fallback, as ControlButtonLoader does.
 */
#include "engine/layout/ControlLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/ui/Control.h"

namespace engine {

using layoutformat::PropertyType;

ControlLoader* ControlLoader::create() {
    auto* loader = new ControlLoader();
    loader->autorelease();
    return loader;
}

Node* ControlLoader::createNode(Node*, const LayoutNode&, LayoutReader&) {
    return Control::create();
}

bool ControlLoader::onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                                     LayoutReader& reader) {
    auto* control = dynamic_cast<Control*>(node);
    if (control != nullptr) {
        if (property.type == PropertyType::CONTROL_SELECTOR) {
            // An empty handler means the selector was not resolved: nothing is connected, yet the
            // property still counts as handled, so NodeLoader does not see it.
            if (Control::Handler handler = reader.resolveControlSelector(property)) {
                // The events value from the layout is cast without translation, so its numbers
                // must agree with those of Control::EventType.
                control->addTargetWithActionForControlEvents(
                    reader.targetObject(property.target), std::move(handler),
                    static_cast<Control::EventType>(property.events));
            }
            return true;
        }
        if (property.type == PropertyType::BOOL && property.name == "enabled") {
            control->setEnabled(property.boolValue);
            return true;
        }
        if (property.type == PropertyType::BOOL && property.name == "selected") {
            control->setSelected(property.boolValue);
            return true;
        }
    }
    return NodeLoader::onHandleProperty(node, parent, property, reader);
}

}  // namespace engine
