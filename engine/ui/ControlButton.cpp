/*
 * Draws a button by recomputing its whole look from stored settings. The setters only record a
 * value per state, or a label, size or zoom flag, and then call needsLayout, which the base class
 * also calls when the control's state changes. needsLayout picks the frame, title and colour for
 * the current state, settles the content size, places the children and applies the zoom. It does
 * nothing until init has created the background sprite, so init has to succeed before a setting
 * shows.
 */
#include "engine/ui/ControlButton.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

namespace engine {

namespace {
constexpr float kZoomFactor = 1.1f;
// Negative, so the background lies behind the button's own children of order 0 and above; the
// title's order of 1 puts it in front of those at 0.
constexpr int kBackgroundZOrder = -1;
constexpr int kTitleZOrder = 1;
}  // namespace

ControlButton* ControlButton::create() {
    auto* button = new ControlButton();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

ControlButton* ControlButton::create(SpriteFrame* normalBackground) {
    ControlButton* button = create();
    if (button != nullptr) {
        button->setBackgroundSpriteFrameForState(normalBackground, State::NORMAL);
    }
    return button;
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontFile,
                                     float fontSize, SpriteFrame* normalBackground) {
    ControlButton* button = create(normalBackground);
    if (button != nullptr) {
        button->setTitleForState(title, State::NORMAL);
        button->setTitleTTF(fontFile, fontSize);
    }
    return button;
}

bool ControlButton::init() {
    if (!Control::init()) {
        return false;
    }
    _background = Sprite::create();
    if (!_background) {
        return false;
    }
    _background->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(_background.get(), kBackgroundZOrder);
    // Set only once _background exists, because needsLayout dereferences it unchecked.
    _initialised = true;
    needsLayout();
    return true;
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, State state) {
    // State values index the four-element arrays directly, so a new state needs larger arrays as
    // well.
    _frames[slot(state)] = frame;
    needsLayout();
}

SpriteFrame* ControlButton::getBackgroundSpriteFrameForState(State state) const {
    SpriteFrame* own = _frames[slot(state)].get();
    return own != nullptr ? own : _frames[slot(State::NORMAL)].get();
}

void ControlButton::setTitleForState(const std::string& title, State state) {
    _titles[slot(state)] = title;
    needsLayout();
}

const std::string& ControlButton::getTitleForState(State state) const {
    const std::string& own = _titles[slot(state)];
    return own.empty() ? _titles[slot(State::NORMAL)] : own;
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
    _titleColors[slot(state)] = color;
    _hasTitleColor[slot(state)] = true;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(State state) const {
    // A separate flag is needed because no colour value could mean "not set": each one is a valid
    // choice.
    if (_hasTitleColor[slot(state)]) {
        return _titleColors[slot(state)];
    }
    return _titleColors[slot(State::NORMAL)];
}

void ControlButton::setTitleTTF(const std::string& fontFile, float fontSize) {
    // An existing label is restyled in place, so one given through setTitleLabel stays in use and
    // takes on the new font.
    if (_titleLabel) {
        _titleLabel->setFontFile(fontFile);
        _titleLabel->setFontSize(fontSize);
        needsLayout();
        return;
    }
    setTitleLabel(Label::createWithTTF(getTitleForState(getState()), fontFile, fontSize));
}

void ControlButton::setTitleLabel(Label* label) {
    if (label == _titleLabel.get()) {
        return;
    }
    if (_titleLabel) {
        _titleLabel->removeFromParent();
    }
    // Stored before removeFromParent below, so that the button's reference keeps the label alive
    // if its former parent held the last one.
    _titleLabel = label;
    if (label != nullptr) {
        label->removeFromParent();
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(label, kTitleZOrder);
    }
    needsLayout();
}

void ControlButton::setPreferredSize(const Size& size) {
    _preferredSize = size;
    needsLayout();
}

void ControlButton::setZoomOnTouchDown(bool zoom) {
    _zoomOnTouchDown = zoom;
    needsLayout();
}

void ControlButton::needsLayout() {
    if (!_initialised) {
        return;
    }
    const State state = getState();
    SpriteFrame* frame = getBackgroundSpriteFrameForState(state);
    // Skips setting a frame the sprite already shows, as layouts also run for changes that leave
    // the picture alone.
    if (frame != nullptr && !_background->isFrameDisplayed(frame)) {
        _background->setSpriteFrame(frame);
    }
    _background->setVisible(frame != nullptr);

    if (_titleLabel) {
        _titleLabel->setString(getTitleForState(state));
        _titleLabel->setColor(getTitleColorForState(state));
    }

    // Starts from the present size, which stays when there is no preferred size, frame or label to
    // follow.
    Size size = getContentSize();
    // Both sides must be positive: a preferred size of 200 x 0 is ignored as a whole.
    if (_preferredSize.width > 0.0f && _preferredSize.height > 0.0f) {
        size = _preferredSize;
    } else if (frame != nullptr) {
        size = frame->getOriginalSize();
    } else if (_titleLabel) {
        size = _titleLabel->getContentSize();
    }
    setContentSize(size);

    const Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    _background->setPosition(centre);
    if (frame != nullptr) {
        const Size& original = frame->getOriginalSize();
        // Width and height are stretched separately: a 100 x 100 frame on a 200 x 50 button gets
        // scales 2 and 0.5. An empty original side falls back to 1 to avoid dividing by zero.
        _background->setScale(original.width > 0.0f ? size.width / original.width : 1.0f,
                              original.height > 0.0f ? size.height / original.height : 1.0f);
    }
    if (_titleLabel) {
        _titleLabel->setPosition(centre);
    }

    const bool zoom = _zoomOnTouchDown && isHighlighted();
    // Acts only when the zoom changes, so repeated layouts during one press do not compound it:
    // scale 1 becomes 1.1 and stays there instead of growing to 1.21. The saved scale is put back
    // exactly, without the rounding that dividing by the factor could bring.
    if (zoom && !_zoomed) {
        _scaleBeforeZoom = getScale();
        setScale(_scaleBeforeZoom * kZoomFactor);
    } else if (!zoom && _zoomed) {
        setScale(_scaleBeforeZoom);
    }
    _zoomed = zoom;
}

}  // namespace engine
