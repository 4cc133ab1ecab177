/*
 * Tests which listeners the event dispatcher calls, in what order, and what happens when
 * listeners, nodes or input switches change, sometimes in the middle of a dispatch. The fixture
 * keeps a scene running in the director and uses the director's own dispatcher. `touchListener`
 * and `onNode` make listeners that append their name and the phase to `calls`, so a test registers
 * listeners, dispatches events by hand and compares the list with the wanted order. Where a test
 * dispatches a second touch without lifting the first finger, it uses a new finger number.
 */
#include "engine/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace {

using namespace engine;
using Calls = std::vector<std::string>;

// A running scene, the director's dispatcher and a record of every callback.
class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        dispatcher = Director::getInstance()->getEventDispatcher();
        ASSERT_NE(dispatcher, nullptr);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene.get());
        // The step makes the scene enter; listeners on nodes are passed over unless their node
        // belongs to the running scene.
        Director::getInstance()->step(0.0f);
        ASSERT_TRUE(scene->isRunning());
    }
    void TearDown() override {
        // The fixture, the director and the autorelease pool each hold objects of the test; all
        // three let go here, so that none of them carries scenes or listeners into the next test.
        scene.reset();
        Director::getInstance()->reset();
        AutoreleasePool::getInstance()->clear();
    }

    // A child of `parent` (the scene when null) with a local z-order.
    Node* child(int z = 0, Node* parent = nullptr) {
        // The parent owns the node, so the returned pointer is good only while the node stays in
        // the tree or something else holds it.
        Node* node = Node::create();
        (parent != nullptr ? parent : scene.get())->addChild(node, z);
        return node;
    }

    // A touch listener that records "name:phase" and claims touches when `claim` is set.
    EventListenerTouchOneByOne* touchListener(const std::string& name, bool claim = true,
                                              bool swallow = false) {
        // The callbacks copy the name but reach `calls` through the fixture. Until it is
        // registered or put in a `RefPtr`, the new listener is held by the autorelease pool alone.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls.push_back(name + ":began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            calls.push_back(name + ":cancelled");
        };
        return listener;
    }

    // Registers a recording touch listener on `node`.
    EventListenerTouchOneByOne* onNode(Node* node, const std::string& name, bool claim = true,
                                       bool swallow = false) {
        auto* listener = touchListener(name, claim, swallow);
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // A full tap of finger 0 at the origin.
    void tap() {
        dispatcher->dispatchTouchBegan(0, Vec2(0.0f, 0.0f));
        dispatcher->dispatchTouchEnded(0, Vec2(0.0f, 0.0f));
    }

    // Not owned: fetched again from the director for each test.
    EventDispatcher* dispatcher = nullptr;
    RefPtr<Scene> scene;
    Calls calls;
};

TEST_F(EventDispatcherTest, SiblingsInReverseDrawingOrder) {
    Node* low = child(-1);
    Node* first = child(2);
    Node* middle = child(1);
    Node* second = child(2);  // same z as `first`, added later: drawn over it
    // Nobody claims here, so the touch passes every listener and the whole order shows; several
    // tests below do the same.
    onNode(middle, "z1", false);
    onNode(low, "z-1", false);
    onNode(first, "z2a", false);
    onNode(second, "z2b", false);
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(calls, (Calls{"z2b:began", "z2a:began", "z1:began", "z-1:began"}));
}

TEST_F(EventDispatcherTest, ChildrenBeforeParentsExceptThoseDrawnUnderThem) {
    Node* parent = child(0);
    Node* under = child(-1, parent);
    Node* over = child(0, parent);
    Node* grandchild = child(0, over);
    Node* uncle = child(-5);
    // Drawing goes uncle, scene, under, parent, over, grandchild, since a child with a negative z
    // is drawn before its parent; touches take the reverse.
    onNode(parent, "parent", false);
    onNode(under, "under", false);
    onNode(over, "over", false);
    onNode(grandchild, "grandchild", false);
    onNode(uncle, "uncle", false);
    onNode(scene.get(), "scene", false);
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(calls, (Calls{"grandchild:began", "over:began", "parent:began", "under:began",
                            "scene:began", "uncle:began"}));
}

TEST_F(EventDispatcherTest, ZOrderChangesAreSeenAtTheNextDispatch) {
    Node* a = child(1);
    Node* b = child(2);
    onNode(a, "a", false);
    onNode(b, "b", false);
    // Raises a from under b to over it (3 against 2) without registering anything anew; the sorted
    // order must follow.
    a->setLocalZOrder(3);
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(calls, (Calls{"a:began", "b:began"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesAroundTheSceneGraph) {
    Node* node = child(0);
    // Negative priorities run before the node listeners and positive ones after, lowest number
    // first; the two with +1 keep the order in which they were added.
    dispatcher->addEventListenerWithFixedPriority(touchListener("+3", false), 3);
    dispatcher->addEventListenerWithFixedPriority(touchListener("-1", false), -1);
    onNode(node, "node", false);
    dispatcher->addEventListenerWithFixedPriority(touchListener("+1", false), 1);
    dispatcher->addEventListenerWithFixedPriority(touchListener("-5", false), -5);
    dispatcher->addEventListenerWithFixedPriority(touchListener("+1 later", false), 1);
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(calls, (Calls{"-5:began", "-1:began", "node:began", "+1:began", "+1 later:began",
                            "+3:began"}));
}

TEST_F(EventDispatcherTest, SetPriorityReordersFixedListeners) {
    auto* a = touchListener("a", false);
    dispatcher->addEventListenerWithFixedPriority(a, 1);
    dispatcher->addEventListenerWithFixedPriority(touchListener("b", false), 2);
    // Moves a from before b to after it: 5 against b's 2.
    dispatcher->setPriority(a, 5);
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(calls, (Calls{"b:began", "a:began"}));
}

// How the upper of two stacked listeners answers a touch, and whether the lower one, which always
// claims, still gets it.
struct SwallowCase {
    const char* name;
    bool upperClaims;
    bool upperSwallows;
    bool lowerReached;
};

void PrintTo(const SwallowCase& c, std::ostream* os) {
    *os << c.name;
}

class SwallowTest : public EventDispatcherTest,
                    public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowTest, OnlyAClaimingSwallowerStopsTheTouch) {
    const SwallowCase& c = GetParam();
    Node* lower = child(0);
    Node* upper = child(1);
    onNode(lower, "lower", true);
    onNode(upper, "upper", c.upperClaims, c.upperSwallows);
    tap();
    // Built in the order of a tap: first the began calls from top to bottom, then the ended calls
    // of those that claimed. Claiming without swallowing gives upper:began, lower:began,
    // upper:ended, lower:ended; claiming and swallowing gives upper:began, upper:ended.
    Calls expected{"upper:began"};
    if (c.lowerReached) {
        expected.push_back("lower:began");
    }
    if (c.upperClaims) {
        expected.push_back("upper:ended");
    }
    if (c.lowerReached) {
        expected.push_back("lower:ended");
    }
    EXPECT_EQ(calls, expected);
}

// All four combinations of the two switches; only the first stops the touch, as swallowing without
// a claim has no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwallowTest,
    ::testing::Values(SwallowCase{"ClaimsAndSwallows", true, true, false},
                      SwallowCase{"ClaimsWithoutSwallowing", true, false, true},
                      SwallowCase{"SwallowsButDoesNotClaim", false, true, true},
                      SwallowCase{"NeitherClaimsNorSwallows", false, false, true}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

TEST_F(EventDispatcherTest, MovesAndEndsGoOnlyToClaimers) {
    Node* node = child(0);
    onNode(node, "claimer", true);
    // Comes before the node listener at -1, yet hears nothing after "began" because it returned
    // false.
    dispatcher->addEventListenerWithFixedPriority(touchListener("passer", false), -1);
    dispatcher->dispatchTouchBegan(4, Vec2(1.0f, 1.0f));
    dispatcher->dispatchTouchMoved(4, Vec2(2.0f, 2.0f));
    dispatcher->dispatchTouchCancelled(4, Vec2(2.0f, 2.0f));
    EXPECT_EQ(calls,
              (Calls{"passer:began", "claimer:began", "claimer:moved", "claimer:cancelled"}));
}

TEST_F(EventDispatcherTest, ClaimsAreKeptPerFinger) {
    int began = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // The counter is 0 for finger 1, which is claimed, and 1 for finger 2, which is not; so the
    // later move of finger 2 goes nowhere though the same listener follows finger 1.
    listener->onTouchBegan = [&began](Touch*, Event*) { return began++ == 0; };  // claims first
    Calls& record = calls;
    listener->onTouchMoved = [&record](Touch* touch, Event*) {
        record.push_back("moved " + std::to_string(touch->getId()));
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, child(0));
    dispatcher->dispatchTouchBegan(1, Vec2());
    dispatcher->dispatchTouchBegan(2, Vec2());
    dispatcher->dispatchTouchMoved(2, Vec2(1.0f, 0.0f));
    dispatcher->dispatchTouchMoved(1, Vec2(1.0f, 0.0f));
    dispatcher->dispatchTouchMoved(9, Vec2(1.0f, 0.0f));  // unknown finger: ignored
    EXPECT_EQ(calls, (Calls{"moved 1"}));
}

TEST_F(EventDispatcherTest, TouchCarriesStartPreviousAndCurrentLocation) {
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [&seen](Touch* touch, Event*) {
        seen = {touch->getStartLocation(), touch->getPreviousLocation(), touch->getLocation(),
                touch->getDelta()};
    };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    dispatcher->dispatchTouchBegan(0, Vec2(10.0f, 10.0f));
    dispatcher->dispatchTouchMoved(0, Vec2(15.0f, 12.0f));
    dispatcher->dispatchTouchEnded(0, Vec2(18.0f, 16.0f));
    // The delta runs from the previous place, not the start: (18, 16) - (15, 12) = (3, 4).
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(10.0f, 10.0f), Vec2(15.0f, 12.0f), Vec2(18.0f, 16.0f),
                                       Vec2(3.0f, 4.0f)}));
}

TEST_F(EventDispatcherTest, CurrentTargetIsTheListenersNode) {
    Node* node = child(0);
    Node* seen = nullptr;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&seen](Touch*, Event* event) {
        seen = event->getCurrentTarget();
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(seen, node);
}

TEST_F(EventDispatcherTest, ListenersOfNodesOffTheRunningSceneAreSkipped) {
    RefPtr<Node> detached = Node::create();
    RefPtr<Scene> otherScene = Scene::create();
    Node* inOther = Node::create();
    otherScene->addChild(inOther);
    otherScene->onEnter();  // running, but not the director's running scene
    Node* removed = child(0);
    onNode(detached.get(), "detached", false);
    onNode(inOther, "other scene", false);
    onNode(removed, "removed", false);
    onNode(child(0), "on scene", false);
    // Holds the node past its removal, so that its silence comes from being off the scene and not
    // from its destruction.
    RefPtr<Node> keep(removed);
    removed->removeFromParent(true);
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(calls, (Calls{"on scene:began"}));
    // Pairs the `onEnter` above, as the director never ran this scene and won't exit it.
    otherScene->onExit();
}

TEST_F(EventDispatcherTest, PausedAndDisabledListenersAreSkipped) {
    Node* parent = child(0);
    Node* kid = child(0, parent);
    onNode(parent, "parent", false);
    onNode(kid, "kid", false);
    auto* disabled = onNode(child(-1), "disabled", false);
    disabled->setEnabled(false);
    // Pauses parent and kid together; the later resume takes in the parent alone, so the kid stays
    // silent.
    dispatcher->pauseEventListenersForTarget(parent, true);
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_TRUE(calls.empty());
    dispatcher->resumeEventListenersForTarget(parent, false);
    dispatcher->dispatchTouchBegan(1, Vec2());
    EXPECT_EQ(calls, (Calls{"parent:began"}));
}

TEST_F(EventDispatcherTest, RemoveForTargetDropsItsListeners) {
    Node* parent = child(0);
    Node* kid = child(0, parent);
    auto* listener = onNode(parent, "parent", false);
    onNode(kid, "kid", false);
    onNode(child(-1), "other", false);
    dispatcher->removeEventListenersForTarget(parent, true);
    // The listener can still be read after its removal because the autorelease pool holds it.
    EXPECT_FALSE(listener->isRegistered());
    // The one left belongs to the sibling, which is not under `parent`.
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(calls, (Calls{"other:began"}));
}

TEST_F(EventDispatcherTest, RemovalDuringDispatchSkipsTheRemovedListeners) {
    EventListenerTouchOneByOne* lower = onNode(child(0), "lower", false);
    auto* upper = EventListenerTouchOneByOne::create();
    upper->onTouchBegan = [this, lower](Touch*, Event*) {
        calls.push_back("upper:began");
        // The lower listener was already due for this touch, being next in order; the dispatcher
        // must look again before each call.
        dispatcher->removeEventListener(lower);
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(upper, child(1));
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(calls, (Calls{"upper:began"}));
}

TEST_F(EventDispatcherTest, ListenerMayRemoveItselfOrEverything) {
    for (bool everything : {false, true}) {
        calls.clear();
        // Clears what the first round left behind, the "node" listener among it.
        dispatcher->removeAllEventListeners();
        auto* self = EventListenerTouchOneByOne::create();
        // Removal happens inside the listener's own callback while only the dispatcher holds it,
        // so the callback has to stay alive until it returns.
        self->onTouchBegan = [this, self, everything](Touch*, Event*) {
            calls.push_back("self:began");
            if (everything) {
                dispatcher->removeAllEventListeners();
            } else {
                dispatcher->removeEventListener(self);
            }
            return true;  // the claim of an unregistered listener is not kept
        };
        dispatcher->addEventListenerWithFixedPriority(self, -1);
        onNode(child(0), "node", false);
        AutoreleasePool::getInstance()->clear();  // only the dispatcher holds the listeners now
        tap();
        tap();
        // After removing itself, the listener misses the second tap, while "node" hears both; that
        // one claims nothing, so no ended call follows. After removing everything, "node" isn't
        // reached even in the first tap.
        const Calls expected =
            everything ? Calls{"self:began"} : Calls{"self:began", "node:began", "node:began"};
        EXPECT_EQ(calls, expected) << (everything ? "remove all" : "remove itself");
    }
}

TEST_F(EventDispatcherTest, ListenersAddedDuringDispatchWaitForTheNextEvent) {
    auto* adder = EventListenerTouchOneByOne::create();
    bool added = false;
    adder->onTouchBegan = [this, &added](Touch*, Event*) {
        calls.push_back("adder:began");
        // Guards against adding the pair again on the second touch.
        if (!added) {
            added = true;
            dispatcher->addEventListenerWithFixedPriority(touchListener("late", false), 5);
            onNode(child(-1), "late node", false);
        }
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(adder, 1);
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(calls, (Calls{"adder:began"}));
    calls.clear();
    dispatcher->dispatchTouchBegan(1, Vec2());
    // Second touch: the node listener comes first, then priorities 1 and 5.
    EXPECT_EQ(calls, (Calls{"late node:began", "adder:began", "late:began"}));
}

TEST_F(EventDispatcherTest, ListenerReAddedDuringDispatchWaitsForTheNextEvent) {
    EventListenerTouchOneByOne* lower = onNode(child(0), "lower", false);
    // Removal makes the dispatcher let go of the listener; this reference keeps it valid for
    // adding it again.
    RefPtr<EventListenerTouchOneByOne> keep(lower);
    auto* upper = EventListenerTouchOneByOne::create();
    bool moved = false;
    upper->onTouchBegan = [this, lower, &moved](Touch*, Event*) {
        calls.push_back("upper:began");
        if (!moved) {
            moved = true;
            dispatcher->removeEventListener(lower);
            // Priority 1 lies after the node listeners, so the running dispatch could still come
            // to it; being added anew, it has to wait.
            dispatcher->addEventListenerWithFixedPriority(lower, 1);
        }
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(upper, child(1));
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(calls, (Calls{"upper:began"}));
    dispatcher->dispatchTouchBegan(1, Vec2());
    // `calls` was not cleared, so the first entry is from the first touch.
    EXPECT_EQ(calls, (Calls{"upper:began", "upper:began", "lower:began"}));
}

TEST_F(EventDispatcherTest, CustomEventsReachListenersOfTheirNameWithTheData) {
    int payload = 42;
    void* received = nullptr;
    std::string name;
    int others = 0;
    auto* listener =
        dispatcher->addCustomEventListener("notif_ss_updated", [&](EventCustom* event) {
            received = event->getUserData();
            name = event->getEventName();
        });
    ASSERT_NE(listener, nullptr);
    dispatcher->addCustomEventListener("spc_sound", [&others](EventCustom*) { ++others; });
    dispatcher->dispatchCustomEvent("notif_ss_updated", &payload);
    // The pointer arrives as it was passed, so only its address is compared.
    EXPECT_EQ(received, &payload);
    EXPECT_EQ(name, "notif_ss_updated");
    EXPECT_EQ(others, 0);
    dispatcher->dispatchCustomEvent("nobody listens");
    dispatcher->removeCustomEventListeners("notif_ss_updated");
    // Set back to null so that a call after the removal would show.
    received = nullptr;
    dispatcher->dispatchCustomEvent("notif_ss_updated", &payload);
    EXPECT_EQ(received, nullptr);
    // Removal by name touches only that name: this listener is still there and counts its first
    // event.
    dispatcher->dispatchCustomEvent("spc_sound");
    EXPECT_EQ(others, 1);
}

TEST_F(EventDispatcherTest, CustomListenerMayRemoveItselfWhileCalled) {
    int calls_ = 0;
    // Declared before the callback, which captures it by reference and so sees the value assigned
    // after the listener is made.
    EventListenerCustom* listener = nullptr;
    listener = dispatcher->addCustomEventListener("once", [&](EventCustom*) {
        ++calls_;
        dispatcher->removeEventListener(listener);
    });
    // Leaves the dispatcher as the only holder, so the removal inside the callback drops the last
    // reference.
    AutoreleasePool::getInstance()->clear();
    dispatcher->dispatchCustomEvent("once");
    dispatcher->dispatchCustomEvent("once");
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, KeyPressAndReleaseReachTheirCallbacks) {
    std::vector<std::pair<std::string, KeyCode>> keys;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&keys](KeyCode code, Event*) { keys.emplace_back("up", code); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, child(0));
    auto* both = EventListenerKeyboard::create();
    both->onKeyPressed = [&keys](KeyCode code, Event*) { keys.emplace_back("down", code); };
    both->onKeyReleased = [&keys](KeyCode code, Event* event) {
        keys.emplace_back("up first", code);
        // Stopping the event here, at priority -1, keeps it from the node listener; hence Escape
        // has no "up" entry.
        if (code == KeyCode::KEY_ESCAPE) {
            event->stopPropagation();
        }
    };
    dispatcher->addEventListenerWithFixedPriority(both, -1);
    dispatcher->dispatchKeyPressed(KeyCode::KEY_BACK);
    dispatcher->dispatchKeyReleased(KeyCode::KEY_BACK);
    dispatcher->dispatchKeyReleased(KeyCode::KEY_ESCAPE);
    const std::vector<std::pair<std::string, KeyCode>> expected = {
        {"down", KeyCode::KEY_BACK},
        {"up first", KeyCode::KEY_BACK},
        {"up", KeyCode::KEY_BACK},
        {"up first", KeyCode::KEY_ESCAPE},
    };
    EXPECT_EQ(keys, expected);
}

TEST_F(EventDispatcherTest, WheelTurnsReachMouseListenersInOrderWithTheirPlaceAndNotches) {
    // Makes a listener that writes name:scrollX,scrollY@x, with the numbers cut to whole ones: a
    // turn of -2 at (40, 5) gives "first:0,-2@40".
    auto record = [this](const std::string& name, bool stop) {
        auto* listener = EventListenerMouse::create();
        listener->onMouseScroll = [this, name, stop](EventMouse* event) {
            calls.push_back(name + ":" + std::to_string(static_cast<int>(event->getScrollX())) +
                            "," + std::to_string(static_cast<int>(event->getScrollY())) + "@" +
                            std::to_string(static_cast<int>(event->getLocation().x)));
            if (stop) {
                event->stopPropagation();
            }
        };
        return listener;
    };
    Node* lower = child(0);
    Node* upper = child(1);
    dispatcher->addEventListenerWithSceneGraphPriority(record("lower", false), lower);
    dispatcher->addEventListenerWithSceneGraphPriority(record("upper", false), upper);
    dispatcher->addEventListenerWithFixedPriority(record("after", false), 1);
    auto* first = record("first", false);
    dispatcher->addEventListenerWithFixedPriority(first, -1);
    // Keys and touches never reach mouse listeners, nor mouse turns the others.
    onNode(child(2), "touch");
    dispatcher->dispatchKeyReleased(KeyCode::KEY_BACK);
    dispatcher->dispatchMouseScroll(Vec2(40.0f, 5.0f), 0.0f, -2.0f);
    EXPECT_EQ(calls, (Calls{"first:0,-2@40", "upper:0,-2@40", "lower:0,-2@40", "after:0,-2@40"}));

    calls.clear();
    // At priority -1 it would be called before the stopper and appear in the list.
    dispatcher->removeEventListener(first);
    // Its z of 3 puts it above every other node, so upper, lower and the one at priority 1 never
    // see the turn.
    dispatcher->addEventListenerWithSceneGraphPriority(record("stopper", true), child(3));
    dispatcher->dispatchMouseScroll(Vec2(7.0f, 0.0f), 1.0f, 0.0f);
    EXPECT_EQ(calls, (Calls{"stopper:1,0@7"}));

    calls.clear();
    dispatcher->setInputEnabled(false);
    dispatcher->dispatchMouseScroll(Vec2(), 0.0f, 1.0f);
    dispatcher->setInputEnabled(true);
    EXPECT_TRUE(calls.empty()) << "held input holds the wheel too";
    dispatcher->removeEventListenersForType(EventListener::Type::MOUSE);
    dispatcher->dispatchMouseScroll(Vec2(), 0.0f, 1.0f);
    EXPECT_TRUE(calls.empty());
    // The touch listener on the node with z 2 is the one left; removal by type spares it.
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
}

TEST_F(EventDispatcherTest, DisabledDispatcherDeliversNothing) {
    onNode(child(0), "node");
    // With the switch on, the tap would record "node:began" and "node:ended".
    dispatcher->setEnabled(false);
    tap();
    dispatcher->dispatchCustomEvent("x");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest,
       HeldInputCancelsTouchesInProgressAndDropsTapsAndKeysButNotCustomEvents) {
    onNode(child(0), "node");
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode, Event*) { calls.push_back("key:pressed"); };
    keys->onKeyReleased = [this](KeyCode, Event*) { calls.push_back("key:released"); };
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    dispatcher->addCustomEventListener("notif_ss_updated",
                                       [this](EventCustom*) { calls.push_back("custom"); });

    dispatcher->dispatchTouchBegan(0, Vec2(0.0f, 0.0f));
    // The cancel call comes from this line itself, with no further event needed: finger 0 was
    // claimed and is still down.
    dispatcher->setInputEnabled(false);
    EXPECT_TRUE(dispatcher->isEnabled()) << "the dispatcher as a whole still delivers";
    EXPECT_EQ(calls, (Calls{"node:began", "node:cancelled"}));
    calls.clear();

    dispatcher->dispatchTouchEnded(0, Vec2(0.0f, 0.0f));  // the cancelled finger lifts
    tap();
    dispatcher->dispatchKeyPressed(KeyCode::KEY_BACK);
    dispatcher->dispatchKeyReleased(KeyCode::KEY_BACK);
    dispatcher->dispatchCustomEvent("notif_ss_updated");
    dispatcher->setInputEnabled(false);  // holding twice cancels nothing more
    EXPECT_EQ(calls, (Calls{"custom"}));
    calls.clear();

    // Input held back is lost, not stored: after this only the new tap and key arrive.
    dispatcher->setInputEnabled(true);
    tap();
    dispatcher->dispatchKeyReleased(KeyCode::KEY_BACK);
    EXPECT_EQ(calls, (Calls{"node:began", "node:ended", "key:released"}));
}

TEST_F(EventDispatcherTest, ClonedListenerKeepsCallbacksButNoRegistration) {
    auto* original = onNode(child(0), "node", true, true);
    EventListenerTouchOneByOne* copy = original->clone();
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isSwallowTouches());
    // The original would otherwise win: a node listener comes before priority 1, and it claims and
    // swallows the touch.
    dispatcher->removeEventListener(original);
    dispatcher->addEventListenerWithFixedPriority(copy, 1);
    tap();
    EXPECT_EQ(calls, (Calls{"node:began", "node:ended"}));
}

// Collects log lines for the tests of bad input.
std::vector<std::string>* gLines = nullptr;

TEST_F(EventDispatcherTest, BadRegistrationsAreRejectedWithALogLine) {
    std::vector<std::string> lines;
    gLines = &lines;
    // The sink captures nothing and reaches the local list through `gLines`; both are reset before
    // the list goes out of scope.
    setLogSink([](const char* line) { gLines->push_back(line); });
    auto* listener = touchListener("twice", false);
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    dispatcher->addEventListenerWithFixedPriority(listener, 2);               // already registered
    dispatcher->addEventListenerWithFixedPriority(touchListener("zero"), 0);  // reserved
    dispatcher->addEventListenerWithFixedPriority(nullptr, 1);
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener("no node"), nullptr);
    dispatcher->addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 1);
    EXPECT_EQ(dispatcher->addCustomEventListener("x", nullptr), nullptr);
    setLogSink(nullptr);
    gLines = nullptr;
    // One line for each bad call: second registration, priority 0, no listener, no node, no
    // callbacks, and an empty custom callback. Only the first registration counts, with its
    // priority of 1.
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    EXPECT_EQ(listener->getFixedPriority(), 1);
    dispatcher->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(calls, (Calls{"twice:began"}));
}

TEST_F(EventDispatcherTest, DestroyedNodeTakesItsListenersAlong) {
    // Held by the test, so that its state can be read after the node is gone.
    RefPtr<EventListenerTouchOneByOne> listener = touchListener("gone");
    Node* node = child(0);
    dispatcher->addEventListenerWithSceneGraphPriority(listener.get(), node);
    node->removeFromParent(true);
    AutoreleasePool::getInstance()->clear();  // deletes the node
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(listener->getAssociatedNode(), nullptr);
    EXPECT_EQ(listener->getReferenceCount(), 1u) << "the dispatcher let go of it";
    tap();
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, RemovalFromAnotherDispatcherLeavesTheListenerAlone) {
    RefPtr<EventDispatcher> other = adoptRef(new EventDispatcher());
    int calls_ = 0;
    EventListenerCustom* listener =
        other->addCustomEventListener("ping", [&calls_](EventCustom*) { ++calls_; });
    // The listener is registered with `other`, so this dispatcher has nothing to remove and must
    // leave its state as it is.
    dispatcher->removeEventListener(listener);
    other->dispatchCustomEvent("ping");
    EXPECT_TRUE(listener->isRegistered());
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, DispatcherReleasesItsListenersWhenDestroyed) {
    RefPtr<EventDispatcher> own = adoptRef(new EventDispatcher());
    RefPtr<EventListenerTouchOneByOne> listener = touchListener("held");
    own->addEventListenerWithFixedPriority(listener.get(), 1);
    // Leaves a claimed finger down, so the dispatcher is later destroyed with a touch in progress.
    own->dispatchTouchBegan(0, Vec2());
    AutoreleasePool::getInstance()->clear();
    // One reference is the test's, one the dispatcher's; the claim adds none.
    EXPECT_EQ(listener->getReferenceCount(), 2u);
    own.reset();
    EXPECT_EQ(listener->getReferenceCount(), 1u);
    EXPECT_FALSE(listener->isRegistered());
}

}  // namespace
