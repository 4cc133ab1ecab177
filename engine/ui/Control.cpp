/*
 * Carries a touch from the engine's dispatcher to the handlers registered on a control. onEnter
 * registers a listener whose callbacks run the onTouch methods; these update _tracking and
 * _highlighted and then call sendActionsForControlEvents, which looks the handlers up in
 * _registrations. _tracking marks the one touch held at a time, and moves, ends and cancels are
 * ignored without it. State setters finish with needsLayout, the hook through which a subclass
 * redraws itself. A handler may release the control, so the touch methods read no member after
 * sending.
 */
#include "engine/ui/Control.h"

#include <algorithm>
#include <utility>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"

namespace engine {

Control* Control::create() {
    auto* control = new Control();
    if (!control->init()) {
        delete control;
        return nullptr;
    }
    control->autorelease();
    return control;
}

bool Control::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Control::~Control() {
    // Covers a control destroyed while its listener is still registered: the listener's callbacks
    // capture a raw `this` and must not outlive it.
    stopListening();
}

void Control::addTargetWithActionForControlEvents(Ref* target, Handler handler, EventType events) {
    const auto bits = static_cast<std::uint32_t>(events);
    if (!handler || bits == 0) {
        return;
    }
    // Ids only grow, so a handler removed and added again counts as a new registration, even with
    // the same target.
    _registrations.push_back({_nextRegistrationId++, target, std::move(handler), bits});
}

void Control::removeTargetWithActionForControlEvents(Ref* target, EventType events) {
    const auto bits = static_cast<std::uint32_t>(events);
    for (Registration& registration : _registrations) {
        if (target == nullptr || registration.target == target) {
            // Only the given bits are cleared: a handler registered for TOUCH_DOWN |
            // TOUCH_UP_INSIDE (1 + 32 = 33) keeps 32 when TOUCH_DOWN is removed. A handler added
            // with a null target cannot be singled out here, since null matches every
            // registration.
            registration.events &= ~bits;
        }
    }
    std::erase_if(_registrations,
                  [](const Registration& registration) { return registration.events == 0; });
}

void Control::sendActionsForControlEvents(EventType events) {
    // A handler may remove handlers or drop the last reference to the control.
    RefPtr<Control> keepAlive(this);
    const auto bits = static_cast<std::uint32_t>(events);
    // Walks the bits upwards: for 33 it handles 1, skips 2 to 16, handles 32 and stops at 64. The
    // test for zero ends the loop when the top bit is set, because shifting that bit out gives 0,
    // which would otherwise stay below `bits` for ever.
    for (std::uint32_t bit = 1; bit != 0 && bit <= bits; bit <<= 1) {
        if ((bits & bit) == 0) {
            continue;
        }
        // Handlers are copied out first because a call may add or remove registrations and so
        // invalidate iterators into the vector. The list is rebuilt for each bit, so a handler
        // added during one event is first called for a later bit.
        std::vector<std::pair<std::uint64_t, Handler>> due;
        for (const Registration& registration : _registrations) {
            if ((registration.events & bit) != 0) {
                due.emplace_back(registration.id, registration.handler);
            }
        }
        for (const auto& [id, handler] : due) {
            const bool stillRegistered =
                std::any_of(_registrations.begin(), _registrations.end(),
                            [id = id, bit](const Registration& registration) {
                                return registration.id == id && (registration.events & bit) != 0;
                            });
            if (stillRegistered) {
                handler(this, static_cast<EventType>(bit));
            }
        }
    }
}

void Control::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        // Written directly, so that one layout covers both changes. _tracking stays set: the held
        // touch still has to end before another can be claimed.
        _highlighted = false;
    }
    needsLayout();
}

void Control::setSelected(bool selected) {
    _selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    _highlighted = highlighted;
    needsLayout();
}

Control::State Control::getState() const {
    if (!_enabled) {
        return State::DISABLED;
    }
    if (_highlighted) {
        return State::HIGHLIGHTED;
    }
    if (_selected) {
        return State::SELECTED;
    }
    return State::NORMAL;
}

bool Control::isTouchInside(const Touch* touch) const {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size& size = getContentSize();
    // All four edges count as inside: with a content size of 100 x 40, the point (100, 40) is a
    // hit.
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
}

bool Control::hasVisibleParents() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Control::onTouchBegan(Touch* touch, Event*) {
    // Refusing while _tracking holds keeps a second finger from starting its own sequence on the
    // same control.
    if (_tracking || !_enabled || !hasVisibleParents() || !isTouchInside(touch)) {
        return false;
    }
    _tracking = true;
    setHighlighted(true);
    // Sent last, with the state complete, because a handler may disable the control or take it off
    // the scene. In the latter case onExit clears _tracking and the later callbacks for this touch
    // do nothing.
    sendActionsForControlEvents(EventType::TOUCH_DOWN);
    return true;
}

void Control::onTouchMoved(Touch* touch, Event*) {
    if (!_tracking || !_enabled) {
        return;
    }
    const bool inside = isTouchInside(touch);
    // _highlighted remembers where the previous move was, so comparing it with `inside` tells a
    // crossing from a move on the same side.
    if (inside && !_highlighted) {
        setHighlighted(true);
        sendActionsForControlEvents(EventType::DRAG_ENTER);
    } else if (inside) {
        sendActionsForControlEvents(EventType::DRAG_INSIDE);
    } else if (_highlighted) {
        setHighlighted(false);
        sendActionsForControlEvents(EventType::DRAG_EXIT);
    } else {
        sendActionsForControlEvents(EventType::DRAG_OUTSIDE);
    }
}

void Control::onTouchEnded(Touch* touch, Event*) {
    if (!_tracking) {
        return;
    }
    // Tracking and highlight are reset before the enabled check, so a control disabled during the
    // touch is released too, and handlers already see the state after the touch.
    _tracking = false;
    if (_highlighted) {
        setHighlighted(false);
    }
    if (!_enabled) {
        return;
    }
    sendActionsForControlEvents(isTouchInside(touch) ? EventType::TOUCH_UP_INSIDE
                                                     : EventType::TOUCH_UP_OUTSIDE);
}

void Control::onTouchCancelled(Touch*, Event*) {
    if (!_tracking) {
        return;
    }
    _tracking = false;
    if (_highlighted) {
        setHighlighted(false);
    }
    if (_enabled) {
        sendActionsForControlEvents(EventType::TOUCH_CANCEL);
    }
}

void Control::onEnter() {
    Node::onEnter();
    // Keeps a repeated onEnter from registering a second listener, which would leave the first one
    // without an owner to remove it.
    if (_touchListener) {
        return;
    }
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    // The callbacks go through the virtual methods, so overrides in subclasses are reached.
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) {
        onTouchMoved(touch, event);
    };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) {
        onTouchEnded(touch, event);
    };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touchListener.get(), this);
}

void Control::onExit() {
    stopListening();
    // With the listener gone no end or cancel will arrive, so the held touch is cleared here;
    // otherwise the control would refuse new touches after entering again.
    if (_tracking) {
        _tracking = false;
        if (_highlighted) {
            setHighlighted(false);
        }
    }
    Node::onExit();
}

void Control::stopListening() {
    if (_touchListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener.get());
        // Resetting the pointer makes a second call harmless (onExit, then the destructor) and
        // lets the next onEnter create a new listener.
        _touchListener.reset();
    }
}

}  // namespace engine
