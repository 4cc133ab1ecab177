#pragma once

namespace engine::easing {

// Easing curves: each maps the linear progress t of an action to the progress shown.
// Every curve returns exactly 0 for t <= 0 and exactly 1 for t >= 1, so an eased action
// always ends on its exact end value.

// Accelerates from rest: t^rate.
float easeIn(float t, float rate);

// Decelerates to rest: t^(1/rate). A rate <= 0 is treated as 1 (linear).
float easeOut(float t, float rate);

// Accelerates over the first half and decelerates over the second:
// (2t)^rate / 2 below t = 0.5, 1 - (2 - 2t)^rate / 2 above it.
float easeInOut(float t, float rate);

// Falls onto the end value and bounces three times, each bounce lower: the quadratic
// pieces 7.5625 t^2 (+ 0.75, 0.9375, 0.984375) split at 1/2.75, 2/2.75 and 2.5/2.75.
float bounceOut(float t);

// Overshoots the end value and settles in a decaying sine:
// 2^(-10t) * sin((t - period/4) * 2 pi / period) + 1. A period <= 0 is treated as 0.3.
float elasticOut(float t, float period);

}  // namespace engine::easing
