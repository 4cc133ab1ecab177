/*
 * Keeps two complete looks on the same centre and switches between them by opacity alone: once a
 * fade is over, the current look is at 255 and the other at 0. A tap arrives in onTouchEnded and
 * flips _on through setOn, and showState then fades both looks or sets them at once. The picture
 * setters change the sprites inside the looks and recompute the shared size. init must run before
 * these, since it creates the looks and sprites they use.
 */
#include "screens/widgets/OnOffButton.h"

#include <algorithm>

#include "engine/actions/FadeActions.h"
#include "engine/math/Vec2.h"

namespace crumbleton {

namespace {

// Tags the cross-fade so that a new switch replaces one still running.
constexpr int kFadeActionTag = 0x0F0F;
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kTransparent = 0;
constexpr float kIconLift = 2.0f;

}  // namespace

OnOffButton* OnOffButton::create() {
    auto* button = new OnOffButton();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool OnOffButton::init() {
    if (!Control::init()) {
        return false;
    }
    _onLook = makeLook(_onParts);
    _offLook = makeLook(_offParts);
    addChild(_offLook.get(), 0);
    addChild(_onLook.get(), 1);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // _on starts as true, so this puts the on look at 255 and the off look at 0 without a fade.
    showState(false);
    return true;
}

// Fills `look` with references to the two sprites and returns their parent node. Cascading lets
// one opacity set on that node fade both sprites together.
engine::Node* OnOffButton::makeLook(Look& look) {
    engine::Node* node = engine::Node::create();
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);
    look.background = engine::Sprite::create();
    look.icon = engine::Sprite::create();
    node->addChild(look.background.get(), 0);
    // The icon sits a little above the background's centre, over its shadowed lower edge.
    look.icon->setPosition(0.0f, kIconLift);
    node->addChild(look.icon.get(), 1);
    return node;
}

// A null frame only hides the sprite and leaves its previous frame set, which is why
// updateContentSize also checks visibility.
void OnOffButton::setFrame(engine::Sprite* sprite, engine::SpriteFrame* frame) {
    sprite->setVisible(frame != nullptr);
    if (frame != nullptr) {
        sprite->setSpriteFrame(frame);
    }
}

void OnOffButton::setSprites(engine::SpriteFrame* onBackground, engine::SpriteFrame* offBackground,
                             engine::SpriteFrame* onIcon, engine::SpriteFrame* offIcon) {
    setFrame(_onParts.background.get(), onBackground);
    setFrame(_offParts.background.get(), offBackground);
    setFrame(_onParts.icon.get(), onIcon);
    setFrame(_offParts.icon.get(), offIcon);
    updateContentSize();
}

void OnOffButton::setOnBackgroundFrame(engine::SpriteFrame* frame) {
    setFrame(_onParts.background.get(), frame);
    updateContentSize();
}

void OnOffButton::setOffBackgroundFrame(engine::SpriteFrame* frame) {
    setFrame(_offParts.background.get(), frame);
    updateContentSize();
}

void OnOffButton::setOnIconFrame(engine::SpriteFrame* frame) {
    setFrame(_onParts.icon.get(), frame);
    updateContentSize();
}

void OnOffButton::setOffIconFrame(engine::SpriteFrame* frame) {
    setFrame(_offParts.icon.get(), frame);
    updateContentSize();
}

void OnOffButton::setOn(bool on, bool animated) {
    if (on == _on) {
        return;
    }
    _on = on;
    showState(animated);
}

void OnOffButton::showState(bool animated) {
    const auto show = [animated](engine::Node* look, bool shown) {
        // The old fade must go even without animation, or it would keep overwriting the opacity
        // set below. A new fade starts from the opacity reached so far, so a quick second tap
        // causes no jump.
        look->stopActionByTag(kFadeActionTag);
        const std::uint8_t opacity = shown ? kOpaque : kTransparent;
        if (!animated) {
            look->setOpacity(opacity);
            return;
        }
        engine::Action* fade = engine::FadeTo::create(kOnOffButtonFadeAnimationDuration, opacity);
        fade->setTag(kFadeActionTag);
        look->runAction(fade);
    };
    show(_onLook.get(), _on);
    show(_offLook.get(), !_on);
}

// The tap is judged first, from the state the control has before the base call ends the touch. The
// switch also comes before that call, so that TOUCH_UP_INSIDE handlers already read the new state.
void OnOffButton::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // Highlighted means this button holds the touch and the finger is still on it.
    const bool tapped = isEnabled() && isHighlighted() && isTouchInside(touch);
    if (tapped) {
        setOn(!_on);
    }
    Control::onTouchEnded(touch, event);
    if (tapped) {
        sendActionsForControlEvents(EventType::VALUE_CHANGED);
    }
}

void OnOffButton::needsLayout() {}

// Takes the largest width and height over the shown sprites of both looks, so switching does not
// change the size. With a 60 by 60 background and a 40 by 70 icon the result is 60 by 70, and both
// looks sit at (30, 35). The icon's lift is not counted.
void OnOffButton::updateContentSize() {
    engine::Size size;
    for (const Look* look : {&_onParts, &_offParts}) {
        for (const engine::Sprite* sprite : {look->background.get(), look->icon.get()}) {
            if (sprite->isVisible() && sprite->getSpriteFrame() != nullptr) {
                const engine::Size& frame = sprite->getSpriteFrame()->getOriginalSize();
                size.width = std::max(size.width, frame.width);
                size.height = std::max(size.height, frame.height);
            }
        }
    }
    setContentSize(size);
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    _onLook->setPosition(centre);
    _offLook->setPosition(centre);
}

}  // namespace crumbleton
