/*
 * Tests the two answers that let a main loop rest: how long until the next timer is due, and
 * whether anything changes on every frame. Each entry of the case table schedules work on a fresh
 * scheduler, steps its clock and states both answers; the test at the end checks which kinds of
 * work raise the redraw flag during update(). Timers with an interval count towards the waiting
 * time, while update callbacks and timers with interval 0 count as animating.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/RedrawFlag.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/support/EngineFixture.h"

namespace {

using engine::RedrawFlag;
using engine::Scheduler;
using enginetest::Probe;

// Infinity stands for no timer to wait for, so it still compares correctly as a waiting time.
constexpr double kNever = std::numeric_limits<double>::infinity();

// What the scheduler is given, how far its clock then runs, and what it must say about the
// next timer and about animating.
struct IdleCase {
    const char* name;
    std::function<void(Scheduler&, Probe*)> schedule;
    std::vector<float> steps;
    // In real seconds from now, after the steps and with the time scale taken into account.
    double untilTimer;
    bool animating;
};

// A scheduler of its own with a probe target.
class SchedulerIdleTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scheduler = engine::adoptRef(new Scheduler());
        target = engine::adoptRef(new Probe());
    }
    // Everything is unscheduled while the target still exists, so no entry outlives the probe it
    // refers to.
    void TearDown() override {
        scheduler->unscheduleAll();
        scheduler.reset();
        target.reset();
        EngineTest::TearDown();
    }

    engine::RefPtr<Scheduler> scheduler;
    engine::RefPtr<Probe> target;
};

class SchedulerIdleCaseTest : public SchedulerIdleTest,
                              public ::testing::WithParamInterface<IdleCase> {};

const auto kTick = [](float) {};

TEST_P(SchedulerIdleCaseTest, TellsWhenTheNextTimerIsDueAndWhetherAnythingAnimates) {
    const IdleCase& c = GetParam();
    c.schedule(*scheduler, target.get());
    for (float dt : c.steps) {
        scheduler->update(dt);
    }
    // Infinity minus infinity is NaN, so the two cannot be compared by a difference and need plain
    // equality.
    if (c.untilTimer == kNever) {
        EXPECT_EQ(scheduler->getTimeUntilNextTimer(), kNever);
    } else {
        EXPECT_NEAR(scheduler->getTimeUntilNextTimer(), c.untilTimer, 1e-5);
    }
    EXPECT_EQ(scheduler->hasAnimatingUpdates(), c.animating);
}

// In the repeating cases the time left is the interval less what has run: 0.5 - 0.2 = 0.3. After
// steps of 0.3 and 0.3 the tick at 0.5 has passed and the extra 0.1 counts towards the next,
// leaving 0.4. A delay replaces the interval for the first tick: 0.25 - 0.1 = 0.15.
const IdleCase kIdleCases[] = {
    {"Nothing", [](Scheduler&, Probe*) {}, {}, kNever, false},
    {"RepeatingTimer",
     [](Scheduler& s, Probe* t) { s.schedule(kTick, t, 0.5f, false, "clock"); },
     {0.2f},
     0.3,
     false},
    {"RepeatingTimerAfterATick",
     [](Scheduler& s, Probe* t) { s.schedule(kTick, t, 0.5f, false, "clock"); },
     {0.3f, 0.3f},
     0.4,
     false},
    {"FirstTickAfterItsDelay",
     [](Scheduler& s, Probe* t) { s.schedule(kTick, t, 1.0f, 3, 0.25f, false, "later"); },
     {0.1f},
     0.15,
     false},
    {"SoonestOfSeveral",
     [](Scheduler& s, Probe* t) {
         // The smaller of 1.0 and 0.7 wins, whatever the order of scheduling.
         s.schedule(kTick, t, 1.0f, false, "slow");
         s.scheduleOnce(kTick, t, 0.7f, "once");
     },
     {},
     0.7,
     false},
    {"OneShotThatFired",
     [](Scheduler& s, Probe* t) { s.scheduleOnce(kTick, t, 0.1f, "once"); },
     {0.2f},
     kNever,
     false},
    {"Unscheduled",
     [](Scheduler& s, Probe* t) {
         s.schedule(kTick, t, 0.5f, false, "clock");
         s.unschedule("clock", t);
     },
     {},
     kNever,
     false},
    {"PausedTarget",
     [](Scheduler& s, Probe* t) {
         // The target gets both a timer and an update, so the case shows that a pause takes each
         // of them out of the answers.
         s.schedule(kTick, t, 0.5f, false, "clock");
         s.scheduleUpdate(kTick, t, Scheduler::PRIORITY_NORMAL, false);
         s.pauseTarget(t);
     },
     {},
     kNever,
     false},
    {"DoubleSpeed",
     [](Scheduler& s, Probe* t) {
         // At double speed the interval of 0.5 passes in 0.25 real seconds.
         s.schedule(kTick, t, 0.5f, false, "clock");
         s.setTimeScale(2.0f);
     },
     {},
     0.25,
     false},
    {"Frozen",
     [](Scheduler& s, Probe* t) {
         // With the clock standing still no wait is long enough, so the answer is never and not
         // some large number.
         s.schedule(kTick, t, 0.5f, false, "clock");
         s.setTimeScale(0.0f);
     },
     {},
     kNever,
     false},
    {"EveryFrameTimer",
     [](Scheduler& s, Probe* t) { s.schedule(kTick, t, 0.0f, false, "frames"); },
     {},
     0.0,
     true},
    {"EveryFrameTimerStillInItsDelay",
     [](Scheduler& s, Probe* t) {
         // Until its delay is over, a timer with interval 0 is an ordinary wait: 0.5 - 0.1 = 0.4,
         // and nothing animates yet.
         s.schedule(kTick, t, 0.0f, Scheduler::REPEAT_FOREVER, 0.5f, false, "frames");
     },
     {0.1f},
     0.4,
     false},
    {"EveryFrameTimerPastItsDelay",
     [](Scheduler& s, Probe* t) {
         // One step of 0.5 uses up the whole delay; from here the timer is due on every frame.
         s.schedule(kTick, t, 0.0f, Scheduler::REPEAT_FOREVER, 0.5f, false, "frames");
     },
     {0.5f},
     0.0,
     true},
    {"Update",
     [](Scheduler& s, Probe* t) { s.scheduleUpdate(kTick, t, Scheduler::PRIORITY_NORMAL, false); },
     {},
     kNever,
     true},
    {"UpdateThatWatchesOnly",
     [](Scheduler& s, Probe* t) {
         s.scheduleUpdate(kTick, t, Scheduler::PRIORITY_NORMAL, false);
         s.setUpdateAnimates(t, false);
     },
     {},
     kNever,
     false},
    {"UpdateScheduledAgain",
     [](Scheduler& s, Probe* t) {
         // Scheduling again has to undo the setting: the new update counts as animating until it
         // is told otherwise.
         s.scheduleUpdate(kTick, t, Scheduler::PRIORITY_NORMAL, false);
         s.setUpdateAnimates(t, false);
         s.scheduleUpdate(kTick, t, Scheduler::PRIORITY_NORMAL, false);
     },
     {},
     kNever,
     true},
    {"UpdateScheduledFromAnUpdate",
     [](Scheduler& s, Probe* t) {
         // The callback removes its own entry and adds a new one for the same target while
         // update() is running. The replacement must not inherit the `false` set on the old entry.
         s.scheduleUpdate(
             [&s, t](float) {
                 s.unscheduleUpdate(t);
                 s.scheduleUpdate(kTick, t, Scheduler::PRIORITY_NORMAL, false);
             },
             t, Scheduler::PRIORITY_NORMAL, false);
         s.setUpdateAnimates(t, false);
     },
     {0.1f},
     kNever,
     true},
};

// The case names become part of the test names, so they have to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, SchedulerIdleCaseTest, ::testing::ValuesIn(kIdleCases),
                         [](const ::testing::TestParamInfo<IdleCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SchedulerIdleTest, OnlyUpdatesThatAnimateAndEveryFrameTimersAskForARedraw) {
    int calls = 0;
    scheduler->scheduleUpdate([&calls](float) { ++calls; }, target.get(),
                              Scheduler::PRIORITY_NORMAL, false);
    scheduler->setUpdateAnimates(target.get(), false);
    // Lowered after the scheduling calls, so that what is read below comes from update() alone.
    RedrawFlag::lower();
    scheduler->update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(RedrawFlag::isRaised()) << "a watching update changes nothing by itself";

    scheduler->setUpdateAnimates(target.get(), true);
    scheduler->update(0.1f);
    EXPECT_TRUE(RedrawFlag::isRaised());

    // Without the update, the timer is the only thing that could raise the flag.
    scheduler->unscheduleUpdate(target.get());
    scheduler->schedule([](float) {}, target.get(), 0.5f, false, "clock");
    RedrawFlag::lower();
    // The step covers the whole interval, so the timer does fire, and still the flag stays down.
    scheduler->update(0.5f);
    EXPECT_FALSE(RedrawFlag::isRaised()) << "a timer's tick draws only what it changes";
    scheduler->schedule([](float) {}, target.get(), 0.0f, false, "frames");
    scheduler->update(0.1f);
    EXPECT_TRUE(RedrawFlag::isRaised());
}

}  // namespace
