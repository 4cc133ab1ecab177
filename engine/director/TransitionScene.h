#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"

namespace engine {

class Director;

// A scene that runs while the director switches from the running (outgoing) scene to an
// incoming one, drawing both; `finish` hands the window over to the incoming scene.
//
// Order of hooks: outgoing onExitTransitionDidStart, incoming onEnter when the transition
// starts; outgoing onExit, incoming onEnterTransitionDidFinish when it is over. The base
// transition shows both scenes unchanged and finishes after its duration. A subclass that
// decides itself when it is over (after its last animation step has shown) returns true from
// `finishesItself` and calls `finish` then.
//
// While a transition runs, touches and keys are held back (custom events still arrive). A
// scene switch asked for meanwhile (another transition, or a plain `replaceScene`) first
// completes the running transition at once, so its incoming scene is the current scene, and
// then goes ahead from there: the newest request always decides where the director ends.
class TransitionScene : public Scene {
public:
    // A transition of `duration` seconds to `scene` (autoreleased), or null without a scene.
    static TransitionScene* create(float duration, Scene* scene);

    // Sets the transition up; the outgoing scene is the director's running scene (if any) until
    // the transition starts, when it becomes the scene it actually replaces. False without an
    // incoming scene, when it is itself a transition, or when it already runs (while another
    // transition runs, the director settles that case when this one starts).
    bool initWithDuration(float duration, Scene* scene);

    // The scene that takes over.
    Scene* getInScene() const { return _inScene.get(); }
    // The scene being replaced, or null when none was running.
    Scene* getOutScene() const { return _outScene.get(); }
    // The length of the transition in seconds.
    float getDuration() const { return _duration; }
    // The scenes the transition shows, in the order they are drawn (the outgoing one only when
    // there is one).
    std::vector<Scene*> getScenesInDrawingOrder() const;

    // Ends the running transition: the director replaces it with the incoming scene in this
    // frame's scene switch (unless a newer switch is already asked for, which completes this
    // transition itself). Calls before the transition runs, and after the first, do nothing.
    void finish();
    // Whether the transition is over or about to be (`finish` was called or the director
    // completed it).
    bool isFinished() const { return _finishing; }

    // Starts the transition: touches and keys are held back, the outgoing scene starts exiting
    // and the incoming one enters; unless `finishesItself`, `finish` is due after the duration.
    void onEnter() override;
    // Completes the hand-over: touches and keys are delivered again, the outgoing scene exits and
    // the incoming one finishes entering.
    void onExit() override;
    // Cleans up the transition and the outgoing scene.
    void cleanup() override;

    // Draws the outgoing scene, then the incoming scene on top (or the other way round).
    void draw(Renderer* renderer, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    TransitionScene() = default;

    // Whether the subclass calls `finish` itself; false sets a timer for the duration instead.
    virtual bool finishesItself() const { return false; }

    // Draws one of the two scenes with the transition's transform; subclasses wrap it.
    virtual void drawScene(Scene* scene, Renderer* renderer, const AffineTransform& transform,
                           std::uint32_t flags);

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0.0f;
    bool _inSceneOnTop = true;
    bool _finishing = false;

private:
    // The director starts and completes transitions.
    friend class Director;

    // Replaces the outgoing scene with the one the transition takes over from, as it starts.
    void setOutScene(Scene* scene) { _outScene = scene; }
    // Records that the director completed the transition without `finish`.
    void markFinished() { _finishing = true; }
};

}  // namespace engine
