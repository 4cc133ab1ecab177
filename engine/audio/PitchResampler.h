#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Changes the pitch of interleaved 16-bit samples by resampling: the output plays `pitch`
// times as fast (pitch 2 is an octave up and half as long), each output sample linearly
// interpolated between its two neighbours in the input. `channels` samples make one frame and
// are resampled independently. Output frame i reads input position i * pitch; the output ends
// at the last frame whose position lies inside the input, so the last input frame is never
// extrapolated. Empty input, a non-positive channel count or a pitch that is not positive and
// finite gives an empty result; a trailing incomplete frame is ignored.
std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t sampleCount, int channels,
                                      float pitch);

}  // namespace engine
