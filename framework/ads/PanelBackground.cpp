/*
 * Draws a nine-slice border that follows the node's content size. A shared default picture is read
 * once, in init, so changing it later leaves existing nodes as they are. Changes of picture and of
 * size both end in layoutBorder.
 */
#include "framework/ads/PanelBackground.h"

#include <algorithm>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace framework {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which files
// are initialised.
engine::RefPtr<engine::SpriteFrame>& defaultBorderFrame() {
    static engine::RefPtr<engine::SpriteFrame> frame;
    return frame;
}

}  // namespace

PanelBackground* PanelBackground::create() {
    auto* node = new PanelBackground();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void PanelBackground::setBorderFrame(engine::SpriteFrame* frame) {
    defaultBorderFrame() = frame;
}

engine::SpriteFrame* PanelBackground::getBorderFrame() {
    return defaultBorderFrame().get();
}

bool PanelBackground::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    _border = engine::Scale9Sprite::create();
    _border->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(_border.get(), -1);
    setFrame(getBorderFrame());
    return true;
}

void PanelBackground::setFrame(engine::SpriteFrame* frame) {
    _frame = frame;
    if (frame) {
        // The centre slice: everything but the corners, in the picture's own (trimmed) space.
        const engine::Size picture = frame->getRect().size;
        // Capping at a third always leaves a centre to stretch: a width of 128 gives corners of 32
        // and a centre of 64, a width of 60 gives 20 and 20.
        const float cornerX = std::min(kCornerSize, picture.width / 3.0f);
        const float cornerY = std::min(kCornerSize, picture.height / 3.0f);
        _border->setSpriteFrame(frame);
        _border->setCapInsets(engine::Rect(cornerX, cornerY, picture.width - 2.0f * cornerX,
                                           picture.height - 2.0f * cornerY));
    }
    _border->setVisible(frame != nullptr);
    layoutBorder();
}

void PanelBackground::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    // Before init there is no border yet; the size is kept by Node and applied when init calls
    // setFrame.
    if (_border) {
        layoutBorder();
    }
}

void PanelBackground::layoutBorder() {
    const engine::Size& size = getContentSize();
    // Content of 100 x 50 gets a border of 116 x 66 placed at (-8, -8).
    _border->setPosition(engine::Vec2(-kBorderOutset, -kBorderOutset));
    _border->setPreferredSize(
        engine::Size(size.width + 2.0f * kBorderOutset, size.height + 2.0f * kBorderOutset));
}

}  // namespace framework
