#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/director/TransitionScene.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/Texture2D.h"

namespace crumbleton {

// The scene transition between menus: the outgoing scene is eaten away in bites, the
// incoming scene showing through the eaten parts.
//
// On entering it takes the first bite at once, then one bite every kEatBiteInterval seconds
// under the timer kEatTimerKey. Every bite plays a random file of the sound sets listed under
// kEffectsSetBite (nothing when no such list is registered); bite n from 1 to kEatMaskCount
// masks the outgoing scene with the picture kEatMaskFileFormat(n), stretched over the whole
// design area (opaque mask pixels are eaten); the bite after the last mask ends the
// transition. The transition therefore always lasts kEatMaskCount × kEatBiteInterval
// (1.8 s) until its last mask has shown: the duration given to `create` is only kept as the
// base transition's value, since a shorter one (the menus pass 0.5 s) would cut the bites off.
//
// Drawing: at each bite the outgoing scene is drawn once into an offscreen snapshot and
// combined with the mask into a picture that holds the outgoing scene's colours with the
// eaten parts transparent; every frame then draws the incoming scene (live) and that picture
// over it. The outgoing scene is thus shown as it was at the latest bite, which costs one
// blended copy per frame. The kept part of each mask (its alpha inverted, colour white) is
// made once and kept in the texture cache under "<mask path>#kept", so later transitions
// neither decode nor invert again; the mask itself leaves the cache. A mask picture that
// cannot be found is logged (one line for its bite) and that bite shows the incoming scene
// whole; on a renderer without offscreen targets (the null renderer) the incoming scene is
// shown from the first bite on, with one log line.
class TransitionEat : public engine::TransitionScene {
public:
    // An eat transition to `scene` (autoreleased), or null when the base refuses the scene.
    static TransitionEat* create(float duration, engine::Scene* scene);

    // The bites taken so far: 0 before the transition runs, kEatMaskCount + 1 at its end.
    std::size_t getBiteCount() const { return _bites; }
    // The mask picture of the latest bite ("" before the first bite and after the last mask).
    const std::string& getMaskFile() const { return _maskFile; }
    // Whether the latest bite's mask picture was loaded (false: the incoming scene shows whole).
    bool hasMask() const { return _mask.get() != nullptr; }

    // Takes the first bite and starts the bite timer.
    void onEnter() override;
    // Stops the bites and frees the offscreen pictures.
    void onExit() override;

    // Draws the incoming scene, then what is left of the outgoing one over it.
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
              std::uint32_t flags) override;

protected:
    TransitionEat() = default;

    // The seventh bite ends the transition, not the base's timer.
    bool finishesItself() const override { return true; }

private:
    // Plays a bite sound and shows the next mask, or ends the transition after the last one.
    void bite();
    // The kept-part picture of the mask `maskFile` (made from the mask once and cached); null with
    // a log line when the mask cannot be loaded.
    static engine::Texture2D* keptPartOfMask(const std::string& maskFile);
    // Makes the offscreen pictures on first use; false when the renderer cannot draw offscreen.
    bool prepareOffscreen();
    // Draws the outgoing scene into the snapshot and cuts the eaten parts out of it.
    void composeOutgoing(engine::Renderer* renderer, std::uint32_t flags);

    std::size_t _bites = 0;
    std::string _maskFile;
    // The latest bite's kept part: white, alpha 255 where the outgoing scene still shows.
    engine::RefPtr<engine::Texture2D> _mask;
    // The outgoing scene as drawn at the latest bite.
    engine::RefPtr<engine::RenderTexture> _snapshot;
    // The snapshot with the eaten parts transparent, drawn over the incoming scene.
    engine::RefPtr<engine::RenderTexture> _remains;
    bool _composeNeeded = false;
    bool _offscreenFailed = false;
};

}  // namespace crumbleton
