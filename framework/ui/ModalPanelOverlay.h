#pragma once

#include <cstdint>

#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrame.h"

namespace framework {

// The tinted backdrop of a modal panel: a sprite frame, or without one a plain rectangle of
// 2 × 2 points filled with the node's colour, scaled by the container to cover it.
class ModalPanelOverlay : public engine::Sprite {
public:
    // An overlay showing the plain rectangle (autoreleased).
    static ModalPanelOverlay* create();

    // Shows `frame`, or the plain rectangle when it is null.
    void showFrame(engine::SpriteFrame* frame);

    // Draws the frame, or the plain rectangle in the displayed colour and opacity.
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
              std::uint32_t flags) override;

protected:
    ModalPanelOverlay() = default;
};

}  // namespace framework
