/*
 * Tests the sharing manager with a fake plugin that records what it is sent: the set-up with
 * identifiers, share requests, outcomes passed to listeners, and screenshots. An outcome posted by
 * the plugin reaches the listeners when the next frame runs. A screenshot takes two frames: the
 * first is drawn, read back from the renderer and saved through the image codec, and the second
 * brings the completion that sends the share call. The test renderer and codec are installed
 * globally and have to be withdrawn after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Platform.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/renderer/RenderTarget.h"
#include "framework/services/SharingManager.h"
#include "tests/framework/services/FakePlugin.h"
#include "tests/framework/services/ServicesTestFixture.h"

namespace {

using engine::PluginStringMap;
using framework::SharingManager;
using servicestest::FakeSharePlugin;

// Holds the plugin but no manager: each test makes its own, so that it can first clear the
// registry or end the manager's life at a chosen moment.
class SharingManagerTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        plugin = servicestest::registerFake<FakeSharePlugin>("PluginSocialShare");
    }

    // Returns the parameters of the latest set-up call, so a test may initialize twice and see the
    // second result. Without such a call the map is empty, and looking up a key with at throws.
    PluginStringMap developerInfo() const {
        const auto calls = plugin->callsOf("configureDeveloperInfo");
        return calls.empty() ? PluginStringMap{} : calls.back().map();
    }

    engine::RefPtr<FakeSharePlugin> plugin;
};

// One combination of identifiers and the service list it produces. The fields are C strings
// because null and empty differ: null leaves a service out, while an empty text still counts as
// given.
struct ServicesCase {
    const char* facebook;
    const char* twitterKey;
    const char* twitterSecret;
    const char* vkontakte;
    const char* googlePlus;
    const char* services;
};

class SharingServicesTest : public SharingManagerTest,
                            public ::testing::WithParamInterface<ServicesCase> {};

TEST_P(SharingServicesTest, TheServicesAreThoseWhoseIdentifiersAreGivenInAFixedOrder) {
    const ServicesCase& c = GetParam();
    SharingManager manager;
    // The null in the middle is the callback URL, which has no part in choosing the services.
    manager.initWithIdentifiers(c.facebook, c.twitterKey, c.twitterSecret, nullptr, c.vkontakte,
                                c.googlePlus);
    EXPECT_EQ(developerInfo().at("services"), c.services);
}

// Twitter needs both its texts; the key or the secret alone gives an empty list. Google Plus is
// listed before Vkontakte although its argument comes after it. In the last row the empty texts
// enable three services, and the null keeps Google Plus out.
INSTANTIATE_TEST_SUITE_P(
    Combinations, SharingServicesTest,
    ::testing::Values(ServicesCase{nullptr, nullptr, nullptr, nullptr, nullptr, ""},
                      ServicesCase{"fb", "key", "secret", "vk", "gp",
                                   "Facebook,Twitter,GooglePlus,Vkontakte"},
                      ServicesCase{"fb", nullptr, nullptr, nullptr, nullptr, "Facebook"},
                      ServicesCase{nullptr, "key", nullptr, nullptr, nullptr, ""},
                      ServicesCase{nullptr, nullptr, "secret", nullptr, nullptr, ""},
                      ServicesCase{nullptr, "key", "secret", nullptr, nullptr, "Twitter"},
                      ServicesCase{nullptr, nullptr, nullptr, nullptr, "", "GooglePlus"},
                      ServicesCase{nullptr, nullptr, nullptr, "vk", nullptr, "Vkontakte"},
                      ServicesCase{"", "", "", "", nullptr, "Facebook,Twitter,Vkontakte"}));

// Compares the whole map, so it also shows that the log-out texts and the service list are added
// without the caller passing them.
TEST_F(SharingManagerTest, TheDeveloperInfoHoldsTheGivenIdentifiersAndTheLogOutTexts) {
    SharingManager manager;
    manager.initWithIdentifiers("fb-1", "tw-key", "tw-secret", "https://cb.example/", "vk-2",
                                "gp-3");
    EXPECT_EQ(developerInfo(), (PluginStringMap{{"fb_app_id", "fb-1"},
                                                {"tw_consumer_key", "tw-key"},
                                                {"tw_consumer_secret", "tw-secret"},
                                                {"tw_callback_url", "https://cb.example/"},
                                                {"vk_app_id", "vk-2"},
                                                {"gp_app_id", "gp-3"},
                                                {"log_out_message", "Do you want to log out?"},
                                                {"log_out_yes", "Yes"},
                                                {"log_out_no", "No"},
                                                {"services",
                                                 "Facebook,Twitter,GooglePlus,Vkontakte"}}));

    // The short form sends no callback URL and an empty Google Plus id, which enables it.
    manager.initWithIdentifiers("fb-1", nullptr, nullptr, "vk-2");
    // Reads the second set-up. The counts of zero below show that a null identifier sends no entry
    // at all, whereas the empty Google Plus id is sent as an empty value.
    const PluginStringMap info = developerInfo();
    EXPECT_EQ(info.count("tw_callback_url"), 0u);
    EXPECT_EQ(info.count("tw_consumer_key"), 0u);
    EXPECT_EQ(info.at("gp_app_id"), "");
    EXPECT_EQ(info.at("services"), "Facebook,GooglePlus,Vkontakte");
}

// Modes run from 1 to 4, and a number outside them has an empty text. Result codes 0 to 2 have a
// meaning of their own; other values, negative ones included, are reported as unknown.
TEST_F(SharingManagerTest, TheModeTextsAndTheResultCodes) {
    const std::vector<std::pair<int, std::string>> modes = {
        {0, ""},
        {1, "SILENT_IF_AVAILABLE"},
        {2, "SILENT_IF_LOGGED_IN"},
        {3, "ANY_WITHOUT_LOGGING_IN"},
        {4, "WITH_UI_IF_AVAILABLE"},
        {5, ""},
        {-1, ""}};
    for (const auto& [mode, text] : modes) {
        EXPECT_EQ(SharingManager::sharingModeString(mode), text) << mode;
    }
    const std::vector<std::pair<int, SharingManager::ShareResult>> results = {
        {0, SharingManager::kShareResultSucceeded}, {1, SharingManager::kShareResultFailed},
        {2, SharingManager::kShareResultCancelled}, {3, SharingManager::kShareResultUnknown},
        {-1, SharingManager::kShareResultUnknown},  {99, SharingManager::kShareResultUnknown}};
    for (const auto& [code, result] : results) {
        EXPECT_EQ(SharingManager::shareResultFromPluginResult(code), result) << code;
    }
}

TEST_F(SharingManagerTest, ShareSendsOnlyTheFieldsThatAreSet) {
    SharingManager manager;
    manager.share("Title", "Message", "Short", "https://l.example/", "/tmp/p.png",
                  SharingManager::kShareModeSilentIfLoggedIn);
    // Mode 9 has no text, so the mode is left out just like the empty fields, and the message is
    // the only entry that remains.
    manager.share("", "Message", "", "", 9);
    const auto shares = plugin->callsOf("share");
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].map(), (PluginStringMap{{"title", "Title"},
                                                {"message", "Message"},
                                                {"short_message", "Short"},
                                                {"link", "https://l.example/"},
                                                {"image", "/tmp/p.png"},
                                                {"mode", "SILENT_IF_LOGGED_IN"}}));
    EXPECT_EQ(shares[1].map(), (PluginStringMap{{"message", "Message"}}));
}

TEST_F(SharingManagerTest, ListenersHearEveryOutcomeInKeyOrderAndMayRemoveEachOther) {
    SharingManager manager;
    std::vector<std::string> heard;
    manager.addCallback("b", [&](SharingManager::ShareResult result, const std::string& text) {
        heard.push_back("b" + std::to_string(result) + text);
        // The keys run in the order a, b, c, so this takes out "c" in the middle of a round and
        // before its turn.
        manager.removeCallback("c");
    });
    manager.addCallback("a", [&](SharingManager::ShareResult result, const std::string& text) {
        heard.push_back("a" + std::to_string(result) + text);
    });
    manager.addCallback("c", [&](SharingManager::ShareResult result, const std::string&) {
        heard.push_back("c" + std::to_string(result));
    });
    // Posting only queues the outcome, which is why nothing has been heard until the frame below.
    plugin->post(2, ":x");
    EXPECT_TRUE(heard.empty());
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"a2:x", "b2:x"}));

    manager.removeCallback("b");
    // 77 is not a known code, so the listener gets 3, the value for unknown.
    plugin->post(77, "");
    frame();
    EXPECT_EQ(heard.back(), "a3");
    // Two entries from the first round and one from this: "c" stays removed in later rounds too.
    EXPECT_EQ(heard.size(), 3u);
}

// A renderer that records nothing and reads back a fixed 2 x 1 picture.
class ReadableRenderer : public engine::NullRenderer, public engine::PixelReader {
public:
    bool readPixels(engine::Image& out) override {
        ++reads;
        out = engine::Image::blank(2, 1);
        // A mark in the first byte, by which a test recognizes this picture when it reaches the
        // codec.
        out.pixels[0] = 200;
        return true;
    }
    int reads = 0;
};

// A codec that keeps what it is asked to write.
class RecordingCodec : public engine::ImageCodec {
public:
    // Fails for any input, since only the writing side is imitated.
    bool decode(const std::vector<std::uint8_t>&, engine::Image&, std::string& error) override {
        error = "not a decoder";
        return false;
    }
    bool savePng(const engine::Image& image, const std::string& path,
                 std::string& error) override {
        // Recorded before the failure is decided, so the list counts attempts to write and not
        // just successful ones.
        saved.emplace_back(path, image);
        if (failWrites) {
            error = "disk full";
        }
        return !failWrites;
    }
    std::vector<std::pair<std::string, engine::Image>> saved;
    // Set by a test to make writing fail although the codec is installed and the picture was read.
    bool failWrites = false;
};

// Adds the codec and the renderer for screenshots. Only the codec is installed for each test; the
// tests choose the renderer themselves, because setting one already causes a frame to be drawn.
class SharingScreenshotTest : public SharingManagerTest {
protected:
    void SetUp() override {
        SharingManagerTest::SetUp();
        engine::Platform::setImageCodec(&codec);
    }
    void TearDown() override {
        // The director and the platform were given the addresses of members of this fixture, so
        // both are withdrawn here, before the fixture and its members are destroyed.
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Platform::setImageCodec(nullptr);
        SharingManagerTest::TearDown();
    }

    RecordingCodec codec;
    ReadableRenderer renderer;
};

TEST_F(SharingScreenshotTest, TheNextDrawnFrameIsSavedAsAPngAndSharedAsTheImage) {
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    // Uses up the redraw that the renderer change asked for. Without this step the check after the
    // screenshot request would pass even if the request did not ask for a frame.
    director->step(0.0f);  // the frame drawn for the renderer change
    ASSERT_FALSE(director->needsRedraw());

    SharingManager manager;
    manager.shareScreenshot("Look", "My board", "https://l.example/",
                            SharingManager::kShareModeWithUIIfAvailable);
    EXPECT_TRUE(director->needsRedraw()) << "the capture must make a frame draw";
    frame();
    const std::string expectedPath =
        engine::FileUtils::getInstance()->getWritablePath() + "screenshot.png";
    ASSERT_EQ(codec.saved.size(), 1u);
    EXPECT_EQ(codec.saved[0].first, expectedPath);
    // The mark set by the renderer, so the saved picture is the one that was read back and not
    // just a blank one.
    EXPECT_EQ(codec.saved[0].second.pixels[0], 200);
    EXPECT_TRUE(plugin->callsOf("share").empty()) << "the completion comes a frame later";

    frame();
    const auto shares = plugin->callsOf("share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].map(), (PluginStringMap{{"title", "Look"},
                                                {"message", "My board"},
                                                {"link", "https://l.example/"},
                                                {"image", expectedPath},
                                                {"mode", "WITH_UI_IF_AVAILABLE"}}));
}

// Breaks the capture at three different stages: reading the pixels, finding a codec and writing
// the file. In each case the plugin must not be asked to share.
TEST_F(SharingScreenshotTest, AFailedCaptureSharesNothing) {
    struct Case {
        const char* what;
        bool readable;
        bool codecInstalled;
        bool writeFails;
    };
    for (const Case& c : {Case{"renderer cannot read pixels", false, true, false},
                          Case{"no codec", true, false, false},
                          Case{"write fails", true, true, true}}) {
        SCOPED_TRACE(c.what);
        // The case without readable pixels is made by having no renderer set at all.
        engine::Director::getInstance()->setRenderer(c.readable ? &renderer : nullptr);
        engine::Platform::setImageCodec(c.codecInstalled ? &codec : nullptr);
        codec.failWrites = c.writeFails;
        // The plugin serves all three cases, so its record is emptied before each.
        plugin->clearCalls();
        {
            // The manager lives for one case only, so a capture left over from it cannot share
            // anything during the next.
            SharingManager manager;
            manager.shareScreenshot("t", "m", "", "", 1);
            frame();
            frame();
            // A successful capture shares in the second frame; the third would also catch a share
            // that comes late.
            frame();
        }
        EXPECT_TRUE(plugin->callsOf("share").empty());
    }
}

TEST_F(SharingScreenshotTest, AManagerGoneBeforeTheCaptureCompletesSharesNothing) {
    engine::Director::getInstance()->setRenderer(&renderer);
    {
        SharingManager manager;
        manager.shareScreenshot("t", "m", "", "", 1);
        // Draws and saves the picture. The manager is then destroyed before the frame that
        // delivers the completion.
        frame();
    }
    frame();
    // The picture was saved, so the missing share comes from the manager being gone and not from a
    // failed capture.
    EXPECT_EQ(codec.saved.size(), 1u);
    EXPECT_TRUE(plugin->callsOf("share").empty());
}

TEST_F(SharingManagerTest, WithoutThePluginNothingIsSentAndNothingBreaks) {
    // Done before the manager is made, so it has no plugin from the beginning.
    engine::PluginRegistry::getInstance()->clear();
    SharingManager manager;
    int heard = 0;
    manager.addCallback("a", [&](SharingManager::ShareResult, const std::string&) { ++heard; });
    manager.initWithIdentifiers("fb", "k", "s", "vk");
    manager.share("t", "m", "", "", 1);
    manager.shareScreenshot("t", "m", "", 1);
    frame();
    frame();
    EXPECT_EQ(heard, 0);
    // The fixture's reference keeps the plugin alive outside the registry, so its record can still
    // be read. It is empty as a whole: not even the set-up call was sent.
    EXPECT_TRUE(plugin->calls().empty());
}

}  // namespace
