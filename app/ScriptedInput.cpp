/*
 * Replays a parsed script by comparing its next step with the number of frames since the start. A
 * scheduled update plays the steps that are due, in order, and unschedules itself after the last
 * one. Taps and keys are dispatched at once, while a screenshot is only requested there and
 * written later, when the frame has been drawn. A cursor into the step list is the whole playing
 * state, and it relies on the steps being sorted by frame.
 */
#include "app/ScriptedInput.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/director/ScreenCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Platform.h"

namespace crumbleton {

ScriptedInput* ScriptedInput::create(InputScript script) {
    auto* input = new ScriptedInput(std::move(script));
    input->autorelease();
    return input;
}

ScriptedInput::ScriptedInput(InputScript script) : _script(std::move(script)) {}

ScriptedInput::~ScriptedInput() {
    // The scheduled update captures a plain this, so it must be unscheduled before the object goes
    // away.
    stop();
}

void ScriptedInput::start() {
    engine::Director* director = engine::Director::getInstance();
    _next = 0;
    // If the director has counted 40 frames, this is 41, and update computes 41 - 41 + 1 = 1 for
    // the next frame. Resetting the cursor as well makes a repeated start play the script from its
    // first step.
    _firstFrame = director->getTotalFrames() + 1;
    // Before every other update, as the input of a frame comes before its updates; the action
    // manager's update alone has the same priority and was scheduled first.
    director->getScheduler()->scheduleUpdate([this](float) { update(); }, this,
                                             engine::Scheduler::PRIORITY_SYSTEM, false);
}

void ScriptedInput::stop() {
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void ScriptedInput::update() {
    const std::uint64_t frame = engine::Director::getInstance()->getTotalFrames() - _firstFrame + 1;
    // The comparison is "at or before", so several steps of one frame run in the same update and a
    // step whose frame has already passed is still played.
    while (!isFinished() && static_cast<std::uint64_t>(_script.steps[_next].frame) <= frame) {
        // The step may stop the run (a key that quits); it is counted as played first.
        const ScriptStep& step = _script.steps[_next++];
        play(step);
    }
    // An empty script ends here at its first update.
    if (isFinished()) {
        stop();
    }
}

void ScriptedInput::play(const ScriptStep& step) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    switch (step.kind) {
        case ScriptStep::Kind::TAP:
            // Both halves go out in one call, so no update runs between the touch's beginning and
            // its end.
            dispatcher->dispatchTouchBegan(kTouchId, step.point);
            dispatcher->dispatchTouchEnded(kTouchId, step.point);
            break;
        case ScriptStep::Kind::KEY:
            dispatcher->dispatchKeyPressed(step.key);
            dispatcher->dispatchKeyReleased(step.key);
            break;
        case ScriptStep::Kind::SCREENSHOT:
            takeScreenshot(step);
            break;
    }
}

void ScriptedInput::takeScreenshot(const ScriptStep& step) {
    const std::filesystem::path folder = std::filesystem::path(step.path).parent_path();
    // A bare file name has no parent folder to create. A failure is only logged, and the write is
    // still attempted and reports its own result.
    if (std::error_code error; !folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            engine::log("ScriptedInput: cannot create the folder \"%s\" (line %d): %s",
                        folder.string().c_str(), step.line, error.message().c_str());
        }
    }
    // Held until the frame draws, which may come after the script was stopped.
    engine::RefPtr<ScriptedInput> self(this);
    const std::string path = step.path;
    const int line = step.line;
    engine::Director::getInstance()->runAtEndOfNextDrawnFrame(
        [self, path, line](engine::Renderer* renderer) {
            engine::ImageCodec* codec = engine::Platform::getImageCodec();
            if (codec == nullptr ||
                !engine::ScreenCapture::saveRendererOutput(renderer, path, codec)) {
                engine::log("ScriptedInput: the screenshot of line %d was not written to \"%s\"",
                            line, path.c_str());
                // This runs after drawing, so the count can still rise when isFinished already
                // returns true; read the total only after the last requested frame has drawn.
                ++self->_failedScreenshots;
            }
        });
}

}  // namespace crumbleton
