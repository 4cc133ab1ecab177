/*
 * Draws a button as an icon on a cracker, both children of one face node, and can play a puff of
 * smoke over it. The setters store icon frames and end in needsLayout, which picks the pictures
 * for the control's current state, scales the face and then has the size and positions recomputed.
 * The smoke is a short-lived child of the button, found by name instead of being held in a member.
 */
#include "screens/widgets/KrekerButton.h"

#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/math/Vec2.h"
#include "screens/widgets/WidgetFrames.h"

namespace crumbleton {

namespace {

// getSmoke looks the sprite up by this name, so no pointer is left behind when the puff removes
// itself.
constexpr const char* kSmokeName = "smoke";
// Above the face, which is added without an order of its own.
constexpr int kSmokeZOrder = 10;
// The icon sits a little above the cracker's centre, over its shadowed lower edge.
constexpr float kIconLift = 2.0f;

}  // namespace

KrekerButton* KrekerButton::create() {
    auto* button = new KrekerButton();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

KrekerButton* KrekerButton::create(engine::SpriteFrame* normal, engine::SpriteFrame* pressed,
                                   engine::SpriteFrame* disabled) {
    KrekerButton* button = create();
    if (button != nullptr) {
        button->setIconFrames(normal, pressed, disabled);
    }
    return button;
}

bool KrekerButton::init() {
    if (!Control::init()) {
        return false;
    }
    _crackerFrame = widgetFrame(kMenusSheet, kKrekerFrame);
    _crackerBadFrame = widgetFrame(kMenusSheet, kKrekerBadFrame);
    // The press scale is applied to this node and not to the button, so the pictures change size
    // about the centre while the button's content size stays the same.
    _face = engine::Node::create();
    _face->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Cascading is needed on the face as well as on the button, or a fade or tint of the button
    // would stop short of the cracker and the icon.
    _face->setCascadeOpacityEnabled(true);
    _face->setCascadeColorEnabled(true);
    addChild(_face.get());
    _cracker = engine::Sprite::create();
    _icon = engine::Sprite::create();
    _face->addChild(_cracker.get(), 0);
    _face->addChild(_icon.get(), 1);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // The first layout has to wait until the face and both sprites exist, since it uses all three.
    needsLayout();
    return true;
}

void KrekerButton::setIconFrames(engine::SpriteFrame* normal, engine::SpriteFrame* pressed,
                                 engine::SpriteFrame* disabled) {
    // Null frames are accepted; frameFor decides what stands in for them.
    _iconFrames = {engine::RefPtr<engine::SpriteFrame>(normal),
                   engine::RefPtr<engine::SpriteFrame>(pressed),
                   engine::RefPtr<engine::SpriteFrame>(disabled)};
    needsLayout();
}

void KrekerButton::setNormalIconFrame(engine::SpriteFrame* frame) {
    _iconFrames[kNormal] = frame;
    needsLayout();
}

void KrekerButton::setPressedIconFrame(engine::SpriteFrame* frame) {
    _iconFrames[kPressed] = frame;
    needsLayout();
}

void KrekerButton::setDisabledIconFrame(engine::SpriteFrame* frame) {
    _iconFrames[kDisabled] = frame;
    needsLayout();
}

engine::SpriteFrame* KrekerButton::frameFor(Slot slot) const {
    // An empty slot falls back to the normal icon, so a button given just that one shows it in
    // every state. If that is missing too, the result is null and the layout hides the icon.
    return _iconFrames[slot] ? _iconFrames[slot].get() : _iconFrames[kNormal].get();
}

engine::SpriteFrame* KrekerButton::getShownIconFrame() const {
    switch (getState()) {
        case State::DISABLED:
            return frameFor(kDisabled);
        case State::HIGHLIGHTED:
        case State::SELECTED:
            return frameFor(kPressed);
        case State::NORMAL:
            break;
    }
    return frameFor(kNormal);
}

void KrekerButton::showSmoke() {
    // Restarts the effect: an unfinished puff is removed first, so puffs do not pile up and the
    // name stays unique.
    if (engine::Sprite* previous = getSmoke()) {
        previous->removeFromParent();
    }
    // Frames per second that fit the whole pattern into the duration: 10 frames in half a second
    // would need 20.
    const float rate = static_cast<float>(kSmokeFrameCount) / kSmokeDuration;
    // Loads the sheet of the smoke frames when nothing has used it yet.
    engine::SpriteFrame* first = widgetFrame(kGameUiSheet, kSmokeFirstFrame);
    if (first == nullptr) {
        engine::log("KrekerButton: no smoke frames, the puff is skipped");
        return;
    }
    engine::Animate* puff =
        engine::Animate::createWithFramePattern(kSmokeFramePattern, 1, kSmokeFrameCount, rate);
    if (puff == nullptr) {
        return;  // logged by the animation
    }
    // Shows the first puff at once, not only from the animation's first step.
    engine::Sprite* smoke = engine::Sprite::createWithSpriteFrame(first);
    smoke->setName(kSmokeName);
    const engine::Size& size = getContentSize();
    smoke->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(smoke, kSmokeZOrder);
    // The sprite removes itself after the last frame, and from then on getSmoke returns null.
    smoke->runAction(engine::Sequence::create(puff, engine::RemoveSelf::create()));
}

engine::Sprite* KrekerButton::getSmoke() const {
    return dynamic_cast<engine::Sprite*>(getChildByName(kSmokeName));
}

void KrekerButton::needsLayout() {
    if (!_face) {
        return;  // not initialised yet
    }
    const bool disabled = getState() == State::DISABLED;
    // The disabled cracker needs both the state and a loaded picture; without the picture the
    // normal cracker stays.
    engine::SpriteFrame* cracker =
        disabled && _crackerBadFrame ? _crackerBadFrame.get() : _crackerFrame.get();
    _cracker->setVisible(cracker != nullptr);
    // A picture is set only when it differs from the one shown, so repeated layouts cost little.
    if (cracker != nullptr && _cracker->getSpriteFrame() != cracker) {
        _cracker->setSpriteFrame(cracker);
    }
    engine::SpriteFrame* icon = getShownIconFrame();
    _icon->setVisible(icon != nullptr);
    if (icon != nullptr && _icon->getSpriteFrame() != icon) {
        _icon->setSpriteFrame(icon);
    }
    const bool pressed = getState() == State::HIGHLIGHTED || getState() == State::SELECTED;
    _face->setScale(pressed ? kPressedScale : 1.0f);
    updateContentSize();
}

void KrekerButton::updateContentSize() {
    engine::Size size;
    // The size comes from the normal cracker even while the disabled one shows, so it does not
    // change with the state. Without a cracker the normal icon sets it, and with neither it is
    // zero.
    if (_crackerFrame) {
        size = _crackerFrame->getOriginalSize();
    } else if (_iconFrames[kNormal]) {
        size = _iconFrames[kNormal]->getOriginalSize();
    }
    if (size.width != getContentSize().width || size.height != getContentSize().height) {
        setContentSize(size);
    }
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    _face->setPosition(centre);
    // These positions are relative to the face, whose origin already lies at the button's centre.
    _cracker->setPosition(engine::Vec2::ZERO);
    _icon->setPosition(engine::Vec2(0.0f, kIconLift));
    // Keeps a puff that is still playing centred when the size changes under it.
    if (engine::Sprite* smoke = getSmoke()) {
        smoke->setPosition(centre);
    }
}

}  // namespace crumbleton
