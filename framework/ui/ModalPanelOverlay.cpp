#include "framework/ui/ModalPanelOverlay.h"

#include "engine/renderer/Renderer.h"
#include "engine/renderer/SolidRect.h"

namespace framework {

namespace {
// The side of the plain rectangle shown without a sprite frame.
constexpr float kPlainSide = 2.0f;
}  // namespace

ModalPanelOverlay* ModalPanelOverlay::create() {
    auto* overlay = new ModalPanelOverlay();
    overlay->initWithTexture(nullptr, engine::Rect::ZERO, false);
    overlay->showFrame(nullptr);
    overlay->autorelease();
    return overlay;
}

void ModalPanelOverlay::showFrame(engine::SpriteFrame* frame) {
    if (frame != nullptr) {
        setSpriteFrame(frame);
        return;
    }
    setTexture(nullptr);
    setTextureRect(engine::Rect(0.0f, 0.0f, kPlainSide, kPlainSide));
}

void ModalPanelOverlay::draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
                             std::uint32_t flags) {
    if (getTexture() != nullptr) {
        Sprite::draw(renderer, transform, flags);
        return;
    }
    // The engine's sprite draws nothing without a texture; the plain backdrop is a solid fill.
    if (renderer == nullptr) {
        return;
    }
    engine::SolidRect rect;
    rect.rect = engine::Rect(engine::Vec2::ZERO, getContentSize());
    rect.transform = transform;
    rect.color = engine::Color4B(getDisplayedColor(), getDisplayedOpacity());
    renderer->drawSolidRect(rect);
}

}  // namespace framework
