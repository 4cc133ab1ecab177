#pragma once

namespace framework {

// Maps `x` linearly from [fromMin, fromMax] onto [toMin, toMax], without clamping. An empty
// source range (fromMin == fromMax) gives toMin.
float mapProportional(float x, float fromMin, float fromMax, float toMin, float toMax);

// The angle in degrees brought into [0, 360) by whole turns. NaN and infinities give 0.
float getRangedAngle(float angle);

// The signed turn in degrees, within [-180, 180], from `from` to `to` the short way round.
float getShortestAngle(float from, float to);

}  // namespace framework
