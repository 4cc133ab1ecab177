#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventTouch.h"
#include "engine/events/KeyCode.h"
#include "engine/math/Vec2.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class Node;

// Delivers touches, keys, mouse-wheel turns and custom events to registered listeners.
//
// Order of delivery for one event:
//   1. fixed-priority listeners with a negative priority, lowest value first;
//   2. scene-graph listeners, the top-most drawn node first: the reverse of the drawing order
//      of the trees being drawn: the running scene (both scenes of a transition), then the
//      overlay drawn above it (children sorted by local z-order, then insertion; children
//      with z < 0 under their parent, the others over it), computed when the event is
//      dispatched, so the overlay's nodes come before the scene's;
//   3. fixed-priority listeners with a positive priority, lowest value first.
// Listeners of equal rank (same priority, or the same node) are called in the order they were
// added. A scene-graph listener is skipped while its node is not running in a tree being
// drawn, while it is paused, or while it is disabled.
//
// Listeners may be added or removed from inside a callback: a listener added during a dispatch
// receives only later events; a removed one is not called again, even in the running dispatch.
// The dispatcher retains its listeners, never their nodes: a node removes its listeners
// (`removeEventListenersForTarget`) when it is destroyed.
class EventDispatcher : public Ref {
public:
    // A dispatcher with no listeners, delivering events.
    EventDispatcher();
    // Unregisters (and releases) every listener.
    ~EventDispatcher() override;

    // Registers `listener` tied to `node` (scene-graph priority). Rejected with a log line when
    // either is null, the listener lacks its callbacks or is registered already.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);

    // Registers `listener` with a fixed priority: negative runs before the scene-graph
    // listeners, positive after. Priority 0 is reserved for scene-graph listeners: such a call
    // is rejected with a log line, as are null, incomplete or already registered listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);

    // Registers a fixed-priority (1) listener for custom events named `eventName` and returns
    // it (owned by the dispatcher); null when the callback is empty.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    // Unregisters `listener`; nothing happens when it is not registered here.
    void removeEventListener(EventListener* listener);

    // Unregisters every listener tied to `target` (and, if `recursive`, to its descendants).
    void removeEventListenersForTarget(Node* target, bool recursive = false);

    // Unregisters every listener of one kind.
    void removeEventListenersForType(EventListener::Type type);

    // Unregisters every listener of custom events named `eventName`.
    void removeCustomEventListeners(const std::string& eventName);

    // Unregisters every listener.
    void removeAllEventListeners();

    // Sets where the trees being drawn come from, in drawing order (the running scene, or both
    // scenes of a transition, then the overlay above them): scene-graph listeners are ordered
    // by that drawing order, and only those of nodes in these trees are called. The director
    // installs its own; a dispatcher without a source delivers to fixed-priority listeners
    // only.
    void setDrawnRootsSource(std::function<std::vector<Node*>()> source) {
        _drawnRootsSource = std::move(source);
    }

    // Pauses the listeners tied to `target` (and, if `recursive`, to its descendants).
    void pauseEventListenersForTarget(Node* target, bool recursive = false);

    // Resumes the listeners tied to `target` (and, if `recursive`, to its descendants).
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // Changes the priority of a registered fixed-priority listener (0 is rejected).
    void setPriority(EventListener* listener, int fixedPriority);

    // Turns all delivery on or off (on by default).
    void setEnabled(bool enabled) { _enabled = enabled; }

    // Whether events are delivered.
    bool isEnabled() const { return _enabled; }

    // Holds back touches, keys and the mouse wheel (false) or delivers them again (true, the
    // default); custom events are delivered either way. Holding cancels the touches in progress first, so their
    // claimers hear `onTouchCancelled` instead of waiting for an end that never comes. Touches
    // and keys that arrive while held are dropped, not queued.
    void setInputEnabled(bool enabled);

    // Whether touches and keys are delivered.
    bool isInputEnabled() const { return _inputEnabled; }

    // Whether `listener` is registered here.
    bool hasEventListener(const EventListener* listener) const;

    // The number of registered listeners (of every kind).
    std::size_t getListenerCount() const;

    // Delivers `event` to the listeners of its kind (an EventTouch one touch at a time).
    void dispatchEvent(Event* event);

    // Delivers a custom event named `eventName` carrying `userData` (may be null).
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Platform entry point: finger `id` went down at `location` (design coordinates).
    void dispatchTouchBegan(int id, const Vec2& location);

    // Platform entry point: finger `id` moved to `location`; ignored for an unknown id.
    void dispatchTouchMoved(int id, const Vec2& location);

    // Platform entry point: finger `id` went up at `location`; ignored for an unknown id.
    void dispatchTouchEnded(int id, const Vec2& location);

    // Platform entry point: the platform cancelled finger `id`; ignored for an unknown id.
    void dispatchTouchCancelled(int id, const Vec2& location);

    // Platform entry point: `keyCode` went down.
    void dispatchKeyPressed(KeyCode keyCode);

    // Platform entry point: `keyCode` went up.
    void dispatchKeyReleased(KeyCode keyCode);

    // Platform entry point: the mouse wheel turned by `scrollX`, `scrollY` notches with the
    // pointer at `location` (design coordinates); see EventMouse for the directions.
    void dispatchMouseScroll(const Vec2& location, float scrollX, float scrollY);

    // Ends every active touch without telling the listeners (for a director reset).
    void dropActiveTouches();

private:
    using ListenerList = std::vector<RefPtr<EventListener>>;

    bool registerListener(EventListener* listener, Node* node, int fixedPriority);
    ListenerList& listFor(const EventListener* listener);
    ListenerList* existingListFor(const EventListener* listener);
    void unregister(EventListener* listener);
    void forEachListenerOfTarget(Node* target, bool recursive,
                                 const std::function<void(EventListener*)>& action);
    std::vector<RefPtr<EventListener>> orderedListeners(const ListenerList& list) const;
    bool isDeliverable(const EventListener* listener, std::uint64_t stamp) const;
    void dispatchTouchEvent(EventTouch* event, std::uint64_t stamp);
    void dispatchTouch(EventTouch* event, Touch* touch,
                       const std::vector<RefPtr<EventListener>>& listeners, std::uint64_t stamp);
    void dispatchTouchPhase(int id, const Vec2& location, EventTouch::EventCode code);

    ListenerList _touchListeners;
    ListenerList _keyboardListeners;
    ListenerList _mouseListeners;
    std::unordered_map<std::string, ListenerList> _customListeners;
    std::unordered_map<Node*, std::vector<EventListener*>> _nodeListeners;
    std::unordered_map<int, RefPtr<Touch>> _activeTouches;
    std::function<std::vector<Node*>()> _drawnRootsSource;
    std::uint64_t _addCounter = 0;
    bool _enabled = true;
    bool _inputEnabled = true;
};

}  // namespace engine
