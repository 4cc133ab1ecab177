/*
 * Decides how long to sleep between frames and how much time each frame should advance. After
 * start, each frame calls frameDelta first and waitAfterFrame last, which measures from the frame
 * start that frameDelta recorded.
 */
#include "engine/platform/sdl/SdlFramePacer.h"

#include <algorithm>

namespace engine {

SdlFramePacer::Wait SdlFramePacer::chooseWait(double now, double frameStart, double pacedWait,
                                              bool frameNeeded, double untilTimer) {
    const Wait paced{std::max(0.0, pacedWait), false};
    if (frameNeeded) {
        return paced;
    }
    const double wake = frameStart + std::min(untilTimer, kMaxIdleSeconds);
    if (wake - now <= paced.seconds) {
        // The timer is due by the next paced frame anyway.
        return paced;
    }
    return Wait{wake - now, true};
}

void SdlFramePacer::start(double now) {
    _lastFrame = now;
    _nextFrame = now;
    _idleGap = 0.0;
}

double SdlFramePacer::frameDelta(double now, double interval) {
    const double delta = now - _lastFrame;
    const double idleGap = _idleGap;
    _lastFrame = now;
    if (idleGap > 0.0) {
        // After an idle sleep the paced frames start again from this one.
        _idleGap = 0.0;
        _nextFrame = now;
    }
    if (delta < 0.0) {
        return 0.0;
    }
    // A gap longer than the planned sleep plus the stall allowance advances by the planned sleep,
    // or by one interval if there was none.
    if (delta > idleGap + kStallSeconds) {
        return idleGap > 0.0 ? idleGap : interval;
    }
    return delta;
}

double SdlFramePacer::sleepSeconds(double now, double interval) {
    _nextFrame += interval;
    // With a 10 ms interval, being 5 ms late keeps the schedule and catches up; being 20 ms late
    // restarts it from now.
    if (_nextFrame < now - interval) {
        _nextFrame = now;
    }
    return std::max(0.0, _nextFrame - now);
}

SdlFramePacer::Wait SdlFramePacer::waitAfterFrame(double now, double interval, bool frameNeeded,
                                                  double untilTimer) {
    const Wait wait =
        chooseWait(now, _lastFrame, sleepSeconds(now, interval), frameNeeded, untilTimer);
    if (wait.untilEvent) {
        // Measured from the frame's start, as the next frameDelta measures its own gap.
        _idleGap = now + wait.seconds - _lastFrame;
    }
    return wait;
}

}  // namespace engine
