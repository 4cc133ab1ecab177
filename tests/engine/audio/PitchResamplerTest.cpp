#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/audio/PitchResampler.h"

namespace {

using engine::resampleForPitch;

struct ResampleCase {
    const char* name;
    std::vector<int16_t> input;
    int channels;
    float pitch;
    std::vector<int16_t> expected;
};

class PitchResamplerTest : public testing::TestWithParam<ResampleCase> {};

TEST_P(PitchResamplerTest, InterpolatesBetweenNeighbouringFrames) {
    const ResampleCase& c = GetParam();
    EXPECT_EQ(resampleForPitch(c.input.data(), c.input.size(), c.channels, c.pitch), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PitchResamplerTest,
    testing::Values(
        ResampleCase{"Unchanged", {0, 100, -100, 7}, 1, 1.0f, {0, 100, -100, 7}},
        // An octave up keeps every other frame and stops at the last one inside the input.
        ResampleCase{"OctaveUp", {0, 10, 20, 30, 40}, 1, 2.0f, {0, 20, 40}},
        ResampleCase{"OctaveUpEvenLength", {0, 10, 20, 30}, 1, 2.0f, {0, 20}},
        // An octave down puts the midpoint between each pair.
        ResampleCase{"OctaveDown", {0, 100, -100}, 1, 0.5f, {0, 50, 100, 0, -100}},
        ResampleCase{"Fractional", {0, 400}, 1, 0.25f, {0, 100, 200, 300, 400}},
        // Stereo frames: left and right are interpolated each on their own.
        ResampleCase{"StereoDown", {0, 1000, 100, -1000}, 2, 0.5f, {0, 1000, 50, 0, 100, -1000}},
        ResampleCase{
            "StereoUpDropsTheTrailingHalfFrame", {1, 2, 3, 4, 5, 6, 9}, 2, 2.0f, {1, 2, 5, 6}},
        // The extremes of the sample range survive interpolation without overflow (halves round
        // away from zero).
        ResampleCase{"FullRange", {INT16_MIN, INT16_MAX}, 1, 0.5f, {INT16_MIN, -1, INT16_MAX}},
        ResampleCase{"SingleFrame", {42}, 1, 3.0f, {42}}, ResampleCase{"Empty", {}, 1, 2.0f, {}},
        ResampleCase{"NoChannels", {1, 2}, 0, 1.0f, {}},
        ResampleCase{"ZeroPitch", {1, 2}, 1, 0.0f, {}},
        ResampleCase{"NegativePitch", {1, 2}, 1, -1.0f, {}},
        ResampleCase{"InfinitePitch", {1, 2}, 1, std::numeric_limits<float>::infinity(), {}}),
    [](const testing::TestParamInfo<ResampleCase>& param) {
        return std::string(param.param.name);
    });

TEST(PitchResamplerLengthTest, ALongSoundShrinksOrGrowsByThePitch) {
    const std::vector<int16_t> input(44100 * 2, 5);  // one second of stereo
    for (const float pitch : {0.5f, 0.8f, 1.5f, 2.0f, 4.0f}) {
        SCOPED_TRACE(pitch);
        const std::vector<int16_t> out = resampleForPitch(input.data(), input.size(), 2, pitch);
        ASSERT_EQ(out.size() % 2, 0u);
        const double frames = static_cast<double>(out.size() / 2);
        EXPECT_NEAR(frames, 44100.0 / pitch, 1.0);
        EXPECT_EQ(out.front(), 5);
        EXPECT_EQ(out.back(), 5);
    }
}

}  // namespace
