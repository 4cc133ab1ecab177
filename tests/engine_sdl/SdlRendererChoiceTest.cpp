/*
 * Checks in which order software and accelerated drawing are tried, and when a machine counts as
 * having a graphics device. A table of situations goes through chooseDrawings, and the returned
 * list has to match the row exactly. The device tests build a temporary folder laid out like /dev
 * and pass its path to hasGraphicsDevice, so their result does not depend on the hardware they run
 * on. These tests are skipped outside Linux.
 */
#include "engine/platform/sdl/SdlRendererChoice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::SdlDrawing;
using engine::SdlRendererPreference;
using ::testing::ElementsAreArray;

constexpr SdlDrawing kSoftware = SdlDrawing::Software;
constexpr SdlDrawing kAccelerated = SdlDrawing::Accelerated;

struct ChoiceCase {
    const char* name;
    SdlRendererPreference preference;
    bool headless;
    bool hasGraphicsDevice;
    const char* requestedRenderDriver;
    std::vector<SdlDrawing> drawings;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChoiceCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class SdlRendererChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SdlRendererChoiceTest, TriesTheChosenDrawingFirstAndTheOtherAsTheFallback) {
    const ChoiceCase& c = GetParam();
    engine::SdlGraphicsSituation situation;
    situation.preference = c.preference;
    situation.headless = c.headless;
    situation.hasGraphicsDevice = c.hasGraphicsDevice;
    situation.requestedRenderDriver = c.requestedRenderDriver;
    // The matcher compares length as well as order, so an extra fallback fails the headless row
    // just as a swapped pair fails the others.
    EXPECT_THAT(engine::chooseDrawings(situation), ElementsAreArray(c.drawings));
}

const ChoiceCase kChoiceCases[] = {
    // Without a GPU, GL would be a software rasteriser: SDL's own software drawing instead.
    {"AutomaticWithoutAGraphicsDevice", SdlRendererPreference::Automatic, false, false, "",
     {kSoftware, kAccelerated}},
    {"AutomaticWithAGraphicsDevice", SdlRendererPreference::Automatic, false, true, "",
     {kAccelerated, kSoftware}},
    {"AcceleratedAskedForWithoutADevice", SdlRendererPreference::Accelerated, false, false, "",
     {kAccelerated, kSoftware}},
    {"SoftwareAskedForWithADevice", SdlRendererPreference::Software, false, true, "",
     {kSoftware, kAccelerated}},
    // The user's SDL_RENDER_DRIVER wins over the preference and the device.
    {"UserAsksForSoftware", SdlRendererPreference::Accelerated, false, true, "software",
     {kSoftware, kAccelerated}},
    {"UserNamesAGlRenderer", SdlRendererPreference::Automatic, false, false, "opengl",
     {kAccelerated, kSoftware}},
    // Headless always draws in software, with nothing else to fall back to.
    {"Headless", SdlRendererPreference::Accelerated, true, true, "opengl", {kSoftware}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SdlRendererChoiceTest, ::testing::ValuesIn(kChoiceCases),
                         [](const ::testing::TestParamInfo<ChoiceCase>& param) {
                             // The name goes into the test's name unchanged, so each row needs a
                             // unique one made of letters, digits and underscores.
                             return std::string(param.param.name);
                         });

// A folder standing for /dev, removed with the test.
class FakeDevices : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run at the same time out of
        // each other's folders.
        _root = std::filesystem::temp_directory_path() /
                ("crumbleton-devices-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed leaves its folder behind and process ids come round again, so old
        // entries are cleared first.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    void add(const std::string& relative) {
        const std::filesystem::path path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the empty file exists by the
        // time add returns.
        std::ofstream(path.string()) << "";
    }
    std::string root() const { return _root.string(); }

private:
    std::filesystem::path _root;
};

// The folder grows step by step and the checks rely on that order: card0 is still there at the
// last one, so the render node alone turns the answer to true.
TEST_F(FakeDevices, ARenderNodeOrAVendorDeviceIsAGraphicsDevice) {
#if !defined(__linux__)
    GTEST_SKIP() << "devices are only looked for on Linux";
#endif
    EXPECT_FALSE(engine::hasGraphicsDevice(root())) << "no dri folder at all";
    add("dri/card0");
    EXPECT_FALSE(engine::hasGraphicsDevice(root())) << "a display controller renders nothing";
    add("dri/renderD128");
    EXPECT_TRUE(engine::hasGraphicsDevice(root()));
}

// No dri folder is made here, so a true answer can only come from nvidia0.
TEST_F(FakeDevices, TheVendorDriversDeviceCountsWithoutARenderNode) {
#if !defined(__linux__)
    GTEST_SKIP() << "devices are only looked for on Linux";
#endif
    add("nvidia0");
    EXPECT_TRUE(engine::hasGraphicsDevice(root()));
}

}  // namespace
