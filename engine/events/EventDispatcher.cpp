/*
 * Keeps listeners in one list per type (custom ones per event name) and delivers each event to a
 * freshly ordered snapshot of the matching list. Listeners tied to a node are also indexed by that
 * node, so `registerListener` and `unregister` must keep both structures in step. Callbacks may
 * add, remove or pause listeners during a dispatch: the snapshot keeps them alive, and
 * `isDeliverable` is asked again just before each call. Touches are tracked by id from began to
 * ended or cancelled, and a listener gets the later phases only of touches it claimed at the
 * start.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace engine {

namespace {

// Used for log texts only; the last return serves a value outside the enumerators.
const char* typeName(EventListener::Type type) {
    switch (type) {
        case EventListener::Type::TOUCH_ONE_BY_ONE:
            return "touch";
        case EventListener::Type::KEYBOARD:
            return "keyboard";
        case EventListener::Type::MOUSE:
            return "mouse";
        case EventListener::Type::CUSTOM:
            return "custom";
    }
    return "unknown";
}

// Numbers the nodes of a tree in drawing order: children with z < 0 first, then the node,
// then the other children.
class DrawOrder {
public:
    // Holds a reference to the dispatcher's node index, so an instance must not outlive the
    // ordering pass it is made for.
    explicit DrawOrder(const std::unordered_map<Node*, std::vector<EventListener*>>& wanted)
        : _wanted(wanted) {}

    // Node children are kept in drawing order already (z-order, then insertion).
    void visit(Node* node) {
        // With children at z -1, 0 and 5 that have no children of their own, the first gets
        // position 0, the node 1, and the others 2 and 3.
        const auto& children = node->getChildren();
        auto child = children.begin();
        for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
            visit(*child);
        }
        // Only nodes with listeners are stored, but the counter moves for every node. The gaps do
        // no harm, since positions are only compared. It also runs on from one root to the next,
        // so nodes of a later root rank above those of an earlier one.
        if (_wanted.find(node) != _wanted.end()) {
            _index[node] = _next;
        }
        ++_next;
        for (; child != children.end(); ++child) {
            visit(*child);
        }
    }

    // The drawing position of `node`, or -1 when it is not in the visited tree.
    long indexOf(Node* node) const {
        auto found = _index.find(node);
        return found == _index.end() ? -1 : found->second;
    }

private:
    const std::unordered_map<Node*, std::vector<EventListener*>>& _wanted;
    std::unordered_map<Node*, long> _index;
    long _next = 0;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

// Goes through `unregister` instead of just dropping the lists, so listeners that others still
// hold are marked unregistered and can be added again elsewhere.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (node == nullptr) {
        log("EventDispatcher: scene-graph listener without a node ignored");
        return;
    }
    // Priority 0 goes with a node; listeners without one must have a nonzero priority, which the
    // fixed-priority methods check.
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners; "
            "listener ignored");
        return;
    }
    registerListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places these listeners after the negative priorities and the scene-graph
    // listeners. Null comes back when the listener is refused, for example because its callback is
    // empty and `checkAvailable` rejects it.
    if (listener == nullptr || !registerListener(listener, nullptr, 1)) {
        return nullptr;
    }
    return listener;
}

bool EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
    if (listener == nullptr) {
        log("EventDispatcher: null listener ignored");
        return false;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: %s listener without its callbacks ignored",
            typeName(listener->getType()));
        return false;
    }
    // A listener has room for one node, one priority and one stamp, so it can be in one place at a
    // time; to move it, remove it first.
    if (listener->isRegistered()) {
        log("EventDispatcher: %s listener is registered already; added only once",
            typeName(listener->getType()));
        return false;
    }
    listener->_registered = true;
    // Registration clears an earlier pause, so a listener added to a node whose other listeners
    // are paused starts out active.
    listener->_paused = false;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    // Stamps only grow; `isDeliverable` compares them with the counter value taken when a dispatch
    // began.
    listener->_addStamp = ++_addCounter;
    listFor(listener).emplace_back(listener);
    if (node != nullptr) {
        // This index holds plain pointers; the reference that keeps the listener alive is the one
        // in the type list.
        _nodeListeners[node].push_back(listener);
    }
    return true;
}

EventDispatcher::ListenerList& EventDispatcher::listFor(const EventListener* listener) {
    switch (listener->getType()) {
        case EventListener::Type::TOUCH_ONE_BY_ONE:
            return _touchListeners;
        case EventListener::Type::KEYBOARD:
            return _keyboardListeners;
        case EventListener::Type::MOUSE:
            return _mouseListeners;
        case EventListener::Type::CUSTOM:
            break;
    }
    // The lookup creates an empty list for a new event name, which is wanted when adding. Code
    // that only searches uses `existingListFor` instead, so that it leaves no empty entries
    // behind.
    return _customListeners[static_cast<const EventListenerCustom*>(listener)->getEventName()];
}

EventDispatcher::ListenerList* EventDispatcher::existingListFor(const EventListener* listener) {
    if (listener->getType() != EventListener::Type::CUSTOM) {
        return &listFor(listener);
    }
    auto found =
        _customListeners.find(static_cast<const EventListenerCustom*>(listener)->getEventName());
    return found == _customListeners.end() ? nullptr : &found->second;
}

void EventDispatcher::unregister(EventListener* listener) {
    // Erasing the list entry may release the last reference, yet the listener's fields are still
    // written below, so it is held until the end.
    RefPtr<EventListener> keepAlive(listener);
    ListenerList* list = existingListFor(listener);
    if (list == nullptr) {
        return;  // registered with another dispatcher
    }
    auto found = std::find(list->begin(), list->end(), keepAlive);
    if (found == list->end()) {
        return;  // registered with another dispatcher
    }
    list->erase(found);
    // Dropping the empty list keeps the map from growing with names that are no longer used.
    // `list` dangles after this and must not be touched again.
    if (list->empty() && listener->getType() == EventListener::Type::CUSTOM) {
        _customListeners.erase(static_cast<EventListenerCustom*>(listener)->getEventName());
    }
    if (Node* node = listener->_node) {
        auto entry = _nodeListeners.find(node);
        if (entry != _nodeListeners.end()) {
            auto& ofNode = entry->second;
            ofNode.erase(std::remove(ofNode.begin(), ofNode.end(), listener), ofNode.end());
            if (ofNode.empty()) {
                _nodeListeners.erase(entry);
            }
        }
    }
    listener->_registered = false;
    listener->_node = nullptr;
    listener->_fixedPriority = 0;
    // Claims go with the registration; otherwise a listener added again later could receive phases
    // of a touch it claimed in its earlier life.
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener != nullptr && listener->isRegistered()) {
        unregister(listener);
    }
}

// Visits the listeners of `target` first, then those of its descendants, depth first. The child
// list is walked in place, so an action must not change the node tree; the ones passed in here
// only unregister listeners or set their pause flag.
void EventDispatcher::forEachListenerOfTarget(Node* target, bool recursive,
                                              const std::function<void(EventListener*)>& action) {
    if (target == nullptr) {
        return;
    }
    auto entry = _nodeListeners.find(target);
    if (entry != _nodeListeners.end()) {
        // A copy: the action may unregister listeners.
        std::vector<RefPtr<EventListener>> listeners(entry->second.begin(), entry->second.end());
        for (const auto& listener : listeners) {
            action(listener.get());
        }
    }
    if (recursive) {
        for (Node* child : target->getChildren()) {
            forEachListenerOfTarget(child, true, action);
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    forEachListenerOfTarget(target, recursive,
                            [this](EventListener* listener) { unregister(listener); });
}

// Pausing is a flag on each listener present now, not a state of the node: listeners registered
// later are not affected.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    forEachListenerOfTarget(target, recursive,
                            [](EventListener* listener) { listener->_paused = true; });
}

// Pauses are not counted. One resume undoes any number of pauses, and a recursive one also wakes
// descendants that were paused on their own.
void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    forEachListenerOfTarget(target, recursive,
                            [](EventListener* listener) { listener->_paused = false; });
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    // Collected first and removed afterwards, because `unregister` erases from the very lists, and
    // for custom events the map entries, being walked here.
    std::vector<RefPtr<EventListener>> doomed;
    auto collect = [&doomed](const ListenerList& list) {
        doomed.insert(doomed.end(), list.begin(), list.end());
    };
    switch (type) {
        case EventListener::Type::TOUCH_ONE_BY_ONE:
            collect(_touchListeners);
            break;
        case EventListener::Type::KEYBOARD:
            collect(_keyboardListeners);
            break;
        case EventListener::Type::MOUSE:
            collect(_mouseListeners);
            break;
        case EventListener::Type::CUSTOM:
            for (const auto& entry : _customListeners) {
                collect(entry.second);
            }
            break;
    }
    for (const auto& listener : doomed) {
        unregister(listener.get());
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto entry = _customListeners.find(eventName);
    if (entry == _customListeners.end()) {
        return;
    }
    // Copied because removing the last listener also erases the map entry that owns the list.
    const ListenerList doomed = entry->second;
    for (const auto& listener : doomed) {
        unregister(listener.get());
    }
}

void EventDispatcher::removeAllEventListeners() {
    removeEventListenersForType(EventListener::Type::TOUCH_ONE_BY_ONE);
    removeEventListenersForType(EventListener::Type::KEYBOARD);
    removeEventListenersForType(EventListener::Type::MOUSE);
    removeEventListenersForType(EventListener::Type::CUSTOM);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (listener == nullptr || !listener->isRegistered() || listener->_node != nullptr) {
        log("EventDispatcher: setPriority needs a registered fixed-priority listener");
        return;
    }
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners; "
            "priority unchanged");
        return;
    }
    // Nothing needs sorting here: each dispatch orders its own snapshot. A dispatch already under
    // way keeps the order it started with.
    listener->_fixedPriority = fixedPriority;
}

// Compares pointers through all lists, so it tells whether this dispatcher holds the listener,
// whereas `isRegistered` is also true for one held by another.
bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    auto contains = [listener](const ListenerList& list) {
        return std::any_of(list.begin(), list.end(), [listener](const RefPtr<EventListener>& l) {
            return l.get() == listener;
        });
    };
    if (contains(_touchListeners) || contains(_keyboardListeners) || contains(_mouseListeners)) {
        return true;
    }
    return std::any_of(_customListeners.begin(), _customListeners.end(),
                       [&contains](const auto& entry) { return contains(entry.second); });
}

// A listener sits in exactly one of these lists, so none is counted twice; the node index is left
// out for that reason.
std::size_t EventDispatcher::getListenerCount() const {
    std::size_t count =
        _touchListeners.size() + _keyboardListeners.size() + _mouseListeners.size();
    for (const auto& entry : _customListeners) {
        count += entry.second.size();
    }
    return count;
}

// Builds the delivery order: negative priorities ascending, then scene-graph listeners from the
// topmost node down, then positive priorities ascending. Fixed priorities 3, -2, 1 and -5 thus run
// as -5, -2, the scene graph, 1, 3. The result holds references, so listeners removed by a
// callback stay valid until the dispatch is over.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(
    const ListenerList& list) const {
    std::vector<EventListener*> before;
    std::vector<EventListener*> sceneGraph;
    std::vector<EventListener*> after;
    for (const auto& listener : list) {
        if (listener->_node != nullptr) {
            sceneGraph.push_back(listener.get());
        } else if (listener->_fixedPriority < 0) {
            before.push_back(listener.get());
        } else {
            after.push_back(listener.get());
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority < b->_fixedPriority;
    };
    // Lists are in registration order and the sort is stable, so among equal priorities the
    // listener added first runs first.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    std::vector<RefPtr<EventListener>> ordered;
    ordered.reserve(list.size());
    ordered.insert(ordered.end(), before.begin(), before.end());
    // The tree is walked only when a scene-graph listener is present, which spares other events
    // the cost. Without a source of roots, or with no roots, these listeners are left out of the
    // dispatch.
    if (!sceneGraph.empty()) {
        const std::vector<Node*> roots =
            _drawnRootsSource ? _drawnRootsSource() : std::vector<Node*>();
        if (!roots.empty()) {
            DrawOrder drawOrder(_nodeListeners);
            for (Node* root : roots) {
                drawOrder.visit(root);
            }
            std::vector<std::pair<long, EventListener*>> ranked;
            for (EventListener* listener : sceneGraph) {
                const long index = drawOrder.indexOf(listener->_node);
                // A node outside the drawn trees has index -1, and its listeners are skipped for
                // this event but stay registered.
                if (index >= 0) {
                    ranked.emplace_back(index, listener);
                }
            }
            // Descending, because what is drawn last lies on top and should get the event first.
            // Listeners on the same node keep their registration order.
            std::stable_sort(ranked.begin(), ranked.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            for (const auto& entry : ranked) {
                ordered.emplace_back(entry.second);
            }
        }
    }
    ordered.insert(ordered.end(), after.begin(), after.end());
    return ordered;
}

// Asked right before each callback, since earlier callbacks may have changed the answer. The stamp
// matters for a listener that was removed and added again meanwhile: it is still in the snapshot,
// but if the dispatch began at stamp 7 its new stamp is at least 8, so it waits for the next
// event.
bool EventDispatcher::isDeliverable(const EventListener* listener, std::uint64_t stamp) const {
    if (!listener->_registered || !listener->_enabled || listener->_paused ||
        listener->_addStamp > stamp) {
        return false;
    }
    return listener->_node == nullptr || listener->_node->isRunning();
}

void EventDispatcher::setInputEnabled(bool enabled) {
    if (!enabled && _inputEnabled) {
        // Cancel while delivery is still on; a cancel handler may start or end other touches.
        std::vector<std::pair<int, Vec2>> active;
        for (const auto& [id, touch] : _activeTouches) {
            active.emplace_back(id, touch->getLocation());
        }
        for (const auto& [id, location] : active) {
            dispatchTouchCancelled(id, location);
        }
    }
    // Set last: with input already off, `dispatchEvent` would drop the cancel events sent above.
    _inputEnabled = enabled;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!_enabled || event == nullptr) {
        return;
    }
    // Custom events pass while input is off, but not when the whole dispatcher is disabled by the
    // check above.
    if (!_inputEnabled && event->getType() != Event::Type::CUSTOM) {
        return;
    }
    // Taken before any callback runs, so whatever is registered during this dispatch gets a higher
    // stamp.
    const std::uint64_t stamp = _addCounter;
    switch (event->getType()) {
        case Event::Type::TOUCH:
            dispatchTouchEvent(static_cast<EventTouch*>(event), stamp);
            break;
        case Event::Type::KEYBOARD: {
            auto* keyEvent = static_cast<EventKeyboard*>(event);
            for (const auto& listener : orderedListeners(_keyboardListeners)) {
                if (!isDeliverable(listener.get(), stamp)) {
                    continue;
                }
                auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
                const auto& callback =
                    keyEvent->isPressed() ? keyboard->onKeyPressed : keyboard->onKeyReleased;
                // A listener may handle only one of press and release; the missing callback is
                // passed over and the event goes on to the next listener.
                if (callback) {
                    event->_currentTarget = keyboard->_node;
                    callback(keyEvent->getKeyCode(), event);
                    event->_currentTarget = nullptr;
                }
                if (event->isStopped()) {
                    break;
                }
            }
            break;
        }
        case Event::Type::MOUSE: {
            auto* mouseEvent = static_cast<EventMouse*>(event);
            for (const auto& listener : orderedListeners(_mouseListeners)) {
                if (!isDeliverable(listener.get(), stamp)) {
                    continue;
                }
                auto* mouse = static_cast<EventListenerMouse*>(listener.get());
                event->_currentTarget = mouse->_node;
                mouse->onMouseScroll(mouseEvent);
                event->_currentTarget = nullptr;
                if (event->isStopped()) {
                    break;
                }
            }
            break;
        }
        case Event::Type::CUSTOM: {
            auto* custom = static_cast<EventCustom*>(event);
            auto entry = _customListeners.find(custom->getEventName());
            if (entry == _customListeners.end()) {
                break;
            }
            // The snapshot is complete before the first callback, so the loop survives a callback
            // that removes the last listener of this name and with it the map entry.
            for (const auto& listener : orderedListeners(entry->second)) {
                if (!isDeliverable(listener.get(), stamp)) {
                    continue;
                }
                event->_currentTarget = listener->_node;
                // The snapshot keeps the listener alive even if its callback unregisters it.
                static_cast<EventListenerCustom*>(listener.get())->_onCustomEvent(custom);
                event->_currentTarget = nullptr;
                if (event->isStopped()) {
                    break;
                }
            }
            break;
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack and is gone when this returns, so listeners must not keep the
    // pointer.
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event, std::uint64_t stamp) {
    if (_touchListeners.empty()) {
        return;
    }
    // One order serves all touches of the event; listeners removed while the first touch is
    // handled are filtered out by `isDeliverable` for the next.
    const auto listeners = orderedListeners(_touchListeners);
    for (const auto& touch : event->getTouches()) {
        dispatchTouch(event, touch.get(), listeners, stamp);
        // Stopping the event also withholds its remaining touches, whereas a swallowed touch ends
        // only its own round.
        if (event->isStopped()) {
            break;
        }
    }
    if (event->getEventCode() == EventTouch::EventCode::ENDED ||
        event->getEventCode() == EventTouch::EventCode::CANCELLED) {
        // The touches are over: drop every claim, also those of listeners skipped above.
        for (const auto& listener : _touchListeners) {
            auto& claimed =
                static_cast<EventListenerTouchOneByOne*>(listener.get())->_claimedTouches;
            for (const auto& touch : event->getTouches()) {
                claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
            }
        }
    }
}

// Offers one touch to the listeners in order. A began touch goes to each deliverable listener
// until one claims and swallows it; the other phases go only to listeners that claimed it.
void EventDispatcher::dispatchTouch(EventTouch* event, Touch* touch,
                                    const std::vector<RefPtr<EventListener>>& listeners,
                                    std::uint64_t stamp) {
    const EventTouch::EventCode code = event->getEventCode();
    for (const auto& entry : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
        if (code != EventTouch::EventCode::BEGAN && !listener->hasClaimed(touch)) {
            continue;
        }
        if (!isDeliverable(listener, stamp)) {
            continue;
        }
        event->_currentTarget = listener->_node;
        // Stays true for the later phases, since only claimants get past the check above. A
        // swallowing claimant therefore ends those rounds too.
        bool claimed = true;
        switch (code) {
            case EventTouch::EventCode::BEGAN:
                // Without an `onTouchBegan` callback a listener never claims a touch, and so gets
                // none of its later phases.
                claimed = listener->onTouchBegan && listener->onTouchBegan(touch, event);
                // The callback may have unregistered the listener, which cleared its claims;
                // adding one now would leave a stale claim behind. The touch still counts as
                // claimed for swallowing.
                if (claimed && listener->isRegistered()) {
                    listener->_claimedTouches.emplace_back(touch);
                }
                break;
            case EventTouch::EventCode::MOVED:
                if (listener->onTouchMoved) {
                    listener->onTouchMoved(touch, event);
                }
                break;
            case EventTouch::EventCode::ENDED:
                if (listener->onTouchEnded) {
                    listener->onTouchEnded(touch, event);
                }
                break;
            case EventTouch::EventCode::CANCELLED:
                if (listener->onTouchCancelled) {
                    listener->onTouchCancelled(touch, event);
                }
                break;
        }
        event->_currentTarget = nullptr;
        if ((claimed && listener->isSwallowTouches()) || event->isStopped()) {
            return;
        }
    }
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    if (_activeTouches.find(id) != _activeTouches.end()) {
        log("EventDispatcher: touch %d began twice; cancelling the earlier one", id);
        // This removes the old entry, so the `emplace` below finds the id free and listeners see a
        // proper end to the earlier touch.
        dispatchTouchCancelled(id, location);
    }
    auto touch = adoptRef(new Touch(id, location));
    // The touch is tracked even if the event is dropped because input is off. Nobody has claimed
    // it then, so its later phases reach no listener, even once input is on again.
    _activeTouches.emplace(id, touch);
    EventTouch event(EventTouch::EventCode::BEGAN, {touch.get()});
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchPhase(int id, const Vec2& location, EventTouch::EventCode code) {
    auto found = _activeTouches.find(id);
    // Unknown ids are normal: after `setInputEnabled(false)` has cancelled a touch, the platform
    // may still report its end, which is ignored here.
    if (found == _activeTouches.end()) {
        return;
    }
    // Keeps the touch alive once its map entry is erased.
    RefPtr<Touch> touch = found->second;
    // Removed before delivery, so a handler that ends or cancels the same id again finds nothing
    // and cannot cause a second final event.
    if (code != EventTouch::EventCode::MOVED) {
        _activeTouches.erase(found);
    }
    // The same `Touch` object is updated through all phases, which is what lets claims be matched
    // by identity.
    touch->setLocation(location);
    EventTouch event(code, {touch.get()});
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    dispatchTouchPhase(id, location, EventTouch::EventCode::MOVED);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    dispatchTouchPhase(id, location, EventTouch::EventCode::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    dispatchTouchPhase(id, location, EventTouch::EventCode::CANCELLED);
}

void EventDispatcher::dispatchKeyPressed(KeyCode keyCode) {
    EventKeyboard event(keyCode, true);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchKeyReleased(KeyCode keyCode) {
    EventKeyboard event(keyCode, false);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchMouseScroll(const Vec2& location, float scrollX, float scrollY) {
    EventMouse event(EventMouse::MouseEventType::SCROLL, location, scrollX, scrollY);
    dispatchEvent(&event);
}

// Forgets touches and claims without telling any listener, unlike `setInputEnabled(false)`, which
// sends a cancel for each. Later reports for the dropped ids are ignored as unknown.
void EventDispatcher::dropActiveTouches() {
    _activeTouches.clear();
    for (const auto& listener : _touchListeners) {
        static_cast<EventListenerTouchOneByOne*>(listener.get())->_claimedTouches.clear();
    }
}

}  // namespace engine
