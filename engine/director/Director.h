#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/RedrawFlag.h"
#include "engine/base/RefPtr.h"
#include "engine/director/ResolutionPolicy.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Overlay.h"
#include "engine/nodes/Scene.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class NullRenderer;
class Renderer;
class Scheduler;

// Runs the game: owns the scheduler, the action manager, the event dispatcher and the
// renderer, holds the running scene and executes one frame per `mainLoop` call.
//
// A frame: run tasks queued by `performInMainThread`, deliver queued input, advance the
// scheduler (updates, timers, actions), switch to a scene set by `replaceScene`, draw the
// running scene, drain the autorelease pool. The clock is virtual: each frame advances by
// the `dt` it is given.
//
// A frame draws only when something drawn has changed since the last frame that drew (the
// `RedrawFlag`: node setters, children, actions, animating updates, scene switches, window
// size and renderer changes raise it); otherwise the renderer keeps the last picture and is
// not called at all. `needsNextFrame` and `getTimeUntilNextTimer` tell a platform loop how long
// it may sleep.
//
// Nodes reach the scheduler, the action manager, the event dispatcher, the renderer and the
// design size through `SceneServices`, which the director keeps current.
class Director {
public:
    // The custom event dispatched when another scene is about to become the running one (a
    // replacement or the start of a transition), before it enters; its user data is the
    // incoming scene. Services that show something for one screen (banners) listen to it.
    static constexpr const char* kEventRunningSceneChanging = "director_running_scene_changing";

    // The process-wide director (never destroyed).
    static Director* getInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The scheduler that drives every timer and update.
    Scheduler* getScheduler() const { return _scheduler.get(); }
    // The action manager, advanced by the scheduler every frame before normal updates.
    ActionManager* getActionManager() const { return _actionManager.get(); }
    // The event dispatcher that delivers touches, keys and custom events.
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // The renderer scenes draw to (the built-in recording null renderer by default).
    Renderer* getRenderer() const;
    // Draws through `renderer` from now on (not owned); null restores the built-in one.
    void setRenderer(Renderer* renderer);
    // The built-in renderer that records draws.
    NullRenderer* getNullRenderer() const { return _nullRenderer.get(); }

    // --- Scenes --------------------------------------------------------------------------------

    // Makes `scene` the first running scene (it enters in the next frame); with a scene
    // already running it behaves like `replaceScene`.
    void runWithScene(Scene* scene);
    // Replaces the running scene in the next frame: without a transition the old scene exits
    // and is cleaned up, then the new one enters; a transition scene runs both meanwhile. Asked
    // for while a transition runs, the switch first completes that transition (its incoming
    // scene takes over at once) and then replaces that scene; of several requests in one frame
    // the last wins.
    void replaceScene(Scene* scene);
    // The scene being drawn, or null.
    Scene* getRunningScene() const { return _runningScene.get(); }
    // The scene that takes over in the next frame, or null.
    Scene* getNextScene() const { return _nextScene.get(); }
    // The layer drawn above the running scene and kept across scene switches (made and
    // started on first use; stopped and dropped by `end` and `reset`).
    Overlay* getOverlay();

    // --- Window and resolution -----------------------------------------------------------------

    // Sets the window size in pixels (the design size follows it until one is set).
    void setFrameSize(const Size& size);
    // The window size in pixels.
    const Size& getFrameSize() const { return _frameSize; }
    // Sets the size the game is laid out for and how it maps onto the window.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size (after FIXED_WIDTH/FIXED_HEIGHT adjustment), in points.
    const Size& getWinSize() const { return _designSize; }
    // The part of the design area that shows in the window, in points.
    Size getVisibleSize() const;
    // The bottom-left corner of the visible part of the design area, in points.
    Vec2 getVisibleOrigin() const;
    // The window rectangle, in pixels, that shows the design area.
    Rect getViewportRect() const;
    // A window point (pixels, origin top left, y down) in design space (y up).
    Vec2 convertToGL(const Vec2& windowPoint) const;
    // A design-space point as a window point (pixels, origin top left, y down).
    Vec2 convertToUI(const Vec2& glPoint) const;
    // Sets how many texture pixels make one point (1 by default).
    void setContentScaleFactor(float factor);
    // How many texture pixels make one point.
    float getContentScaleFactor() const;

    // --- Frame loop ----------------------------------------------------------------------------

    // Sets the seconds per frame the platform loop aims for (1/60 by default).
    void setAnimationInterval(float seconds);
    // The seconds per frame the platform loop aims for.
    float getAnimationInterval() const { return _animationInterval; }
    // Stops advancing and drawing: frames then only run queued tasks and drain the pool.
    void stopAnimation() { _animating = false; }
    // Resumes advancing and drawing (the next frame draws).
    void startAnimation() {
        _animating = true;
        RedrawFlag::raise();
    }
    // Whether frames advance and draw.
    bool isAnimating() const { return _animating; }

    // Runs one frame that advances the virtual clock by `dt` seconds.
    void mainLoop(float dt);
    // Runs one frame of `dt` seconds (the same as `mainLoop`; tests read better with it).
    void step(float dt) { mainLoop(dt); }
    // Runs `frames` frames of one animation interval each.
    void stepFrames(int frames);
    // The seconds of virtual time run so far.
    double getTotalTime() const { return _totalTime; }
    // The number of frames run so far.
    std::uint64_t getTotalFrames() const { return _totalFrames; }
    // The `dt` of the current (or last) frame.
    float getDeltaTime() const { return _deltaTime; }

    // Makes the next frame draw (changes through nodes, actions and the director do this
    // themselves).
    void setNeedsRedraw() { RedrawFlag::raise(); }
    // Whether the next frame draws: something drawn has changed since the last frame drew.
    bool needsRedraw() const { return RedrawFlag::isRaised(); }
    // Whether the next frame has to come one animation interval after this one: a redraw is
    // pending, an action runs, a per-frame update animates (see
    // `Scheduler::setUpdateAnimates`), tasks are queued, a scene switch or the end waits.
    // When false nothing changes until input arrives or the next timer is due.
    bool needsNextFrame() const;
    // The seconds until the scheduler's next timer is due (infinity without one).
    double getTimeUntilNextTimer() const;

    // Sets what the frame loop calls first each frame to deliver queued input.
    void setInputHandler(std::function<void()> handler) { _inputHandler = std::move(handler); }

    // Queues `task` to run on the main thread at the start of the next frame; safe from any
    // thread. Tasks run in the order they were queued.
    void performInMainThread(std::function<void()> task);

    // Runs `task` with the renderer at the end of the next frame that draws: after the scene
    // and the overlay are drawn, before the renderer presents the picture (which an
    // accelerated renderer loses then). Makes that frame draw. Tasks run once, in the order
    // given; a task added by a task waits for the next drawn frame. Frames draw only while the
    // animation runs. `reset` drops the tasks without running them. Main thread only.
    void runAtEndOfNextDrawnFrame(std::function<void(Renderer*)> task);

    // Ends the game at the start of the next frame: the running scene exits and is released
    // and the animation stops; `hasEnded` turns true.
    void end() { _endRequested = true; }
    // Whether `end` has taken effect.
    bool hasEnded() const { return _ended; }

    // Returns the director to its initial state (for tests): the scenes exit and are released,
    // every timer, action and listener is dropped, queued tasks are discarded, the pool is
    // drained and sizes, interval, scale and renderer get their defaults.
    void reset();

private:
    Director();
    ~Director();

    void setNextScene();
    void completeRunningTransition();
    // The trees drawn this frame, in drawing order: the running scene (both scenes of a
    // transition), then the overlay.
    std::vector<Node*> drawnRoots() const;
    void drawScene();
    void runQueuedTasks();
    void purge();
    void releaseScenes();
    void registerActionManager();
    void updateDesignLayout();
    void computeDesignLayout();

    RefPtr<Scheduler> _scheduler;
    RefPtr<ActionManager> _actionManager;
    RefPtr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<NullRenderer> _nullRenderer;
    Renderer* _renderer = nullptr;

    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    RefPtr<Overlay> _overlay;

    Size _frameSize;
    Size _requestedDesignSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;

    float _animationInterval = 1.0f / 60.0f;
    bool _animating = true;
    bool _endRequested = false;
    bool _ended = false;
    double _totalTime = 0.0;
    std::uint64_t _totalFrames = 0;
    float _deltaTime = 0.0f;

    std::function<void()> _inputHandler;
    std::vector<std::function<void(Renderer*)>> _endOfFrameTasks;
};

}  // namespace engine
