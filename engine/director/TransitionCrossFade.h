#pragma once

#include <cstdint>

#include "engine/director/TransitionScene.h"

namespace engine {

// A transition in which the outgoing scene fades out while the incoming one fades in.
//
// The fade is applied to whole scenes as renderer opacity groups, so the scenes' own
// opacities are never touched: when the transition ends the incoming scene is exactly as it
// was.
class TransitionCrossFade : public TransitionScene {
public:
    // A cross-fade of `duration` seconds to `scene` (autoreleased), or null without a scene.
    static TransitionCrossFade* create(float duration, Scene* scene);

    // How far the fade has come, from 0 (outgoing fully shown) to 1 (incoming fully shown).
    float getProgress() const { return _progress; }

    // Starts the fade.
    void onEnter() override;
    // Advances the fade and finishes the transition when the duration has passed.
    void update(float dt) override;

protected:
    TransitionCrossFade() = default;

    // The fade finishes in the frame that shows its end, not by the base's timer.
    bool finishesItself() const override { return true; }

    // Draws a scene inside an opacity group for its share of the fade.
    void drawScene(Scene* scene, Renderer* renderer, const AffineTransform& transform,
                   std::uint32_t flags) override;

private:
    double _elapsed = 0.0;
    float _progress = 0.0f;
};

}  // namespace engine
