/*
 * Turns elapsed time into a progress from 0 to 1 and draws both scenes with opacities derived from
 * it. `update` sums the frame steps and finally calls the base's `finish`; `drawScene`, called by
 * the base for each scene, only reads the progress.
 */
#include "engine/director/TransitionCrossFade.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer/Renderer.h"

namespace engine {

namespace {
// Virtual-clock steps do not add up exactly; a fade within this many seconds of its end is done.
constexpr double kEndTolerance = 1e-5;
}  // namespace

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene) {
    auto* transition = new TransitionCrossFade();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionCrossFade::onEnter() {
    TransitionScene::onEnter();
    _elapsed = 0.0;
    _progress = 0.0f;
    scheduleUpdate();
}

void TransitionCrossFade::update(float dt) {
    _elapsed += dt;
    // A duration of 0 ends here on the first update, so the division below never sees it.
    if (_elapsed + kEndTolerance >= _duration) {
        _progress = 1.0f;
        unscheduleUpdate();
        finish();
        return;
    }
    _progress = std::clamp(static_cast<float>(_elapsed / _duration), 0.0f, 1.0f);
}

void TransitionCrossFade::drawScene(Scene* scene, Renderer* renderer,
                                    const AffineTransform& transform, std::uint32_t flags) {
    // The two opacities sum to 255: at progress 0.25 the incoming scene gets 64 (63.75 rounded)
    // and the outgoing one 191.
    const auto incoming = static_cast<std::uint8_t>(std::lround(255.0f * _progress));
    const std::uint8_t opacity =
        scene == _inScene.get() ? incoming : static_cast<std::uint8_t>(255 - incoming);
    renderer->pushOpacity(opacity);
    TransitionScene::drawScene(scene, renderer, transform, flags);
    renderer->popOpacity();
}

}  // namespace engine
