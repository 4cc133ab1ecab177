/*
 * Calls the desktop native plugin by method name, with the clipboard, the pictures folder and the
 * URL opener replaced by fakes that the tests can inspect. Saving and sharing work in two steps: a
 * request carries a tag, and a second call with that tag fetches the result. Opening a URL starts
 * a child process that ends by itself and is reaped later by a timer on the director, so those
 * tests also watch the process table.
 */
#include "plugins/desktop/DesktopNativePlugin.h"

#include <gtest/gtest.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PluginsTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/math/Size.h"
#include "engine/platform/Device.h"
#include "engine/plugin/PluginParameter.h"
#include "engine/support/EngineFixture.h"
#include "framework/services/BuildConfig.h"
#include "support/LogCapture.h"

namespace {

using engine::PluginParameter;
using plugins::DesktopNativePlugin;
using pluginstest::ScopedEnv;

// The native plugin with the SDL codec, a fake clipboard, a pictures folder in a temporary
// folder and a fake xdg-open alone on PATH.
class DesktopNativePluginTest : public enginetest::EngineTest,
                                protected testsupport::LogLines,
                                protected pluginstest::PicturesFixture {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        startCapture();
        installPlatform();
        std::filesystem::create_directories(temp / "bin");
        pluginstest::writeScript(temp / "bin/", "xdg-open", "exit 0\n");
        plugin = DesktopNativePlugin::create();
        // This has to come before a test saves anything, or the picture would go to the folder the
        // plugin finds for itself.
        plugin->getPicturesFolder().setFolderOverride(pictures());
    }
    void TearDown() override {
        // A child may still be running when a test ends. Waiting for it here keeps it out of the
        // child counts of later tests, and needs the plugin, so it comes before the reset.
        EXPECT_TRUE(pluginstest::waitUntil(
            [this] { return plugin->getUrlLauncher().reapFinished() == 0; }));
        plugin.reset();
        // setDPI is static, so a value set by one test would otherwise carry over to the next.
        engine::Device::setDPI(0.0f);
        uninstallPlatform();
        stopCapture();
        EngineTest::TearDown();
    }

    // The map is taken by value, so adding the tag leaves the caller's copy alone. The tag travels
    // as decimal text here and as an integer in result().
    void callWithTag(const char* method, engine::PluginStringMap info, int tag) {
        info["tag"] = std::to_string(tag);
        plugin->callVoid(method, {PluginParameter::stringMap(info)});
    }
    int result(const char* getter, int tag) {
        return plugin->callInt(getter, {PluginParameter::integer(tag)});
    }

    // temp belongs to a base class, so it is already built when this member uses it.
    ScopedEnv path_{"PATH", temp / "bin"};
    engine::RefPtr<DesktopNativePlugin> plugin;
};

TEST_F(DesktopNativePluginTest, AnswersWithTheBuildsIdentity) {
    EXPECT_EQ(plugin->getName(), "PluginNative");
    EXPECT_EQ(plugin->callString("getBundleId"), framework::build::kBundleId);
    EXPECT_EQ(plugin->callString("getBundleVersion"), framework::build::kVersion);
    EXPECT_EQ(plugin->callInt("getBundleVersionNumber"), framework::build::kVersionNumber);
    EXPECT_FALSE(plugin->callString("getBundleId").empty());
}

TEST_F(DesktopNativePluginTest, ATabletHasADiagonalOfSevenInchesOrMore) {
    struct Case {
        engine::Size pixels;
        float dpi;
        bool tablet;
    };
    // The diagonal in pixels divided by the DPI gives inches. 1024 by 600 has a diagonal of about
    // 1187 pixels: 7.02 inches at 169 and 6.98 at 170, just either side of the limit. A DPI of
    // zero needs its own check, since the division would give infinity and pass as a tablet.
    const std::vector<Case> cases = {
        {{800, 480}, 240.0f, false},   // a phone: 3.9 inches
        {{1024, 600}, 169.0f, true},   // 7.02 inches
        {{1024, 600}, 170.0f, false},  // 6.98 inches
        {{1024, 768}, 160.0f, true},   // the default window at the default DPI: 8 inches
        {{2560, 1440}, 109.0f, true},  // a desktop monitor
        {{0, 0}, 160.0f, false},       // no window yet
        {{1024, 768}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels.width) + "x" + std::to_string(c.pixels.height) + " @" +
                     std::to_string(c.dpi));
        EXPECT_EQ(DesktopNativePlugin::isTabletScreen(c.pixels, c.dpi), c.tablet);
    }
    // The plugin reads the window and the screen.
    director()->setFrameSize(engine::Size(800, 480));
    engine::Device::setDPI(240.0f);
    EXPECT_FALSE(plugin->callBool("isTablet"));
    // The window stays the same and only the DPI changes: 933 pixels are 3.9 inches at 240 but 9.7
    // at 96.
    engine::Device::setDPI(96.0f);
    EXPECT_TRUE(plugin->callBool("isTablet"));
}

TEST_F(DesktopNativePluginTest, OpenUrlStartsTheOpenerAndItsTimerReapsTheEndedChild) {
    EXPECT_FALSE(plugin->callBool("openURL", {PluginParameter::string("market://details?id=x")}));
    EXPECT_FALSE(plugin->callBool("openURL", {PluginParameter::integer(7)}));
    EXPECT_FALSE(plugin->callBool("openURL"));
    // An unsupported scheme, a wrong argument type and a missing argument are refused before a
    // process starts, so the count of one below begins from zero.
    EXPECT_TRUE(pluginstest::childPids().empty());

    ASSERT_TRUE(
        plugin->callBool("openURL", {PluginParameter::string("https://crumbleton.example/")}));
    const std::vector<pid_t> children = pluginstest::childPids();
    ASSERT_EQ(children.size(), 1u);
    // The opener ends at once and stays a zombie until reaped.
    ASSERT_TRUE(
        pluginstest::waitUntil([&] { return pluginstest::processState(children[0]) == 'Z'; }));
    // The test never reaps the child itself. Stepping by the full interval makes the plugin's
    // timer do it, after which the process has no state left to read.
    director()->step(DesktopNativePlugin::kReapInterval);
    EXPECT_EQ(pluginstest::processState(children[0]), 0) << "still a zombie";
    EXPECT_TRUE(pluginstest::hasNoChildren());

    // PATH names only this folder, so without the script there is no opener to find.
    std::filesystem::remove(temp / "bin/xdg-open");
    EXPECT_FALSE(
        plugin->callBool("openURL", {PluginParameter::string("https://crumbleton.example/")}));
}

TEST_F(DesktopNativePluginTest, SavingAnImageAnswersByTag) {
    // 0 stands for a failed save as well as for a tag never used, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(result("getSaveImageResultByTag", 0), 0) << "never asked for";
    callWithTag("saveImageToGallery", {{"file", picture()}}, 0);
    callWithTag("saveImageToGallery", {{"file", picture()}}, 1);
    callWithTag("saveImageToGallery", {{"file", notAPicture()}}, 2);
    callWithTag("saveImageToGallery", {{"file", temp / "missing.png"}}, 3);
    callWithTag("saveImageToGallery", {}, 4);
    EXPECT_EQ(result("getSaveImageResultByTag", 0), 1);
    EXPECT_EQ(result("getSaveImageResultByTag", 1), 1);
    EXPECT_EQ(result("getSaveImageResultByTag", 2), 0);
    EXPECT_EQ(result("getSaveImageResultByTag", 3), 0);
    EXPECT_EQ(result("getSaveImageResultByTag", 4), 0);
    // Saving the same picture twice gives two files, so the second does not replace the first, and
    // the three failed requests leave nothing behind.
    EXPECT_EQ(filesIn(pictures()).size(), 2u);
}

TEST_F(DesktopNativePluginTest, TheSharingDialogCopiesTextAndLinkAndSavesThePicture) {
    struct Case {
        const char* what;
        engine::PluginStringMap info;
        bool clipboardWorks;
        const char* copied;  // null: nothing copied
        std::size_t picturesAfter;
        int answer;
    };
    const std::string link = "https://crumbleton.example/";
    // The pictures folder is not emptied between cases, so picturesAfter is a running count. The
    // answer is 1 only when something was asked for and every part of it worked: "clipboard fails"
    // still saves its picture, raising the count to 3, yet answers 0.
    const std::vector<Case> cases = {
        {"everything",
         {{"text", "I won!"}, {"link", link}, {"file", picture()}},
         true,
         "I won!\nhttps://crumbleton.example/",
         1,
         1},
        {"text only", {{"text", "I won!"}}, true, "I won!", 1, 1},
        {"link only", {{"link", link}}, true, "https://crumbleton.example/", 1, 1},
        {"picture only", {{"file", picture()}}, true, nullptr, 2, 1},
        {"picture missing",
         {{"text", "I won!"}, {"file", temp / "missing.png"}},
         true,
         "I won!",
         2,
         0},
        {"clipboard fails", {{"text", "I won!"}, {"file", picture()}}, false, nullptr, 3, 0},
        {"nothing", {}, true, nullptr, 3, 0},
    };
    // Each case gets a tag of its own, so an answer left by an earlier case cannot be taken for
    // this one.
    int tag = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clipboard.texts.clear();
        clipboard.fail = !c.clipboardWorks;
        callWithTag("showSharingDialog", c.info, tag);
        EXPECT_EQ(result("getSharingDialogResultByTag", tag), c.answer);
        EXPECT_EQ(clipboard.texts,
                  c.copied ? std::vector<std::string>{c.copied} : std::vector<std::string>{});
        EXPECT_EQ(filesIn(pictures()).size(), c.picturesAfter);
        ++tag;
    }
    engine::Platform::setClipboard(nullptr);
    callWithTag("showSharingDialog", {{"text", "I won!"}}, tag);
    EXPECT_EQ(result("getSharingDialogResultByTag", tag), 0) << "no clipboard";
    EXPECT_TRUE(logged("no clipboard"));
}

TEST_F(DesktopNativePluginTest, UnknownMethodsAnswerFailure) {
    // An unknown method answers with 0, false or empty text, according to the type asked for. That
    // looks like an ordinary failure to the caller, so the log is where the missing name shows.
    EXPECT_EQ(plugin->callInt("getCameraResultByTag", {PluginParameter::integer(0)}), 0);
    EXPECT_FALSE(plugin->callBool("isPhone"));
    EXPECT_EQ(plugin->callString("getDeviceName"), "");
    EXPECT_TRUE(logged("no method \"getDeviceName\""));
}

}  // namespace
