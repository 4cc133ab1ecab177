#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"

namespace engine {

// A scene that runs while the director switches from the running (outgoing) scene to an
// incoming one, drawing both; `finish` hands the window over to the incoming scene.
//
// Order of hooks: outgoing onExitTransitionDidStart, incoming onEnter when the transition
// starts; outgoing onExit, incoming onEnterTransitionDidFinish when it is over. The base
// transition shows both scenes unchanged and finishes after its duration; subclasses animate
// and may call `finish` themselves.
class TransitionScene : public Scene {
public:
    // A transition of `duration` seconds to `scene` (autoreleased), or null without a scene.
    static TransitionScene* create(float duration, Scene* scene);

    // Sets the transition up; the outgoing scene is the director's running scene (if any).
    // False without an incoming scene or when it already runs.
    bool initWithDuration(float duration, Scene* scene);

    // The scene that takes over.
    Scene* getInScene() const { return _inScene.get(); }
    // The scene being replaced, or null when none was running.
    Scene* getOutScene() const { return _outScene.get(); }
    // The length of the transition in seconds.
    float getDuration() const { return _duration; }

    // Ends the transition: the director replaces it with the incoming scene in this frame's
    // scene switch. Calls after the first do nothing.
    virtual void finish();
    // Whether `finish` was called.
    bool isFinished() const { return _finishing; }

    // Starts the transition: event delivery stops, the outgoing scene starts exiting and the
    // incoming one enters.
    void onEnter() override;
    // Completes the hand-over: event delivery resumes, the outgoing scene exits and the incoming
    // one finishes entering.
    void onExit() override;
    // Cleans up the transition and the outgoing scene.
    void cleanup() override;

    // Draws the outgoing scene, then the incoming scene on top (or the other way round).
    void draw(Renderer* renderer, const AffineTransform& transform, std::uint32_t flags) override;

protected:
    TransitionScene() = default;

    // Draws one of the two scenes with the transition's transform; subclasses wrap it.
    virtual void drawScene(Scene* scene, Renderer* renderer, const AffineTransform& transform,
                           std::uint32_t flags);

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0.0f;
    bool _inSceneOnTop = true;
    bool _finishing = false;
};

}  // namespace engine
