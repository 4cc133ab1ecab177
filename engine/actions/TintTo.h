#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Color.h"

namespace engine {

// Changes the target's colour to a value, channel by channel (rounded, kept in 0..255); the
// last update sets the colour exactly.
class TintTo : public ActionInterval {
public:
    // A tint to `color` over `duration` seconds (autoreleased).
    static TintTo* create(float duration, const Color3B& color);

    // A tint to the colour (red, green, blue) over `duration` seconds (autoreleased).
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    // Sets duration and end colour; always succeeds.
    bool initWithDuration(float duration, const Color3B& color);

    // Remembers the target's colour as the start.
    void startWithTarget(Node* target) override;

    // Sets each channel to start * (1 - t) + end * t, rounded.
    void update(float t) override;

    // The same tint (autoreleased).
    TintTo* clone() const override;

protected:
    TintTo() = default;

    Color3B _from;
    Color3B _to;
};

}  // namespace engine
