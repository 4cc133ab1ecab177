/*
 * Runs one tagged animation at a time on an inner sprite and returns that sprite to a fixed rest
 * pose afterwards. play stops the old action, resets the picture and runs the new animation
 * followed by a closing reset. The rest position comes from the content size, which setSpriteFrame
 * sets. init must have succeeded first, as both methods use the picture unchecked.
 */
#include "screens/widgets/PanelIcon.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace crumbleton {

namespace {

constexpr int kAnimationTag = 0x1C0;

}  // namespace

bool PanelIcon::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _picture = engine::Sprite::create();
    _picture->setVisible(false);
    addChild(_picture.get());
    return true;
}

void PanelIcon::setSpriteFrame(engine::SpriteFrame* frame) {
    _picture->setVisible(frame != nullptr);
    if (frame == nullptr) {
        setContentSize(engine::Size());
    } else {
        _picture->setSpriteFrame(frame);
        setContentSize(frame->getOriginalSize());
    }
    // Comes after the size change because restPosition reads the size: a 40 by 30 frame gives (20,
    // 15).
    putPictureAtRest();
}

bool PanelIcon::isAnimating() const {
    return _picture->getActionByTag(kAnimationTag) != nullptr;
}

void PanelIcon::play(engine::FiniteTimeAction* animation) {
    _picture->stopActionByTag(kAnimationTag);
    // A stopped sequence never reaches its closing reset, so it is done here; otherwise the new
    // animation would start from a half-finished pose.
    putPictureAtRest();
    if (animation == nullptr) {
        return;
    }
    // The picture itself, not this icon, is captured: the action is the picture's.
    engine::Sprite* picture = _picture.get();
    const engine::Vec2 centre = restPosition();
    engine::Action* run = engine::Sequence::create(
        animation, engine::CallFunc::create([picture, centre] { putAtRest(picture, centre); }));
    run->setTag(kAnimationTag);
    _picture->runAction(run);
}

PanelIcon::~PanelIcon() {
    // The picture is null when Node::init failed and the icon is deleted half built.
    if (_picture) {
        _picture->stopAllActions();
    }
}

engine::Vec2 PanelIcon::restPosition() const {
    const engine::Size& size = getContentSize();
    return engine::Vec2(size.width / 2.0f, size.height / 2.0f);
}

void PanelIcon::putPictureAtRest() {
    putAtRest(_picture.get(), restPosition());
}

// Static, so the closing call needs no pointer to the icon. Opacity is not reset, so an animation
// that changes it must restore it itself.
void PanelIcon::putAtRest(engine::Sprite* picture, const engine::Vec2& centre) {
    picture->setPosition(centre);
    picture->setScale(1.0f);
    picture->setRotation(0.0f);
    picture->setColor(engine::Color3B::WHITE);
}

}  // namespace crumbleton
