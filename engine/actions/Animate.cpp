/*
 * Turns a list of sprite frames and a rate into an interval action that swaps the frame shown by
 * its target. The factories end in initWithFrames(), which checks the input and derives the
 * duration from it. On start the sprite's present frame is saved and the first one shown; update()
 * then maps progress to an index, and stop() may put the saved frame back. Each of these steps
 * asks sprite() for the target again, so a target of another type is passed over.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/actions/RepeatForever.h"
#include "engine/base/FormatCheck.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace engine {

namespace {
// Frame boundaries hit by sums of float frame times count as reached.
constexpr double kBoundaryTolerance = 1e-4;
constexpr int kMaxPatternFrames = 1000;
constexpr std::size_t kMaxPatternLength = 256;

// Whether `pattern` is a safe printf format holding exactly one integer conversion.
bool isFramePattern(const std::string& pattern) {
    int conversions = 0;
    // A pattern without a conversion would give the same name for each number, so the count must
    // be exactly one.
    return isBoundedIntegerFormat(pattern, 1, kMaxPatternLength, &conversions) && conversions == 1;
}
}  // namespace

Animate* Animate::create(const Vector<SpriteFrame*>& frames, float framesPerSecond) {
    auto* action = new Animate();
    if (!action->initWithFrames(frames, framesPerSecond)) {
        // Not autoreleased yet, so the failed object is deleted directly.
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

Animate* Animate::createWithFramePattern(const std::string& pattern, int first, int last,
                                         float framesPerSecond) {
    if (!isFramePattern(pattern)) {
        log("Animate: \"%s\" is not a frame pattern with one integer conversion", pattern.c_str());
        return nullptr;
    }
    // Both ends count, so a difference of 999 passes as 1000 frames and a difference of 1000 is
    // refused. Where long is wider than int, the casts also keep the subtraction from overflowing.
    if (std::abs(static_cast<long>(last) - static_cast<long>(first)) >= kMaxPatternFrames) {
        log("Animate: frames %d to %d are more than %d", first, last, kMaxPatternFrames);
        return nullptr;
    }
    Vector<SpriteFrame*> frames;
    const int direction = last >= first ? 1 : -1;
    // The exit test sits after the frame is added, so `last` is included, equal ends give one
    // frame, and the number never steps past `last`.
    for (int number = first;; number += direction) {
        char name[512];
        // The pattern holds one integer conversion (checked above).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        const int length = std::snprintf(name, sizeof name, pattern.c_str(), number);
#pragma GCC diagnostic pop
        // snprintf returns the length the full name needs, so a value of 512 or more means the
        // name was cut off and could match the wrong frame.
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof name) {
            log("Animate: the frame name of \"%s\" for %d is too long", pattern.c_str(), number);
            return nullptr;
        }
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (frame == nullptr) {
            log("Animate: no sprite frame \"%s\" in the cache", name);
            return nullptr;
        }
        frames.pushBack(frame);
        if (number == last) {
            break;
        }
    }
    return create(frames, framesPerSecond);
}

RepeatForever* Animate::createForever(const Vector<SpriteFrame*>& frames, float framesPerSecond) {
    Animate* animate = create(frames, framesPerSecond);
    return animate != nullptr ? RepeatForever::create(animate) : nullptr;
}

bool Animate::initWithFrames(const Vector<SpriteFrame*>& frames, float framesPerSecond) {
    if (frames.empty()) {
        log("Animate: no frames to play");
        return false;
    }
    // Written as a negated comparison so that NaN fails too; infinity passes that test and is
    // caught by isfinite.
    if (!(framesPerSecond > 0.0f) || !std::isfinite(framesPerSecond)) {
        log("Animate: the frame rate %g is not positive", static_cast<double>(framesPerSecond));
        return false;
    }
    _frames = frames;
    _frameRate = framesPerSecond;
    // For example, 12 frames at 24 per second last 0.5 seconds.
    ActionInterval::initWithDuration(static_cast<float>(frames.size()) / framesPerSecond,
                                     "Animate");
    return true;
}

Sprite* Animate::sprite() const {
    // Null for a null target as well as for a node that is not a sprite.
    return dynamic_cast<Sprite*>(_target);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Matches no index, so the update below sets the first frame even when the action is started
    // again.
    _current = -1;
    Sprite* shown = sprite();
    if (shown == nullptr) {
        if (!_loggedTarget) {
            log("Animate: the target is not a sprite; nothing is animated");
            _loggedTarget = true;
        }
        _originalFrame.reset();
        return;
    }
    // Must be read before update(0.0f), which replaces the sprite's frame.
    _originalFrame = shown->getSpriteFrame();
    update(0.0f);
}

void Animate::update(float t) {
    Sprite* shown = sprite();
    if (shown == nullptr) {
        return;
    }
    const int count = static_cast<int>(_frames.size());
    // With 10 frames, t = 0.299995 gives 2.99995, which the tolerance lifts past 3, so frame 3
    // shows on time. At t = 1 the result is 10, which the clamp brings back to 9.
    int index = static_cast<int>(std::floor(static_cast<double>(t) * count + kBoundaryTolerance));
    index = std::clamp(index, 0, count - 1);
    if (index != _current) {
        _current = index;
        shown->setSpriteFrame(_frames.at(static_cast<std::size_t>(index)));
    }
}

void Animate::stop() {
    // Done before the base class's stop, because sprite() depends on _target.
    if (_restoreOriginalFrame && _originalFrame) {
        if (Sprite* shown = sprite()) {
            shown->setSpriteFrame(_originalFrame.get());
        }
    }
    // Dropping the saved frame keeps a repeated stop() from restoring it again.
    _originalFrame.reset();
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    Animate* copy = create(_frames, _frameRate);
    copy->setRestoreOriginalFrame(_restoreOriginalFrame);
    return copy;
}

Animate* Animate::reverse() const {
    Vector<SpriteFrame*> reversed;
    // Counts from size down to 1 and reads i - 1, since an unsigned index could never fall below
    // zero to end the loop.
    for (std::size_t i = _frames.size(); i > 0; --i) {
        reversed.pushBack(_frames.at(i - 1));
    }
    Animate* copy = create(reversed, _frameRate);
    copy->setRestoreOriginalFrame(_restoreOriginalFrame);
    return copy;
}

}  // namespace engine
