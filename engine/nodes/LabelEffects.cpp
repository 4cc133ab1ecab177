/*
 * Turns the alpha channel of a picture into a larger white picture whose alpha holds the shape
 * either grown or blurred. Both effects take the same path: the coverage is copied as floats into
 * a buffer with an empty border, the effect works on those floats, and the result is rounded back
 * to bytes. The source's own colours are ignored, and nothing is kept between calls.
 */
#include "engine/nodes/LabelEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::labeleffects {

namespace {

// The source's alpha as floats in a zero border `pad` pixels wide.
std::vector<float> paddedAlpha(const Image& source, int pad, int& width, int& height) {
    width = source.width + 2 * pad;
    height = source.height + 2 * pad;
    std::vector<float> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                             0.0f);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            // Shifting by `pad` on both axes centres the source in the border; the fourth byte of
            // each pixel is its alpha.
            alpha[static_cast<std::size_t>(y + pad) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x + pad)] =
                static_cast<float>(source.pixels[source.offsetOf(x, y) + 3]) / 255.0f;
        }
    }
    return alpha;
}

// A white picture with `alpha` (0 to 1) as its coverage.
Image whiteWithAlpha(const std::vector<float>& alpha, int width, int height) {
    Image image = Image::blank(width, height);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        image.pixels[i * 4] = 255;
        image.pixels[i * 4 + 1] = 255;
        image.pixels[i * 4 + 2] = 255;
        // The clamp comes before the rounding because a blurred sum can land slightly above 1 and
        // would not fit a byte. A coverage of 0.5 becomes 127.5 and rounds to 128.
        image.pixels[i * 4 + 3] =
            static_cast<std::uint8_t>(std::lround(std::clamp(alpha[i], 0.0f, 1.0f) * 255.0f));
    }
    return image;
}

}  // namespace

// A radius of 2.3 gives 3. Zero, negative, infinite and NaN radii give 0, which both effects treat
// as no effect.
int padding(float radius) {
    return radius > 0.0f && std::isfinite(radius) ? static_cast<int>(std::ceil(radius)) : 0;
}

Image dilate(const Image& source, float radius) {
    const int pad = padding(radius);
    int width = 0;
    int height = 0;
    const std::vector<float> alpha = paddedAlpha(source, pad, width, height);
    // Even without an effect the result is the white version of the source, not a copy, so its
    // colours are still dropped.
    if (pad == 0) {
        return whiteWithAlpha(alpha, width, height);
    }
    struct Tap {
        int dx;
        int dy;
        float weight;
    };
    // The disc is worked out once and reused for each pixel.
    std::vector<Tap> disc;
    for (int dy = -pad; dy <= pad; ++dy) {
        for (int dx = -pad; dx <= pad; ++dx) {
            const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // The weight falls from 1 to 0 over one pixel around the radius. With radius 2, a
            // distance of 1 gives 1, a distance of 2 gives 0.5 and the offset (2, 1), at about
            // 2.24, gives 0.26.
            const float weight = std::clamp(radius + 0.5f - distance, 0.0f, 1.0f);
            if (weight > 0.0f) {
                disc.push_back({dx, dy, weight});
            }
        }
    }
    std::vector<float> grown(alpha.size(), 0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float best = 0.0f;
            for (const Tap& tap : disc) {
                const int sx = x + tap.dx;
                const int sy = y + tap.dy;
                if (sx < 0 || sy < 0 || sx >= width || sy >= height) {
                    continue;
                }
                // Taking the maximum instead of a sum keeps overlapping taps from adding up to
                // more coverage than the strongest one gives.
                best = std::max(
                    best, alpha[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(sx)] *
                              tap.weight);
                // Alpha and weight are at most 1, so no later tap can beat this value.
                if (best >= 1.0f) {
                    break;
                }
            }
            grown[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)] = best;
        }
    }
    return whiteWithAlpha(grown, width, height);
}

Image blur(const Image& source, float radius) {
    const int pad = padding(radius);
    int width = 0;
    int height = 0;
    std::vector<float> alpha = paddedAlpha(source, pad, width, height);
    if (pad == 0) {
        return whiteWithAlpha(alpha, width, height);
    }
    // The floor of 0.5 keeps the divisor below well away from zero for tiny radii: radius 0.4 uses
    // 0.5, radius 4 uses 2.
    const float sigma = std::max(radius / 2.0f, 0.5f);
    std::vector<float> kernel(static_cast<std::size_t>(2 * pad + 1));
    float sum = 0.0f;
    for (std::size_t k = 0; k < kernel.size(); ++k) {
        const auto i = static_cast<float>(static_cast<int>(k) - pad);
        const float weight = std::exp(-(i * i) / (2.0f * sigma * sigma));
        kernel[k] = weight;
        sum += weight;
    }
    // Weights that sum to 1 leave the inside of a large opaque area opaque.
    for (float& weight : kernel) {
        weight /= sum;
    }
    // The weight of offset i (from -pad to pad) is centre[i].
    const float* centre = kernel.data() + pad;
    const auto at = [width](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    };
    // A Gaussian splits into a row pass and a column pass, so radius 4 needs 9 + 9 reads per pixel
    // instead of 81. The row pass needs its own buffer because it still reads unblurred
    // neighbours; the column pass reads `pass` and can overwrite `alpha`.
    std::vector<float> pass(alpha.size(), 0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float value = 0.0f;
            for (int i = -pad; i <= pad; ++i) {
                const int sx = x + i;
                // Samples outside the buffer count as transparent, and the remaining weights are
                // not scaled up to make up for them.
                if (sx >= 0 && sx < width) {
                    value += alpha[at(sx, y)] * centre[i];
                }
            }
            pass[at(x, y)] = value;
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float value = 0.0f;
            for (int i = -pad; i <= pad; ++i) {
                const int sy = y + i;
                if (sy >= 0 && sy < height) {
                    value += pass[at(x, sy)] * centre[i];
                }
            }
            alpha[at(x, y)] = value;
        }
    }
    return whiteWithAlpha(alpha, width, height);
}

}  // namespace engine::labeleffects
