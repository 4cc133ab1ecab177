#pragma once

#include <cstdint>

#include "engine/base/RedrawFlag.h"
#include "engine/math/Color.h"
#include "engine/nodes/Layer.h"
#include "engine/renderer/Renderer.h"

namespace engine {

// A layer that fills its content rectangle with one colour and opacity.
class LayerColor : public Layer {
public:
    // A transparent black layer of the window's size (autoreleased).
    static LayerColor* create();
    // A layer of the window's size filled with `color` (its alpha is the opacity) (autoreleased).
    static LayerColor* create(const Color4B& color);
    // A layer of the given size filled with `color` (autoreleased).
    static LayerColor* create(const Color4B& color, float width, float height);

    // Sets the layer up with a window-sized fill of `color`.
    bool init() override;
    // Sets the layer up with a fill of `color` over `width` × `height`.
    bool initWithColor(const Color4B& color, float width, float height);

    // Sets how the fill is blended (plain alpha by default).
    void setBlendMode(BlendMode mode) {
        _blend = mode;
        RedrawFlag::raise();
    }
    // How the fill is blended.
    BlendMode getBlendMode() const { return _blend; }

    // Draws the content rectangle in the displayed colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    LayerColor() = default;

private:
    BlendMode _blend = BlendMode::ALPHA;
};

}  // namespace engine
