/*
 * Runs the framework's CameraManager against the desktop camera plugin and checks that requests
 * are refused or answered with empty values and that neither photo handler is called. The fixture
 * redirects the engine log into its own vector, which is how a test tells a method the plugin
 * knows from one it doesn't: an unknown name leaves a line there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/plugin/PluginRegistry.h"
#include "framework/services/CameraManager.h"
#include "plugins/desktop/DesktopCameraPlugin.h"

namespace {

// The log sink is a lambda without captures, so it can reach the running fixture's vector only
// through a global.
std::vector<std::string>* gLogLines = nullptr;

class DesktopCameraPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLogLines = &logLines;
        engine::setLogSink([](const char* line) { gLogLines->push_back(line); });
        engine::PluginRegistry::getInstance()->registerPlugin(plugins::DesktopCameraPlugin::create());
    }
    void TearDown() override {
        // The sink goes first: a line logged after the pointer is cleared would be written through
        // null.
        engine::setLogSink(nullptr);
        gLogLines = nullptr;
        engine::PluginRegistry::getInstance()->clear();
        engine::Director::getInstance()->reset();
    }

    std::vector<std::string> logLines;
};

TEST_F(DesktopCameraPluginTest, TheCameraIsReportedUnavailableForEveryCall) {
    ASSERT_NE(engine::PluginRegistry::getInstance()->loadPlugin("PluginCamera"), nullptr);
    framework::CameraManager camera;
    camera.openCamera(framework::CameraManager::kCameraFacingFront, true);
    EXPECT_FALSE(camera.isCameraActive());
    EXPECT_FALSE(camera.isCameraFacingSupported(framework::CameraManager::kCameraFacingBack));
    bool called = false;
    EXPECT_FALSE(camera.takePhoto([&](const std::string&) { called = true; },
                                  [&](const std::string&) { called = true; }, 1.0f, 512, 1));
    EXPECT_FALSE(camera.isBusy());
    EXPECT_EQ(camera.getPhotoPath(), "");
    EXPECT_EQ(camera.getDetectedFacesJSON(), "");
    camera.closeCamera();
    // A minute of updates gives a postponed answer the chance to arrive before the handlers are
    // checked.
    camera.update(60.0f);
    EXPECT_FALSE(called);
    // Every method of the camera is one the plugin knows: none is logged as unknown.
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(DesktopCameraPluginTest, AMethodOutsideTheCameraIsUnknown) {
    engine::Plugin* plugin = engine::PluginRegistry::getInstance()->loadPlugin("PluginCamera");
    EXPECT_FALSE(plugin->callBool("scanBarcode"));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("scanBarcode"), std::string::npos);
}

}  // namespace
