#include "framework/settings/MathUtils.h"

#include <cmath>

namespace framework {

float mapProportional(float x, float fromMin, float fromMax, float toMin, float toMax) {
    if (fromMax == fromMin) {
        return toMin;
    }
    return toMin + (x - fromMin) / (fromMax - fromMin) * (toMax - toMin);
}

float getRangedAngle(float angle) {
    if (!std::isfinite(angle)) {
        return 0.0f;
    }
    // fmod instead of repeated steps of 360: a large angle would take very long, and one
    // beyond 2^32 would never change by adding 360 at float precision.
    float ranged = std::fmod(angle, 360.0f);
    if (ranged < 0.0f) {
        ranged += 360.0f;
    }
    if (ranged >= 360.0f) {
        // A tiny negative angle rounds up to exactly 360 when lifted.
        ranged -= 360.0f;
    }
    return ranged + 0.0f;  // Turns -0 into +0.
}

float getShortestAngle(float from, float to) {
    const float d = getRangedAngle(to) - getRangedAngle(from);
    if (d > 180.0f) {
        return d - 360.0f;
    }
    if (d < -180.0f) {
        return d + 360.0f;
    }
    return d;
}

}  // namespace framework
