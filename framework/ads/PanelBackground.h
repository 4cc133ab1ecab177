#pragma once

#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/textures/SpriteFrame.h"

namespace framework {

// The frame drawn around a panel's picture: a border picture stretched without stretching its
// corners (nine slices) so that its rim lies just outside the node's content rectangle and its
// inner fill just inside, like a mat around a framed print. Resize it with `setContentSize`.
//
// New frames take the border picture set with `setBorderFrame` (the house-ad panel sets
// "panel_border.png" of "shared_elements.plist" before reading its layout); without one the
// node draws nothing.
class PanelBackground : public engine::Node {
public:
    // How far the border picture reaches outside the content rectangle, in points: the width
    // of the rim of "panel_border.png".
    static constexpr float kBorderOutset = 8.0f;
    // The corner size kept unstretched, in points of the border picture.
    static constexpr float kCornerSize = 32.0f;

    // A frame showing the current border picture (autoreleased).
    static PanelBackground* create();

    // Sets the border picture new frames take (retained; null for none).
    static void setBorderFrame(engine::SpriteFrame* frame);
    // The border picture new frames take, or null.
    static engine::SpriteFrame* getBorderFrame();

    // Replaces this frame's border picture (null draws nothing).
    void setFrame(engine::SpriteFrame* frame);
    // This frame's border picture, or null.
    engine::SpriteFrame* getFrame() const { return _frame.get(); }

    // Resizes the framed rectangle; the border follows.
    void setContentSize(const engine::Size& size) override;

    bool init() override;

protected:
    PanelBackground() = default;

private:
    // Lays the border picture out around the current content size.
    void layoutBorder();

    engine::RefPtr<engine::SpriteFrame> _frame;
    engine::RefPtr<engine::Scale9Sprite> _border;
};

}  // namespace framework
