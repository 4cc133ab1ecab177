#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to given factors; the last update sets them exactly.
class ScaleTo : public ActionInterval {
public:
    // A scale to `scale` on both axes over `duration` seconds (autoreleased).
    static ScaleTo* create(float duration, float scale);

    // A scale to `scaleX` and `scaleY` over `duration` seconds (autoreleased).
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    // Sets duration and end factors; always succeeds.
    bool initWithDuration(float duration, float scaleX, float scaleY);

    // Remembers the target's scale factors as the start.
    void startWithTarget(Node* target) override;

    // Sets the factors to start * (1 - t) + end * t.
    void update(float t) override;

    // The same scaling (autoreleased).
    ScaleTo* clone() const override;

protected:
    ScaleTo() = default;

    float _endX = 1.0f;
    float _endY = 1.0f;
    float _startX = 1.0f;
    float _startY = 1.0f;
};

// Multiplies the target's scale factors by given factors over the duration.
class ScaleBy : public ScaleTo {
public:
    // A scaling by `factor` on both axes over `duration` seconds (autoreleased).
    static ScaleBy* create(float duration, float factor);

    // A scaling by `factorX` and `factorY` over `duration` seconds (autoreleased).
    static ScaleBy* create(float duration, float factorX, float factorY);

    // Ends at the target's start factors times the given factors.
    void startWithTarget(Node* target) override;

    // The same scaling (autoreleased).
    ScaleBy* clone() const override;

    // A scaling by the inverse factors (autoreleased); null (with a log line) for a factor 0.
    ScaleBy* reverse() const override;

protected:
    ScaleBy() = default;

    float _factorX = 1.0f;
    float _factorY = 1.0f;
};

}  // namespace engine
