#pragma once

#include <cstdint>

#include "app/InputScript.h"
#include "engine/base/Ref.h"

namespace crumbleton {

// Plays an input script into the running game, frame by frame.
//
// The steps of frame N run in the N-th frame after `start`, in a per-frame update that the
// scheduler calls before every other update (after the input the platform delivered for that
// frame): taps as a touch began and ended at the design point, keys as a key pressed and
// released, both through the director's event dispatcher as real input goes; a screenshot asks
// for the picture at the end of that frame's drawing (it makes the frame draw) and writes it
// through the installed picture codec, creating its folder when missing. Frames count only while
// the director animates, in a window as headless.
class ScriptedInput : public engine::Ref {
public:
    // The touch id of scripted taps (the one touch the platform reports uses it too).
    static constexpr int kTouchId = 0;

    static ScriptedInput* create(InputScript script);

    ~ScriptedInput() override;

    // Starts counting frames from the next one and playing the steps.
    void start();
    // Stops playing (the steps not yet reached are dropped). Called by the destructor too.
    void stop();

    // Whether every step has been played.
    bool isFinished() const { return _next >= _script.steps.size(); }
    // How many screenshots could not be written (each one logged).
    int getFailedScreenshots() const { return _failedScreenshots; }

private:
    explicit ScriptedInput(InputScript script);
    void update();
    void play(const ScriptStep& step);
    void takeScreenshot(const ScriptStep& step);

    InputScript _script;
    std::size_t _next = 0;
    std::uint64_t _firstFrame = 0;
    int _failedScreenshots = 0;
};

}  // namespace crumbleton
