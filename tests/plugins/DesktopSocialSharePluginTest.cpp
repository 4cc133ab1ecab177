/*
 * Runs the share plugin against a fake clipboard and a temporary pictures folder and checks what
 * each share leaves behind. A share copies text, saves a picture or both, and its result reaches
 * the listener only when the main thread queue runs, so a test shares, calls nextFrame and then
 * reads outcomes. The queue, the autorelease pool and the plugin registry are shared by the whole
 * process, so the fixture and the last test empty them to keep tests apart.
 */
#include "plugins/desktop/DesktopSocialSharePlugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PluginsTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/plugin/PluginRegistry.h"
#include "support/LogCapture.h"

namespace {

using plugins::DesktopSocialSharePlugin;

struct Outcome {
    int code;
    std::string message;
    // The member by member comparison lets EXPECT_EQ compare whole vectors of outcomes, so an
    // extra or missing report fails as well as a wrong code.
    bool operator==(const Outcome&) const = default;
};

// The share plugin with the SDL codec, a fake clipboard and a pictures folder of its own; its
// listener's outcomes are collected.
class DesktopSocialSharePluginTest : public testsupport::LogCapture,
                                     protected pluginstest::PicturesFixture {
protected:
    void SetUp() override {
        LogCapture::SetUp();
        // Results still queued by an earlier test would otherwise run in this test's first
        // nextFrame.
        engine::MainThreadQueue::getInstance()->clear();
        installPlatform();
        plugin = DesktopSocialSharePlugin::create();
        plugin->getPicturesFolder().setFolderOverride(pictures());
        plugin->setListener([this](int code, const std::string& message) {
            outcomes.push_back({code, message});
        });
    }
    void TearDown() override {
        // The plugin goes first, while the platform it was created on is still installed;
        // uninstallPlatform comes after the queue and the pool have let go of what they hold.
        plugin.reset();
        engine::MainThreadQueue::getInstance()->clear();
        engine::AutoreleasePool::getInstance()->clear();
        uninstallPlatform();
        LogCapture::TearDown();
    }
    static void nextFrame() { engine::MainThreadQueue::getInstance()->runQueued(); }

    engine::RefPtr<DesktopSocialSharePlugin> plugin;
    std::vector<Outcome> outcomes;
};

TEST_F(DesktopSocialSharePluginTest,
       ASharePutsTheTextOnTheClipboardSavesThePictureAndReportsALaterFrame) {
    // One share request and its expected traces. picturesAfter counts all files in the folder so
    // far, not those of this case, because the folder is never emptied between cases: 1 after the
    // first picture, still 1 after the text-only share, then 2 to the end. The order of the cases
    // therefore matters.
    struct Case {
        const char* what;
        engine::PluginStringMap info;
        bool clipboardWorks;
        std::vector<std::string> copied;
        std::size_t picturesAfter;
        int code;
    };
    const std::string link = "https://crumbleton.example/";
    const std::vector<Case> cases = {
        {"message, link and picture",
         {{"title", "Crumbleton"},
          {"message", "I won!"},
          {"short_message", "Won"},
          {"link", link},
          {"image", picture()},
          {"mode", "WITH_UI_IF_AVAILABLE"}},
         true,
         {"I won!\nhttps://crumbleton.example/"},
         1,
         0},
        {"the title stands in for a missing message",
         {{"title", "Crumbleton"}, {"link", link}},
         true,
         {"Crumbleton\nhttps://crumbleton.example/"},
         1,
         0},
        {"picture only", {{"image", picture()}}, true, {}, 2, 0},
        {"undecodable picture",
         {{"message", "I won!"}, {"image", notAPicture()}},
         true,
         {"I won!"},
         2,
         2},
        {"clipboard fails", {{"message", "I won!"}}, false, {}, 2, 2},
        {"nothing to share", {{"mode", "SILENT_IF_AVAILABLE"}}, true, {}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        outcomes.clear();
        clipboard.texts.clear();
        // Set anew for each case, so the failing clipboard of one case doesn't carry over to the
        // next.
        clipboard.fail = !c.clipboardWorks;
        plugin->share(c.info);
        EXPECT_TRUE(outcomes.empty()) << "reported inside the call";
        nextFrame();
        // A failure is reported with code 2 even if a part succeeded: with the undecodable picture
        // the text is still copied, yet the outcome is 2.
        EXPECT_EQ(outcomes, (std::vector<Outcome>{{c.code, ""}}));
        EXPECT_EQ(clipboard.texts, c.copied);
        EXPECT_EQ(filesIn(pictures()).size(), c.picturesAfter);
    }
}

TEST_F(DesktopSocialSharePluginTest, TheDeveloperInfoStaysOutOfTheLog) {
    const engine::PluginStringMap info = {
        {"fb_app_id", "fb-4815162342"},
        {"tw_consumer_key", "twkey-Zq8yVbX3"},
        {"tw_consumer_secret", "twsecret-9fJ2kLmQ7rT"},
        {"tw_callback_url", "https://callback.example/tw?token=cb-77aa"},
        {"vk_app_id", "vk-31337"},
        {"gp_app_id", "gp-2718"},
        {"log_out_message", "Log out?"},
        {"services", "Facebook,Twitter,GooglePlus,Vkontakte"},
    };
    plugin->configureDeveloperInfo(info);
    plugin->share({{"message", "I won!"}});
    nextFrame();
    // This line must be present, or the absence checks below would also pass with a log that
    // captured nothing.
    EXPECT_TRUE(logged("services asked for: Facebook,Twitter,GooglePlus,Vkontakte"));
    // For the callback address only its token is searched for, so a log line with a part of the
    // address would be caught too.
    for (const char* secret : {"fb-4815162342", "twkey-Zq8yVbX3", "twsecret-9fJ2kLmQ7rT", "cb-77aa",
                               "vk-31337", "gp-2718"}) {
        EXPECT_FALSE(logged(secret)) << secret;
    }
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{0, ""}}));
}

TEST_F(DesktopSocialSharePluginTest, LoadsAsAShareKindPlugin) {
    engine::PluginRegistry::getInstance()->registerPlugin(plugin.get());
    EXPECT_EQ(engine::PluginRegistry::getInstance()->loadPluginOfKind<engine::SharePlugin>(
                  "PluginSocialShare"),
              plugin.get());
    // The registry outlives the test, so the plugin is taken out before the fixture tears down its
    // platform.
    engine::PluginRegistry::getInstance()->clear();
}

}  // namespace
