/*
 * Computes easing curves as plain functions without state. Each one first lets atEnd() settle
 * progress at or beyond the ends, so the formulas below run only for t strictly between 0 and 1.
 * That matters most for the elastic curve, whose sine term need not vanish at t = 1.
 */
#include "engine/actions/EaseFunctions.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {

constexpr float kDefaultPeriod = 0.3f;

// Handles the ends so that every curve starts and stops exactly.
bool atEnd(float t, float& result) {
    if (t <= 0.0f) {
        result = 0.0f;
        return true;
    }
    if (t >= 1.0f) {
        result = 1.0f;
        return true;
    }
    return false;
}

}  // namespace

float easeIn(float t, float rate) {
    float result = 0.0f;
    if (atEnd(t, result)) {
        return result;
    }
    return std::pow(t, rate);
}

float easeOut(float t, float rate) {
    float result = 0.0f;
    if (atEnd(t, result)) {
        return result;
    }
    // Replacing a rate of zero avoids a division by zero. With rate 2, t = 0.25 gives 0.5.
    return std::pow(t, 1.0f / (rate > 0.0f ? rate : 1.0f));
}

float easeInOut(float t, float rate) {
    float result = 0.0f;
    if (atEnd(t, result)) {
        return result;
    }
    const float doubled = t * 2.0f;
    if (doubled < 1.0f) {
        return 0.5f * std::pow(doubled, rate);
    }
    return 1.0f - 0.5f * std::pow(2.0f - doubled, rate);
}

float bounceOut(float t) {
    float result = 0.0f;
    if (atEnd(t, result)) {
        return result;
    }
    // This is 2.75 squared, so the pieces meet at 1 where they split; t = 0.5 falls in the second
    // and gives about 0.766.
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) {
        return k * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float elasticOut(float t, float period) {
    float result = 0.0f;
    if (atEnd(t, result)) {
        return result;
    }
    const float p = period > 0.0f ? period : kDefaultPeriod;
    // A quarter period of shift makes the sine -1 at t = 0, cancelling the added 1. With period
    // 0.3, t = 0.15 gives about 1.35, an overshoot.
    const float shift = p / 4.0f;
    return std::pow(2.0f, -10.0f * t) *
               std::sin((t - shift) * 2.0f * std::numbers::pi_v<float> / p) +
           1.0f;
}

}  // namespace engine::easing
