/*
 * Moves the music volume along a straight course from where it stands at start to a target, one
 * scheduler frame at a time. Each frame adds its time to the elapsed total, and reaching the
 * duration leads into the same stop that callers use to end a fade early. The running flag pairs
 * the reference taken by start with the one given back by stop.
 */
#include "framework/sound/FadeMusicAction.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "framework/settings/MathUtils.h"

namespace framework {

namespace {

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

}  // namespace

FadeMusicAction* FadeMusicAction::create(float duration, float targetVolume, bool stopMusicAtEnd) {
    if (!std::isfinite(duration) || duration < 0.0f) {
        engine::log("sound: a music fade of %g seconds lasts 0 seconds instead",
                    static_cast<double>(duration));
        duration = 0.0f;
    }
    // A non-finite target has to be caught before clamping, because clamp would let NaN through.
    const float target = std::isfinite(targetVolume) ? std::clamp(targetVolume, 0.0f, 1.0f) : 0.0f;
    auto* fade = new FadeMusicAction(duration, target, stopMusicAtEnd);
    fade->autorelease();
    return fade;
}

FadeMusicAction::FadeMusicAction(float duration, float targetVolume, bool stopMusicAtEnd)
    : _duration(duration), _targetVolume(targetVolume), _stopMusicAtEnd(stopMusicAtEnd) {}

FadeMusicAction::~FadeMusicAction() = default;

const FadeMusicAction::Completion& FadeMusicAction::getOnFinish() const {
    return _onFinish;
}

void FadeMusicAction::setOnFinish(Completion onFinish) {
    _onFinish = std::move(onFinish);
}

void FadeMusicAction::start() {
    if (_running) {
        return;
    }
    _running = true;
    _startVolume = engine::AudioEngine::getInstance()->getBackgroundMusicVolume();
    // The scheduled callback holds a bare pointer to this object, so the fade needs its own
    // reference until it is unscheduled.
    retain();  // released by stop
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, kUpdatePriority, false);
}

void FadeMusicAction::update(float dt) {
    const float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // Capping makes the last step land exactly on the duration, which the equality test below
    // relies on: 0.99 plus 0.02 with a duration of 1 becomes 1. A duration of 0 ends on the first
    // frame.
    _elapsed = std::min(_elapsed + step, _duration);
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(
        mapProportional(_elapsed, 0.0f, _duration, _startVolume, _targetVolume));
    if (_elapsed == _duration) {
        stop(true, true);
    }
}

void FadeMusicAction::stop(bool applyTarget, bool callCompletion) {
    if (!_running) {
        return;
    }
    // Cleared before the callback runs, so a nested call to stop returns at once and the reference
    // is released only once.
    _running = false;
    scheduler()->unscheduleUpdate(this);
    if (applyTarget) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        audio->setBackgroundMusicVolume(_targetVolume);
        if (_stopMusicAtEnd) {
            audio->stopBackgroundMusic(false);
        }
    }
    if (callCompletion && _onFinish) {
        _onFinish();
    }
    release();  // the hold taken by start; may delete this
}

}  // namespace framework
