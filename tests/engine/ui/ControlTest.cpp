/*
 * Checks how a control turns touches into control events and when it lets a touch pass. The
 * fixture registers one handler for all events, which appends a short name to `events`, and a
 * listener on the scene which appends "below" when a touch gets past the control. Tests send a
 * touch with `touch` and compare the recorded names in order. Because both write to the same list,
 * a missing "below" also proves that the control swallowed the touch. Tests that send several
 * touches clear the list between them.
 */
#include "engine/ui/Control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Scene.h"
#include "engine/support/EngineFixture.h"

namespace {

using namespace engine;
using Event_ = Control::EventType;

// Has to list the same events as `eventName`: one left out here would never be recorded, and one
// left out there would be recorded as "?".
constexpr Event_ kAllEvents = Event_::TOUCH_DOWN | Event_::DRAG_INSIDE | Event_::DRAG_OUTSIDE |
                              Event_::DRAG_ENTER | Event_::DRAG_EXIT | Event_::TOUCH_UP_INSIDE |
                              Event_::TOUCH_UP_OUTSIDE | Event_::TOUCH_CANCEL |
                              Event_::VALUE_CHANGED;

// Expects a single flag; a combination of flags matches no case and gives "?".
const char* eventName(Event_ event) {
    switch (event) {
        case Event_::TOUCH_DOWN:
            return "down";
        case Event_::DRAG_INSIDE:
            return "dragInside";
        case Event_::DRAG_OUTSIDE:
            return "dragOutside";
        case Event_::DRAG_ENTER:
            return "enter";
        case Event_::DRAG_EXIT:
            return "exit";
        case Event_::TOUCH_UP_INSIDE:
            return "upInside";
        case Event_::TOUCH_UP_OUTSIDE:
            return "upOutside";
        case Event_::TOUCH_CANCEL:
            return "cancel";
        case Event_::VALUE_CHANGED:
            return "changed";
    }
    return "?";
}

// A 100 x 50 control centred at (200, 100) on a running scene, above a listener that records
// the touches that reach it, and a record of every control event.
class ControlTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        parent = Node::create();
        scene->addChild(parent);
        control = Control::create();
        control->setContentSize(Size(100.0f, 50.0f));
        control->setPosition(Vec2(200.0f, 100.0f));
        parent->addChild(control);
        // Registered before any handler a test adds. Tests rely on this when a later handler
        // disables the control or removes another handler during the same send.
        control->addTargetWithActionForControlEvents(
            parent,
            [this](Ref* sender, Event_ event) {
                EXPECT_EQ(sender, control);
                events.push_back(eventName(event));
            },
            kAllEvents);

        // Tied to the scene, an ancestor of the control, so the control is offered the touch first
        // and this listener gets what it does not claim.
        below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, Event*) {
            events.push_back("below");
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(below, scene);
        director()->runWithScene(scene);
        director()->step(0.0f);
    }

    // The first point begins the touch, the last ends or cancels it, and those between are moves.
    // Three points thus give one move, two give none. The path must not be empty, since `front`
    // and `back` are read unconditionally.
    void touch(const std::vector<Vec2>& path, bool cancel = false) {
        EventDispatcher* dispatcher = director()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(0, path.front());
        for (std::size_t i = 1; i + 1 < path.size(); ++i) {
            dispatcher->dispatchTouchMoved(0, path[i]);
        }
        if (cancel) {
            dispatcher->dispatchTouchCancelled(0, path.back());
        } else {
            dispatcher->dispatchTouchEnded(0, path.back());
        }
    }

    // Plain pointers that own nothing: the running scene holds `parent`, which holds `control`.
    // They are linked up before the first frame drains the autorelease pool.
    Scene* scene = nullptr;
    Node* parent = nullptr;
    Control* control = nullptr;
    EventListenerTouchOneByOne* below = nullptr;
    std::vector<std::string> events;
};

// The control covers 150..250 x 75..125, so the first two points lie within it and the third is
// well to its right.
const Vec2 kInside(200.0f, 100.0f);
const Vec2 kInside2(240.0f, 110.0f);
const Vec2 kOutside(400.0f, 100.0f);

TEST_F(ControlTest, TouchPathsGiveTheirEvents) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        bool cancel;
        std::vector<std::string> expected;
    };
    // Crossing the edge replaces the drag event of that move. In "drag out and release" the first
    // move outside gives "exit", the second "dragOutside", and the end "upOutside". A touch that
    // begins outside stays unclaimed, even if it ends on the control.
    const std::vector<Case> cases = {
        {"tap", {kInside, kInside}, false, {"down", "upInside"}},
        {"drag inside", {kInside, kInside2, kInside}, false, {"down", "dragInside", "upInside"}},
        {"drag out and release",
         {kInside, kOutside, kOutside, kOutside},
         false,
         {"down", "exit", "dragOutside", "upOutside"}},
        {"drag out and back",
         {kInside, kOutside, kInside2, kInside2},
         false,
         {"down", "exit", "enter", "upInside"}},
        {"cancelled", {kInside, kInside2}, true, {"down", "cancel"}},
        {"begins outside", {kOutside, kInside}, false, {"below"}},
    };
    for (const Case& c : cases) {
        events.clear();
        touch(c.path, c.cancel);
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_FALSE(control->isHighlighted()) << c.name;
    }
}

TEST_F(ControlTest, HighlightFollowsTheTouch) {
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(0, kInside);
    EXPECT_TRUE(control->isHighlighted());
    EXPECT_EQ(control->getState(), Control::State::HIGHLIGHTED);
    dispatcher->dispatchTouchMoved(0, kOutside);
    EXPECT_FALSE(control->isHighlighted());
    dispatcher->dispatchTouchMoved(0, kInside);
    EXPECT_TRUE(control->isHighlighted());
    dispatcher->dispatchTouchEnded(0, kInside);
    EXPECT_EQ(control->getState(), Control::State::NORMAL);
    // From here the states overlap: the control stays selected while it is disabled, and DISABLED
    // takes precedence.
    control->setSelected(true);
    EXPECT_EQ(control->getState(), Control::State::SELECTED);
    control->setEnabled(false);
    EXPECT_EQ(control->getState(), Control::State::DISABLED);
}

TEST_F(ControlTest, DisabledOrHiddenControlsLeaveTouchesToOthers) {
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void()> undo;
    };
    const std::vector<Case> cases = {
        {"disabled", [this] { control->setEnabled(false); }, [this] { control->setEnabled(true); }},
        {"hidden", [this] { control->setVisible(false); }, [this] { control->setVisible(true); }},
        {"hidden parent", [this] { parent->setVisible(false); },
         [this] { parent->setVisible(true); }},
    };
    for (const Case& c : cases) {
        c.set();
        events.clear();
        touch({kInside, kInside});
        EXPECT_EQ(events, std::vector<std::string>{"below"}) << c.name;
        // Restores the control so that the next case fails or passes for its own reason alone.
        c.undo();
    }
    events.clear();
    touch({kInside, kInside});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}))
        << "claimed and swallowed again";
}

TEST_F(ControlTest, DisabledDuringATouchSendsNothingMore) {
    // Runs after the fixture's handler, so "down" is already recorded when the control is
    // disabled. The move and the end that follow must then add nothing.
    control->addTargetWithActionForControlEvents(
        nullptr, [this](Ref*, Event_) { control->setEnabled(false); }, Event_::TOUCH_DOWN);
    touch({kInside, kInside2, kInside});
    EXPECT_EQ(events, std::vector<std::string>{"down"});
    EXPECT_FALSE(control->isHighlighted());
}

TEST_F(ControlTest, HitTestUsesTheControlsOwnSpace) {
    control->setRotation(90.0f);  // now 50 wide and 100 high around (200, 100)
    events.clear();
    // This point is 40 above the centre: outside the unrotated half height of 25, inside the
    // rotated one of 50. The next point, 40 to the right, is the reverse: inside the old half
    // width of 50, outside the new one of 25. A test against the unrotated box would get both
    // wrong.
    touch({Vec2(200.0f, 140.0f), Vec2(200.0f, 140.0f)});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
    events.clear();
    touch({Vec2(240.0f, 100.0f), Vec2(240.0f, 100.0f)});
    EXPECT_EQ(events, std::vector<std::string>{"below"});
}

TEST_F(ControlTest, HandlersAreRemovedPerTargetAndEvent) {
    int other = 0;
    int keep = 0;
    Ref* otherTarget = scene;
    control->addTargetWithActionForControlEvents(
        otherTarget, [&other](Ref*, Event_) { ++other; },
        Event_::TOUCH_DOWN | Event_::TOUCH_UP_INSIDE);
    control->addTargetWithActionForControlEvents(
        nullptr, [&keep](Ref*, Event_) { ++keep; }, Event_::TOUCH_UP_INSIDE);

    control->removeTargetWithActionForControlEvents(otherTarget, Event_::TOUCH_DOWN);
    // Removal by target leaves the handler added with a null target in place, as `keep` shows
    // below.
    control->removeTargetWithActionForControlEvents(parent, kAllEvents);
    events.clear();
    touch({kInside, kInside});
    EXPECT_TRUE(events.empty()) << "this fixture's handler was removed";
    EXPECT_EQ(other, 1) << "only its touch-up-inside handler is left";
    EXPECT_EQ(keep, 1);

    // In a removal null matches any target, so `other`, registered for the scene, goes too. Both
    // counts stay at 1 through the second touch.
    control->removeTargetWithActionForControlEvents(nullptr, kAllEvents);
    touch({kInside, kInside});
    EXPECT_EQ(other + keep, 2) << "a null target removes every handler";
}

TEST_F(ControlTest, AHandlerRemovedDuringASendIsNotCalled) {
    int later = 0;
    Ref* laterTarget = scene;
    // Placed between the fixture's handler and the one it removes. The send has already begun when
    // the removal happens, so the sender must notice handlers that vanish on the way.
    control->addTargetWithActionForControlEvents(
        nullptr,
        [this, laterTarget](Ref*, Event_) {
            control->removeTargetWithActionForControlEvents(laterTarget, kAllEvents);
        },
        Event_::VALUE_CHANGED);
    control->addTargetWithActionForControlEvents(
        laterTarget, [&later](Ref*, Event_) { ++later; }, Event_::VALUE_CHANGED);
    control->sendActionsForControlEvents(Event_::VALUE_CHANGED);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(events, std::vector<std::string>{"changed"});
}

TEST_F(ControlTest, SeveralEventsAreSentInBitOrder) {
    // The flags are written in the opposite order to the one expected, since a combined value
    // keeps no trace of how it was written.
    control->sendActionsForControlEvents(Event_::VALUE_CHANGED | Event_::TOUCH_DOWN);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "changed"}));
}

TEST_F(ControlTest, AControlOffTheStageStopsListening) {
    // Leaving the parent gives up its reference, so this one keeps the control alive until the
    // parent holds it again; only then is it released.
    control->retain();
    control->removeFromParent();
    events.clear();
    touch({kInside, kInside});
    EXPECT_EQ(events, std::vector<std::string>{"below"});
    parent->addChild(control);
    control->release();
    events.clear();
    touch({kInside, kInside});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
}

}  // namespace
