#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Changes the target's opacity to a value; intermediate values are rounded and kept in
// 0..255 (also when an ease overshoots), the last update sets the value exactly.
class FadeTo : public ActionInterval {
public:
    // A fade to `opacity` over `duration` seconds (autoreleased).
    static FadeTo* create(float duration, std::uint8_t opacity);

    // Sets duration and end opacity; always succeeds.
    bool initWithDuration(float duration, std::uint8_t opacity);

    // Remembers the target's opacity as the start.
    void startWithTarget(Node* target) override;

    // Sets the opacity to start * (1 - t) + end * t, rounded.
    void update(float t) override;

    // The same fade (autoreleased).
    FadeTo* clone() const override;

protected:
    FadeTo() = default;

    std::uint8_t _from = 255;
    std::uint8_t _to = 255;
};

// Fades the target in to full opacity (255).
class FadeIn : public FadeTo {
public:
    // A fade to 255 over `duration` seconds (autoreleased).
    static FadeIn* create(float duration);

    // The same fade (autoreleased).
    FadeIn* clone() const override;

    // A fade out over the same time (autoreleased).
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

// Fades the target out to full transparency (0).
class FadeOut : public FadeTo {
public:
    // A fade to 0 over `duration` seconds (autoreleased).
    static FadeOut* create(float duration);

    // The same fade (autoreleased).
    FadeOut* clone() const override;

    // A fade in over the same time (autoreleased).
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

}  // namespace engine
