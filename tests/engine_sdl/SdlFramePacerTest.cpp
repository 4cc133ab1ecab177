#include "engine/platform/sdl/SdlFramePacer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using engine::SdlFramePacer;

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kInterval = 1.0 / 60.0;

// A frame that started at 10.0 and finished at `now`, with the next paced frame `pacedWait`
// later, and what the loop must do then.
struct WaitCase {
    const char* name;
    double now;
    double pacedWait;
    bool frameNeeded;
    double untilTimer;
    double seconds;
    bool untilEvent;
};

class SdlFramePacerWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(SdlFramePacerWaitTest, ChoosesBetweenPacingAndSleepingUntilSomethingHappens) {
    const WaitCase& c = GetParam();
    const SdlFramePacer::Wait wait =
        SdlFramePacer::chooseWait(c.now, 10.0, c.pacedWait, c.frameNeeded, c.untilTimer);
    EXPECT_NEAR(wait.seconds, c.seconds, 1e-9);
    EXPECT_EQ(wait.untilEvent, c.untilEvent);
}

const WaitCase kWaitCases[] = {
    // Something moves: the next frame comes one interval after this one started.
    {"Moving", 10.004, kInterval - 0.004, true, kNever, kInterval - 0.004, false},
    {"MovingWithATimerDueSooner", 10.004, kInterval - 0.004, true, 0.001, kInterval - 0.004, false},
    {"MovingAndLate", 10.03, 0.0, true, kNever, 0.0, false},
    // Nothing moves: sleep until the timer is due, counted from the frame's start.
    {"TimerInHalfASecond", 10.004, kInterval - 0.004, false, 0.5, 0.496, true},
    {"TimerInAMomentOverAFrame", 10.004, kInterval - 0.004, false, 0.02, 0.016, true},
    // A timer due by the next paced frame gets that frame.
    {"TimerDueWithinAFrame", 10.004, kInterval - 0.004, false, 0.01, kInterval - 0.004, false},
    {"TimerDueNow", 10.004, kInterval - 0.004, false, 0.0, kInterval - 0.004, false},
    // Without a timer, or with a far one, the sleep ends after at most a second.
    {"NoTimer", 10.004, kInterval - 0.004, false, kNever, SdlFramePacer::kMaxIdleSeconds - 0.004,
     true},
    {"TimerInAMinute", 10.004, kInterval - 0.004, false, 60.0,
     SdlFramePacer::kMaxIdleSeconds - 0.004, true},
    // A frame that took longer than the timer's wait: the timer is overdue, pace at once.
    {"SlowFrame", 10.6, 0.0, false, 0.5, 0.0, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SdlFramePacerWaitTest, ::testing::ValuesIn(kWaitCases),
                         [](const ::testing::TestParamInfo<WaitCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(SdlFramePacerTest, AnIdleSleepIsGameTimeAndThePacedRhythmStartsAfreshAfterIt) {
    SdlFramePacer pacer;
    pacer.start(10.0);
    EXPECT_EQ(pacer.frameDelta(10.0, kInterval), 0.0);
    // Idle with a timer due in 0.6 s: sleep, and the frame at the wake-up advances 0.6 s.
    const SdlFramePacer::Wait idle = pacer.waitAfterFrame(10.002, kInterval, false, 0.6);
    ASSERT_TRUE(idle.untilEvent);
    EXPECT_NEAR(idle.seconds, 0.598, 1e-9);
    EXPECT_NEAR(pacer.frameDelta(10.6, kInterval), 0.6, 1e-9) << "not a stall";
    // Moving again: frames follow one interval after the wake-up frame.
    EXPECT_NEAR(pacer.waitAfterFrame(10.601, kInterval, true, kNever).seconds, kInterval - 0.001,
                1e-9);
    EXPECT_NEAR(pacer.frameDelta(10.6 + kInterval, kInterval), kInterval, 1e-9);
    // An event that ends a sleep early: the frame advances by the time actually slept.
    ASSERT_TRUE(pacer.waitAfterFrame(10.62, kInterval, false, kNever).untilEvent);
    EXPECT_NEAR(pacer.frameDelta(10.8, kInterval), 10.8 - 10.6 - kInterval, 1e-9);
}

TEST(SdlFramePacerTest, AWakeUpFarLaterThanPlannedIsAStallOfThePlannedSleep) {
    SdlFramePacer pacer;
    pacer.start(10.0);
    pacer.frameDelta(10.0, kInterval);
    ASSERT_TRUE(pacer.waitAfterFrame(10.001, kInterval, false, 0.5).untilEvent);
    // Woken within the stall allowance of the plan: real time.
    SdlFramePacer onTime = pacer;
    EXPECT_NEAR(onTime.frameDelta(10.7, kInterval), 0.7, 1e-9);
    // The machine was suspended during the sleep: the frame advances by the planned 0.5 s.
    EXPECT_NEAR(pacer.frameDelta(3600.0, kInterval), 0.5, 1e-9);
    // Paced frames after it keep the usual stall rule.
    pacer.waitAfterFrame(3600.001, kInterval, true, kNever);
    EXPECT_EQ(pacer.frameDelta(3602.0, kInterval), kInterval);
}

}  // namespace
