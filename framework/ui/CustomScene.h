#pragma once

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "framework/ui/MultipleCallback.h"

namespace framework {

// A scene whose life-cycle moments each call a keyed listener list, so that several owners
// can follow one scene: entering and leaving the stage, the end of the enter transition, the
// start of the exit transition, and its destruction.
class CustomScene : public engine::Scene {
public:
    // The listeners of one moment; they receive the scene.
    using Callbacks = MultipleCallback<CustomScene*>;

    // A scene with `layer` (may be null) as its child (autoreleased), or null when `init` fails.
    static CustomScene* create(engine::Layer* layer = nullptr);
    // Calls the on-destroy listeners while the scene and its children are still whole. They
    // must not retain the scene.
    ~CustomScene() override;

    // Called after the engine's own handling when the scene enters the stage.
    virtual Callbacks& getOnEnterMultipleCallback();
    // Called after the engine's own handling when the scene leaves the stage.
    virtual Callbacks& getOnExitMultipleCallback();
    // Called after the engine's own handling when the enter transition has finished.
    virtual Callbacks& getOnEnterTransitionDidFinishMultipleCallback();
    // Called after the engine's own handling when the exit transition starts.
    virtual Callbacks& getOnExitTransitionDidStartMultipleCallback();
    // Called when the scene is destroyed.
    virtual Callbacks& getOnDestroyMultipleCallback();

    using engine::Scene::init;
    // Sets the scene up and adds `layer` (may be null) as its child.
    virtual bool init(engine::Layer* layer);

    // Enters the stage, then calls the on-enter listeners.
    void onEnter() override;
    // Leaves the stage, then calls the on-exit listeners.
    void onExit() override;
    // Finishes the enter transition, then calls its listeners.
    void onEnterTransitionDidFinish() override;
    // Starts the exit transition, then calls its listeners.
    void onExitTransitionDidStart() override;

protected:
    CustomScene() = default;

private:
    Callbacks _onEnter;
    Callbacks _onExit;
    Callbacks _onEnterTransitionDidFinish;
    Callbacks _onExitTransitionDidStart;
    Callbacks _onDestroy;
};

}  // namespace framework
