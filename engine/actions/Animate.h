#pragma once

#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

class RepeatForever;
class Sprite;

// Plays numbered sprite frames one after another on a `Sprite` at a frame rate.
//
// With n frames at r frames per second the action lasts n / r seconds and frame i shows from
// i / r to (i + 1) / r seconds after the start; the first frame shows as soon as the action
// starts. When the action ends the sprite keeps the last frame; with
// `setRestoreOriginalFrame(true)` it shows the frame it had before the animation again
// instead, also when the action is stopped early (for instance because the sprite was
// removed with cleanup). Looping forever is `RepeatForever` over the action (`createForever`):
// each round starts again at the first frame, time left over from a round goes to the next.
// A target that is not a sprite logs once and is left unchanged; a sprite that showed no
// frame before (a texture rectangle set directly) keeps the last frame even when restoring.
class Animate : public ActionInterval {
public:
    // Plays `frames` at `framesPerSecond` (autoreleased); null with a log line for no frames
    // or a rate that is not positive and finite.
    static Animate* create(const Vector<SpriteFrame*>& frames, float framesPerSecond);
    // Plays the frames named by `pattern` for the numbers `first` to `last` (either direction),
    // taken from the SpriteFrameCache (autoreleased): the pattern holds exactly one integer
    // conversion ("smoke_%02d.png": '%', an optional '0', at most two width digits, 'd' or
    // 'i'; "%%" for a percent sign). Null with a log line for another pattern, more than 1000
    // frames, a frame missing from the cache, or a bad rate.
    static Animate* createWithFramePattern(const std::string& pattern, int first, int last,
                                           float framesPerSecond);
    // The same animation looped without end (autoreleased); null when `create` fails.
    static RepeatForever* createForever(const Vector<SpriteFrame*>& frames, float framesPerSecond);

    // Sets frames and rate; false (with a log line) for no frames or a bad rate.
    bool initWithFrames(const Vector<SpriteFrame*>& frames, float framesPerSecond);

    // Whether the sprite shows its earlier frame again when the action ends or is stopped.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    // Whether the sprite shows its earlier frame again when the action ends or is stopped.
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    // The frames, in playing order.
    const Vector<SpriteFrame*>& getFrames() const { return _frames; }
    // Frames per second.
    float getFrameRate() const { return _frameRate; }
    // The index of the frame shown last, -1 before the action has started.
    int getCurrentFrameIndex() const { return _current; }

    // Remembers the sprite's frame and shows the first one.
    void startWithTarget(Node* target) override;
    // Shows frame min(n - 1, floor(t × n)).
    void update(float t) override;
    // Restores the earlier frame when asked to, then ends.
    void stop() override;

    // The same animation (autoreleased).
    Animate* clone() const override;
    // The frames in reverse order at the same rate (autoreleased).
    Animate* reverse() const override;

protected:
    Animate() = default;

private:
    Sprite* sprite() const;

    Vector<SpriteFrame*> _frames;
    float _frameRate = 0.0f;
    bool _restoreOriginalFrame = false;
    RefPtr<SpriteFrame> _originalFrame;
    int _current = -1;
    bool _loggedTarget = false;
};

}  // namespace engine
