/*
 * Builds the output frame by frame, mapping each one back to a fractional input position and
 * blending the two input frames around it.
 */
#include "engine/audio/PitchResampler.h"

#include <cmath>

namespace engine {

std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t sampleCount, int channels,
                                      float pitch) {
    std::vector<int16_t> out;
    // Checked before the cast to size_t, where a negative channel count would turn into a huge
    // width.
    if (samples == nullptr || channels <= 0 || !std::isfinite(pitch) || pitch <= 0.0f) {
        return out;
    }
    const auto width = static_cast<size_t>(channels);
    const size_t inFrames = sampleCount / width;
    if (inFrames == 0) {
        return out;
    }
    // Positions 0, pitch, 2 * pitch, ... up to and including the last input frame.
    const double step = pitch;
    // Five input frames at pitch 2 give floor(4 / 2) + 1 = 3 output frames, read at positions 0, 2
    // and 4.
    const auto outFrames =
        static_cast<size_t>(std::floor(static_cast<double>(inFrames - 1) / step)) + 1;
    out.resize(outFrames * width);
    for (size_t frame = 0; frame < outFrames; ++frame) {
        const double position = static_cast<double>(frame) * step;
        auto first = static_cast<size_t>(position);
        if (first >= inFrames) {
            first = inFrames - 1;  // rounding at the very end
        }
        // The last frame has no right neighbour and is paired with itself, so b - a is 0.
        const size_t second = first + 1 < inFrames ? first + 1 : first;
        const double fraction = position - static_cast<double>(first);
        for (size_t c = 0; c < width; ++c) {
            const double a = samples[first * width + c];
            const double b = samples[second * width + c];
            out[frame * width + c] = static_cast<int16_t>(std::lround(a + (b - a) * fraction));
        }
    }
    return out;
}

}  // namespace engine
