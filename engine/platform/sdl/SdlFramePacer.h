#pragma once

namespace engine {

// Paces the window loop on the real clock: the time each frame advances by, with stalls cut
// short, and how long to wait between frames, sleeping through the frames in which nothing
// changes. Times are in seconds.
//
// While something moves (or a redraw waits), frames start one interval apart. While nothing
// does, the loop sleeps until an event comes or the next timer is due, at most
// `kMaxIdleSeconds`; the time slept is game time (a timer due in 0.5 s fires 0.5 s later), so
// a wake-up only counts as a stall when it comes `kStallSeconds` later than planned.
class SdlFramePacer {
public:
    // A gap between two frames above this (beyond a planned idle sleep) is a stall (a debugger,
    // a suspended machine, a window dragged): it counts as one interval (or as the planned
    // sleep) instead of a jump in every animation.
    static constexpr double kStallSeconds = 0.25;
    // The longest idle sleep: the loop looks at least once a second at what was changed
    // without an event (a flag set by a signal handler, say), and the frame after a sleep
    // never advances by more.
    static constexpr double kMaxIdleSeconds = 1.0;

    // What the loop does after a frame.
    struct Wait {
        // How long to wait before the next frame.
        double seconds = 0.0;
        // Nothing moves: an event ends the wait early. Otherwise the next frame is paced and
        // the wait is slept in full (events wait for the frame).
        bool untilEvent = false;
    };

    // The wait after a frame that started at `frameStart` and finished at `now`, with
    // `pacedWait` the wait until the next paced frame start. When `frameNeeded` (something
    // moves, a redraw or a task waits) the loop paces; otherwise it sleeps until an event or
    // until the next timer is due (`untilTimer` after the frame started; infinity for none),
    // at most `kMaxIdleSeconds` after the frame started, and never shorter than the paced wait.
    static Wait chooseWait(double now, double frameStart, double pacedWait, bool frameNeeded,
                           double untilTimer);

    // Starts counting at `now`: the first frame is due now.
    void start(double now);
    // The time the frame starting at `now` advances by: the time since the last frame
    // started, zero when the clock went back, `interval` after a stall (the planned sleep
    // after a stall in an idle sleep).
    double frameDelta(double now, double interval);
    // How long to wait, after a frame that finished at `now`, for the next one to start one
    // interval after the previous start. A loop more than one interval late starts afresh
    // instead of running frames back to back to catch up.
    double sleepSeconds(double now, double interval);
    // The wait after a frame that finished at `now` (see `chooseWait`); an idle sleep is
    // remembered, so that the next `frameDelta` counts it as game time and starts the rhythm
    // of paced frames afresh.
    Wait waitAfterFrame(double now, double interval, bool frameNeeded, double untilTimer);

private:
    double _lastFrame = 0.0;
    double _nextFrame = 0.0;
    double _idleGap = 0.0;  ///< the planned time from the last frame start to an idle wake-up
};

}  // namespace engine
