/*
 * Drives a Scheduler by hand and checks when its timers and per-frame updates fire. Tests register
 * lambdas under a target (timers also under a string key), call `advance`, and compare what the
 * lambdas recorded in the test's locals. Time reaches the scheduler only as the dt passed to
 * `update`; `now` is the fixture's own clock, kept in step so that a callback can note when it
 * ran. A table covers the arithmetic of interval, repeat and delay, and the single tests cover
 * keys, pausing, ordering and changes made from inside a callback.
 */
#include "engine/base/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/support/EngineFixture.h"

namespace {

using engine::Scheduler;
using enginetest::Probe;

// A scheduler of its own on a virtual clock, with a probe target.
class SchedulerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scheduler = engine::adoptRef(new Scheduler());
        target = engine::adoptRef(new Probe());
    }
    // Callbacks still scheduled here may capture locals of a test body that has already ended, so
    // they have to be dropped and never run: nothing may call `update` from this point on.
    void TearDown() override {
        if (scheduler) {
            scheduler->unscheduleAll();
        }
        // The scheduler goes before the target, so the target outlives whatever the scheduler
        // still refers to.
        scheduler.reset();
        target.reset();
        EngineTest::TearDown();
    }

    // Advances the clock by `dt`, `steps` times.
    void advance(float dt, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // The clock moves before `update`, so a callback reads the time at the end of its
            // frame: the first 0.25 step reports 0.25, not 0.
            now += dt;
            scheduler->update(dt);
        }
    }

    engine::RefPtr<Scheduler> scheduler;
    engine::RefPtr<Probe> target;
    double now = 0.0;
};

struct TimerCase {
    const char* name;
    float interval;
    // Counts the repeats after the first tick, so a value of 2 means three ticks and 0 means one.
    unsigned int repeat;
    // A delay replaces the first interval instead of adding to it: with interval 1 and delay 2,
    // ticks fall at 2 and 3.
    float delay;
    float dt;
    int steps;
    std::vector<double> tickTimes;  // clock readings of the frames in which ticks happened
    std::vector<float> tickDts;     // the dt each tick received
};

class TimerScheduleTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

// Exact comparison of the recorded times works because the steps in the table (0.25, 0.375, 0.5,
// 10) are exact in binary, so adding them up brings no rounding.
TEST_P(TimerScheduleTest, TicksAtTheExpectedFramesWithTheExpectedDt) {
    const TimerCase& c = GetParam();
    std::vector<double> times;
    std::vector<float> dts;
    scheduler->schedule(
        [&](float dt) {
            times.push_back(now);
            dts.push_back(dt);
        },
        target.get(), c.interval, c.repeat, c.delay, false, "timer");
    advance(c.dt, c.steps);
    EXPECT_EQ(times, c.tickTimes);
    EXPECT_EQ(dts, c.tickDts);
}

// Timers with this count don't end by themselves, so in those cases the number of steps bounds the
// ticks: nine steps of 0.25 reach 2.25, which holds two intervals of 1.
constexpr unsigned kForever = Scheduler::REPEAT_FOREVER;

// A frame longer than the interval yields several ticks, each given the interval and not the
// frame's dt: 0.375 over 0.125 makes three ticks of 0.125 at the same clock reading. The repeat
// count still limits this: twenty intervals of 0.5 fit into a 10 second frame, yet repeat 2 allows
// three ticks. A tick that ends a delay receives the delay as its dt, and an interval of 0 hands
// on the frame's dt. The extra steps after the last expected tick show that nothing more follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerScheduleTest,
    ::testing::Values(
        TimerCase{"FirstTickOneIntervalAfterTheCall",
                  1.0f,
                  kForever,
                  0.0f,
                  0.25f,
                  9,
                  {1.0, 2.0},
                  {1.0f, 1.0f}},
        TimerCase{"LargeDtCatchesUpOncePerInterval",
                  0.125f,
                  kForever,
                  0.0f,
                  0.375f,
                  2,
                  {0.375, 0.375, 0.375, 0.75, 0.75, 0.75},
                  std::vector<float>(6, 0.125f)},
        TimerCase{"RepeatCountStopsExactlyEvenInOneHugeFrame",
                  0.5f,
                  2,
                  0.0f,
                  10.0f,
                  3,
                  {10.0, 10.0, 10.0},
                  {0.5f, 0.5f, 0.5f}},
        TimerCase{
            "DelayComesFirstThenTheInterval", 1.0f, 1, 2.0f, 0.5f, 12, {2.0, 3.0}, {2.0f, 1.0f}},
        TimerCase{"EveryFrameTimerGetsTheFrameDt",
                  0.0f,
                  2,
                  0.0f,
                  0.25f,
                  5,
                  {0.25, 0.5, 0.75},
                  {0.25f, 0.25f, 0.25f}},
        TimerCase{"OneShotAfterDelay", 0.0f, 0, 0.75f, 0.25f, 8, {0.75}, {0.75f}}),
    [](const ::testing::TestParamInfo<TimerCase>& param) { return param.param.name; });

// 1/60 has no exact float form, so a sum of such steps can miss a whole second by a rounding
// error. The tick must still come in frame 60, neither one frame early nor late, and the error
// must not build up over the next 540 frames.
TEST_F(SchedulerTest, SixtiethOfASecondStepsReachAWholeSecondOnTime) {
    int ticks = 0;
    scheduler->schedule([&](float) { ++ticks; }, target.get(), 1.0f, false, "second");
    advance(1.0f / 60.0f, 59);
    EXPECT_EQ(ticks, 0);
    advance(1.0f / 60.0f);
    EXPECT_EQ(ticks, 1);
    advance(1.0f / 60.0f, 60 * 9);
    EXPECT_EQ(ticks, 10);
}

TEST_F(SchedulerTest, SchedulingTheSameKeyReplacesTheTimerAndRestartsIt) {
    std::vector<std::string> calls;
    scheduler->schedule([&](float) { calls.push_back("old"); }, target.get(), 1.0f, false, "k");
    advance(0.75f);
    // The replacement starts from zero and doesn't inherit the 0.75 already counted, so it ticks
    // only after both 0.5 steps below.
    scheduler->schedule([&](float) { calls.push_back("new"); }, target.get(), 1.0f, false, "k");
    advance(0.5f);  // the old timer would have ticked here
    EXPECT_TRUE(calls.empty());
    advance(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
    EXPECT_TRUE(scheduler->isScheduled("k", target.get()));
    scheduler->unschedule("k", target.get());
    EXPECT_FALSE(scheduler->isScheduled("k", target.get()));
}

TEST_F(SchedulerTest, KeysAreSeparatePerTarget) {
    engine::RefPtr<Probe> other = engine::adoptRef(new Probe());
    int mine = 0;
    int theirs = 0;
    scheduler->schedule([&](float) { ++mine; }, target.get(), 0.5f, false, "k");
    scheduler->schedule([&](float) { ++theirs; }, other.get(), 0.5f, false, "k");
    // Removing "k" from one target must leave the other target's timer of the same name running.
    scheduler->unschedule("k", other.get());
    advance(0.5f);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(theirs, 0);
}

TEST_F(SchedulerTest, PausedTargetsTimersAndUpdateDoNotAdvance) {
    int ticks = 0;
    int updates = 0;
    scheduler->schedule([&](float) { ++ticks; }, target.get(), 1.0f, false, "k");
    scheduler->scheduleUpdate([&](float) { ++updates; }, target.get(), 0, false);
    advance(0.5f);
    scheduler->pauseTarget(target.get());
    EXPECT_TRUE(scheduler->isTargetPaused(target.get()));
    // Five intervals pass while paused. They are neither ticked now nor made up for after the
    // resume.
    advance(5.0f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(updates, 1);
    scheduler->resumeTarget(target.get());
    advance(0.5f);  // 0.5 before the pause + 0.5 now: one interval
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(updates, 2);
}

TEST_F(SchedulerTest, ScheduleOnAPausedTargetKeepsItPaused) {
    int ticks = 0;
    scheduler->pauseTarget(target.get());
    // Nothing was scheduled when the pause was made, so the scheduler has to remember it for the
    // bare target. The `false` passed here doesn't lift it.
    scheduler->schedule([&](float) { ++ticks; }, target.get(), 0.5f, false, "k");
    advance(1.0f);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(scheduler->isTargetPaused(target.get()));
}

TEST_F(SchedulerTest, TimerUnschedulingItselfDuringCatchUpTicksOnce) {
    int ticks = 0;
    scheduler->schedule(
        [&](float) {
            ++ticks;
            scheduler->unschedule("self", target.get());
        },
        target.get(), 0.1f, false, "self");
    // About ten intervals of 0.1 fall into this frame, so the catch-up loop has to notice after
    // the first tick that its timer is gone.
    advance(1.0f);
    advance(1.0f);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(scheduler->isScheduled("self", target.get()));
}

TEST_F(SchedulerTest, TimerReplacingItsOwnKeyFromInsideStopsTheOldSchedule) {
    std::vector<std::string> calls;
    scheduler->schedule(
        [&](float) {
            calls.push_back("first");
            scheduler->schedule([&](float) { calls.push_back("second"); }, target.get(), 1.0f,
                                false, "k");
        },
        target.get(), 0.25f, false, "k");
    // The inner `schedule` reuses the key of the timer that is ticking, so the running entry is
    // replaced in the middle of its own loop.
    advance(0.75f);  // three intervals elapsed, but the replacement ends the catch-up
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    advance(0.75f);  // the replacement started counting after the frame it was made in
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    advance(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SchedulerTest, UnscheduleAllForTargetFromInsideACallbackThenDeletingTheTargetIsSafe) {
    auto* doomed = new Probe();
    std::vector<std::string> calls;
    scheduler->schedule(
        [&](float) {
            calls.push_back("a");
            // Removes the running timer, its sibling "b" and the update together, then gives up
            // the test's reference. "b" is due in this same frame but must not run any more.
            scheduler->unscheduleAllForTarget(doomed);
            doomed->release();
        },
        doomed, 0.5f, false, "a");
    scheduler->schedule([&](float) { calls.push_back("b"); }, doomed, 0.5f, false, "b");
    scheduler->scheduleUpdate([&](float) { calls.push_back("update"); }, doomed, 0, false);
    advance(0.5f);
    advance(0.5f);
    // "update" comes first because per-frame updates run before timers within a frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "a"}));
    EXPECT_EQ(Probe::alive, 1);  // only the fixture's target
}

TEST_F(SchedulerTest, UnscheduleAllForgetsThePausedStateOfADeletedTarget) {
    auto* first = new Probe();
    scheduler->pauseTarget(first);
    scheduler->schedule([](float) {}, first, 1.0f, true, "k");
    scheduler->unscheduleAllForTarget(first);
    // If the pause outlived the target's entries, a later object at the same address would start
    // out paused and its timer would never tick.
    EXPECT_FALSE(scheduler->isTargetPaused(first));
    first->release();
    // A new object may reuse the address: it must start with a clean slate.
    auto* second = new Probe();
    int ticks = 0;
    scheduler->schedule([&](float) { ++ticks; }, second, 0.5f, false, "k");
    advance(0.5f);
    EXPECT_EQ(ticks, 1);
    scheduler->unscheduleAllForTarget(second);
    second->release();
}

TEST_F(SchedulerTest, TimerScheduledFromACallbackStartsCountingNextFrame) {
    engine::RefPtr<Probe> other = engine::adoptRef(new Probe());
    std::vector<double> lateTicks;
    scheduler->schedule(
        [&](float) {
            // If the new timer also counted the 0.5 of the current frame, it would tick at 0.5
            // instead of 1.0.
            scheduler->schedule([&](float) { lateTicks.push_back(now); }, other.get(), 0.5f, false,
                                "late");
        },
        target.get(), 0.0f, 0, 0.5f, false, "starter");
    advance(0.5f);  // the starter runs here
    EXPECT_TRUE(lateTicks.empty());
    advance(0.5f);
    EXPECT_EQ(lateTicks, (std::vector<double>{1.0}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
    std::vector<engine::RefPtr<Probe>> targets;
    std::vector<std::string> order;
    const std::vector<std::pair<std::string, int>> entries = {
        {"p5", 5}, {"m1", -1}, {"zeroA", 0}, {"zeroB", 0}, {"m1b", -1}};
    for (const auto& [label, priority] : entries) {
        targets.push_back(engine::adoptRef(new Probe()));
        // The lambda outlives this loop pass, so it keeps its own copy of the label; a structured
        // binding can't be captured directly before C++20.
        const std::string name = label;
        scheduler->scheduleUpdate([&order, name](float) { order.push_back(name); },
                                  targets.back().get(), priority, false);
    }
    advance(0.1f);
    // Lower numbers run first, and equal ones keep the order of their calls: "m1b" was added last
    // but follows "m1" directly.
    EXPECT_EQ(order, (std::vector<std::string>{"m1", "m1b", "zeroA", "zeroB", "p5"}));
    for (auto& probe : targets) {
        scheduler->unscheduleAllForTarget(probe.get());
    }
}

TEST_F(SchedulerTest, UpdateChangesFromInsideAnUpdateTakeEffectSafely) {
    engine::RefPtr<Probe> other = engine::adoptRef(new Probe());
    std::vector<std::string> order;
    scheduler->scheduleUpdate(
        [&](float) {
            order.push_back("first");
            scheduler->unscheduleUpdate(target.get());  // itself
            // Priority -5 sorts ahead of the update now running, yet the new entry waits for the
            // next frame instead of joining this pass.
            scheduler->scheduleUpdate([&](float) { order.push_back("added"); }, other.get(), -5,
                                      false);
        },
        target.get(), 0, false);
    advance(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    advance(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
    EXPECT_FALSE(scheduler->isUpdateScheduled(target.get()));
    scheduler->unscheduleAllForTarget(other.get());
}

TEST_F(SchedulerTest, BadArgumentsAreRefusedWithoutScheduling) {
    scheduler->schedule(nullptr, target.get(), 1.0f, false, "k");
    scheduler->schedule([](float) {}, nullptr, 1.0f, false, "k");
    EXPECT_FALSE(scheduler->isScheduled("k", target.get()));
    int ticks = 0;
    // Unlike a null callback or target, a negative interval is accepted and treated like 0.
    scheduler->schedule([&](float) { ++ticks; }, target.get(), -1.0f, false, "negative");
    advance(0.25f, 2);
    EXPECT_EQ(ticks, 2) << "a negative interval ticks every frame";
}

}  // namespace
