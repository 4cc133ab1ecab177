#pragma once

#include "engine/math/Size.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;

// What nodes use of the game that runs them, without knowing what runs it: the scheduler of
// their timers and updates, the action manager of their actions, the event dispatcher of
// their listeners, the renderer that offscreen drawing pushes its targets on, and the design
// size that full-window nodes take. The director, which owns all of them, fills the holder in
// when it is made (while the program starts, before any node asks) and keeps it current; the
// holder owns nothing.
class SceneServices {
public:
    // The process-wide holder (never destroyed: nodes released during static destruction may
    // still read it).
    static SceneServices* getInstance();

    SceneServices(const SceneServices&) = delete;
    SceneServices& operator=(const SceneServices&) = delete;

    // The scheduler that drives every timer and update.
    Scheduler* getScheduler() const { return _scheduler; }
    void setScheduler(Scheduler* scheduler) { _scheduler = scheduler; }
    // The action manager that runs the nodes' actions.
    ActionManager* getActionManager() const { return _actionManager; }
    void setActionManager(ActionManager* manager) { _actionManager = manager; }
    // The event dispatcher that holds the nodes' listeners.
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    void setEventDispatcher(EventDispatcher* dispatcher) { _eventDispatcher = dispatcher; }

    // The renderer scenes draw to.
    Renderer* getRenderer() const { return _renderer; }
    void setRenderer(Renderer* renderer) { _renderer = renderer; }

    // The design size, in points: the area the game is laid out for.
    const Size& getDesignSize() const { return _designSize; }
    void setDesignSize(const Size& size) { _designSize = size; }

private:
    SceneServices() = default;

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Renderer* _renderer = nullptr;
    Size _designSize;
};

}  // namespace engine
