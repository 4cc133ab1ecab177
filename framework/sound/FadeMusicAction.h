#pragma once

#include <functional>

#include "engine/base/Ref.h"

namespace framework {

// Ramps the audio engine's music volume from its value at start() to a target over a fixed
// time, advanced by a per-frame update on the director's scheduler, and optionally stops the
// music when it ends. A started fade keeps itself alive until it stops.
class FadeMusicAction : public engine::Ref {
public:
    // What runs when a fade ends (or is stopped with its completion).
    using Completion = std::function<void()>;

    // The scheduler priority of the fade's per-frame update.
    static constexpr int kUpdatePriority = 1;

    // A fade to `targetVolume` (clamped to [0, 1]) over `duration` seconds that stops the music
    // at its end when `stopMusicAtEnd` is set; autoreleased. A negative or non-finite duration is
    // logged and taken as 0 (the target is set on the first frame).
    static FadeMusicAction* create(float duration, float targetVolume, bool stopMusicAtEnd);

    ~FadeMusicAction() override;

    // The callback run when the fade ends.
    virtual const Completion& getOnFinish() const;
    // Replaces the callback run when the fade ends.
    virtual void setOnFinish(Completion onFinish);

    // Reads the current music volume as the start and advances every frame from the next one
    // on; nothing happens when the fade already runs.
    void start();
    // Stops a running fade: with `applyTarget` the volume is set to the target (and the music
    // stopped, its data kept, when the fade stops it at its end); with `callCompletion` the
    // callback runs. A fade that does not run is left alone.
    void stop(bool applyTarget, bool callCompletion);

    // Whether the fade runs (started and not stopped).
    bool isRunning() const { return _running; }
    // The seconds advanced so far.
    float getElapsed() const { return _elapsed; }
    // The length of the fade in seconds.
    float getDuration() const { return _duration; }
    // The volume the fade ends on.
    float getTargetVolume() const { return _targetVolume; }

private:
    FadeMusicAction(float duration, float targetVolume, bool stopMusicAtEnd);

    // One frame of `dt` seconds.
    void update(float dt);

    float _duration;
    float _elapsed = 0.0f;
    float _startVolume = 0.0f;
    float _targetVolume;
    bool _stopMusicAtEnd;
    bool _running = false;
    Completion _onFinish;
};

}  // namespace framework
