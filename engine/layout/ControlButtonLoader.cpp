/*
 * Creates buttons from layout descriptions and applies their properties. The title font and its
 * size are looked up in the whole description while the button is being created, and are merely
 * acknowledged when they later arrive one at a time in onHandleProperty. The other button
 * properties are matched by type first and then by name, with stateOf turning the end of a name
 * into the control state it applies to. Whatever is not recognised goes on to ControlLoader.
 */
#include "engine/layout/ControlButtonLoader.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/layout/LayoutReader.h"
#include "engine/ui/ControlButton.h"

namespace engine {

using layoutformat::PropertyType;

namespace {

constexpr float kDefaultTitleFontSize = 12.0f;

// The state a property name ends in ("backgroundHighlighted": HIGHLIGHTED), when it starts
// with `prefix`; the bare prefix is NORMAL.
bool stateOf(std::string_view name, std::string_view prefix, Control::State& state) {
    // substr clamps its length, so a name shorter than the prefix simply compares unequal. Past
    // this test the name is at least as long as the prefix, which keeps the second substr in
    // range.
    if (name.substr(0, prefix.size()) != prefix) {
        return false;
    }
    static constexpr std::array<std::pair<std::string_view, Control::State>, 5> kSuffixes{{
        {"", Control::State::NORMAL},
        {"Normal", Control::State::NORMAL},
        {"Highlighted", Control::State::HIGHLIGHTED},
        {"Disabled", Control::State::DISABLED},
        {"Selected", Control::State::SELECTED},
    }};
    const std::string_view suffix = name.substr(prefix.size());
    for (const auto& [text, value] : kSuffixes) {
        // The whole remainder has to match: with the prefix "title", "titleSelected" gives
        // SELECTED, while "titleFont" leaves "Font" and is refused. On refusal state keeps its
        // earlier value.
        if (suffix == text) {
            state = value;
            return true;
        }
    }
    return false;
}

}  // namespace

ControlButtonLoader* ControlButtonLoader::create() {
    auto* loader = new ControlButtonLoader();
    loader->autorelease();
    return loader;
}

Node* ControlButtonLoader::createNode(Node*, const LayoutNode& description, LayoutReader&) {
    ControlButton* button = ControlButton::create();
    if (button == nullptr) {
        return nullptr;
    }
    // Both properties are needed for one call, so they are fetched together here, whatever their
    // order in the description. Without a titleFont of type STRING no font is set, and
    // titleFontSize then has no effect.
    const LayoutProperty* font = description.findProperty("titleFont");
    if (font != nullptr && font->type == PropertyType::STRING) {
        const LayoutProperty* size = description.findProperty("titleFontSize");
        // A size that is missing, of another type, zero or negative falls back to
        // kDefaultTitleFontSize.
        const bool sized =
            size != nullptr && size->type == PropertyType::FLOAT && size->floatValue > 0.0f;
        button->setTitleTTF(std::string(font->text),
                            sized ? size->floatValue : kDefaultTitleFontSize);
    }
    return button;
}

bool ControlButtonLoader::onHandleProperty(Node* node, Node* parent, const LayoutProperty& property,
                                           LayoutReader& reader) {
    auto* button = dynamic_cast<ControlButton*>(node);
    if (button != nullptr) {
        const std::string_view name = property.name;
        Control::State state = Control::State::NORMAL;
        // A known name with an unexpected type is not taken here: "preferredSize" given as a
        // FLOAT, for example, breaks out of the switch and reaches the base loader.
        switch (property.type) {
            case PropertyType::SPRITE_FRAME:
                if (stateOf(name, "background", state)) {
                    button->setBackgroundSpriteFrameForState(spriteFrameFor(property, reader),
                                                             state);
                    return true;
                }
                break;
            case PropertyType::STRING:
                if (name == "titleFont") {
                    return true;  // used when the button was created
                }
                if (stateOf(name, "title", state)) {
                    button->setTitleForState(std::string(property.text), state);
                    return true;
                }
                break;
            case PropertyType::COLOR3:
                // The type keeps this apart from the title texts, which share the prefix "title":
                // "titleColorDisabled" is looked at here only as a COLOR3.
                if (stateOf(name, "titleColor", state)) {
                    button->setTitleColorForState(
                        Color3B(property.color.r, property.color.g, property.color.b), state);
                    return true;
                }
                break;
            case PropertyType::FLOAT:
                if (name == "titleFontSize") {
                    return true;  // used when the button was created
                }
                break;
            case PropertyType::SIZE:
                if (name == "preferredSize") {
                    // The stored size is resolved against the parent's size, so the parent's size
                    // should be final before this property is applied.
                    button->setPreferredSize(sizeInParent(property, parentSize(parent, reader)));
                    return true;
                }
                break;
            case PropertyType::BOOL:
                if (name == "zoomOnTouchDown") {
                    button->setZoomOnTouchDown(property.boolValue);
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return ControlLoader::onHandleProperty(node, parent, property, reader);
}

}  // namespace engine
