// The game's launch on the generated assets with a fake main menu, headless on the virtual
// clock: geometry, settings, artwork, sound and the menu; the progress scene of a slow load;
// a main menu that cannot be built; the background and the foreground; the interface scale.
#include "app/GameApplication.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "GameApplicationTestSupport.h"
#include "app/ArtworkPreloader.h"
#include "app/LoadingScene.h"
#include "app/PlatformServices.h"
#include "content/CRBSettingsManager.h"
#include "engine/files/FilesTestSupport.h"
#include "framework/sound/SoundManager.h"
#include "screens/TransitionEatConstants.h"

namespace crumbleton {
namespace {

using apptest::kFrame;

class GameApplicationTest : public apptest::GameApplicationFixture {
protected:
    // The position of the first captured line from `from` on that contains `text`, or -1.
    static int lineWith(const std::string& text, int from = 0) {
        const auto& lines = files_test::LogCapture::lines();
        for (std::size_t i = static_cast<std::size_t>(from); i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // How many captured lines contain `text`.
    static int linesWith(const std::string& text) {
        int count = 0;
        for (const std::string& line : files_test::LogCapture::lines()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

struct ScaleCase {
    float dpi;
    float verticalScale;
    float expected;
};

TEST(GameApplicationScaleTest, InterfaceScaleGrowsOnlyOnScreensDenserThanTwiceTheReference) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const ScaleCase cases[] = {
        {320.0f, 1.0f, 320.0f / 132.0f * 0.5f},  // ratio 2.42: 1.21
        {264.0f, 1.0f, 1.0f},                    // ratio exactly 2
        {265.0f, 1.0f, 265.0f / 132.0f * 0.5f},  // just above 2
        {528.0f, 2.0f, 1.0f},                    // the design area scaled twice
        {396.0f, 1.0f, 1.5f},
        {160.0f, 1.0f, 1.0f},
        {640.0f, 0.5f, 640.0f / 66.0f * 0.5f},
        // Readings that are no screen: the interface keeps its size.
        {320.0f, 0.0f, 1.0f},
        {0.0f, 1.0f, 1.0f},
        {-320.0f, 1.0f, 1.0f},
        {nan, 1.0f, 1.0f},
        {320.0f, nan, 1.0f},
        {inf, 1.0f, 1.0f},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_FLOAT_EQ(GameApplication::computeInterfaceScale(c.dpi, c.verticalScale), c.expected)
            << c.dpi << " DPI at vertical scale " << c.verticalScale;
    }
    EXPECT_NEAR(GameApplication::computeInterfaceScale(320.0f, 1.0f), 1.21f, 0.005f);
}

TEST_F(GameApplicationTest, FirstLaunchSetsTheScreenUpLoadsTheArtworkAndShowsTheMainMenu) {
    GameApplication app(options());
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(mainMenusBuilt, 0) << "the menu waits for the artwork";
    finishDecoding();
    EXPECT_TRUE(app.isArtworkLoaded());
    EXPECT_EQ(mainMenusBuilt, 1);
    frames(1);
    EXPECT_TRUE(mainMenuIsCurrent());
    EXPECT_EQ(app.getLoadingScene(), nullptr) << "a quick load shows no progress";

    // Geometry.
    EXPECT_EQ(director()->getWinSize().width, 1024.0f);
    EXPECT_EQ(director()->getWinSize().height, 768.0f);
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(app.getInterfaceScale(), 1.0f);
    for (const char* line :
         {"Physical screen size: 1024 x 768", "Logical screen size: 1024 x 768", "Device DPI: 160",
          "Used resolution: hd", "Window size: 1024 x 768", "Interface scale: 1.000000"}) {
        EXPECT_TRUE(logs.contains(line)) << line;
    }

    // Artwork: the shared pictures, the candy sheets' frames and the backgrounds.
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    EXPECT_NE(textures->getTextureForKey("menus.png"), nullptr);
    EXPECT_NE(textures->getTextureForKey("backgrounds.png"), nullptr);
    GameSkin* skin = DataProvider::getInstance()->getGameSkins().at(0);
    for (CellsSet* set : skin->getCellSets()) {
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->findSpriteFrame(
                      set->getCellSpriteFrameName(0)),
                  nullptr)
            << set->getIdentifier();
    }
    for (FieldBackground* background : skin->getBackgrounds()) {
        EXPECT_NE(textures->getTextureForKey(skin->bundlePathFromRelativePath(background->getImageFile())),
                  nullptr)
            << background->getIdentifier();
    }

    // Settings: the first launch is counted, switches the music on and is on the disk.
    CRBSettingsManager* settings = CRBSettingsManager::getInstance();
    EXPECT_EQ(settings->getInt(kSettingsPropertyLaunchNumber, 0), 1);
    EXPECT_TRUE(settings->getBool(kSettingsPropertyMusic, false));
    const std::string stored = files_test::readFile(dir / "data/UserDefault.xml");
    EXPECT_NE(stored.find(kSettingsPropertyLaunchNumber), std::string::npos);

    // Sound: the sets and the menu music, looping and fading in.
    framework::SoundManager* sound = framework::SoundManager::getInstance();
    EXPECT_EQ(sound->getEffectFilesExtension(), ".wav");
    ASSERT_NE(sound->getEffectsSets(kEffectsSetBite), nullptr);
    EXPECT_EQ(sound->getEffectsSets(kEffectsSetBite)->at(0).getFileName(3), "sounds/bite_3");
    ASSERT_NE(sound->getEffectsSets(kEffectsSetMusicMenu), nullptr);
    EXPECT_TRUE(sound->getBackgroundBusicIsPlaying());
    EXPECT_NE(audio->playingMusicPath().find(kMusicMenuFile), std::string::npos);
    EXPECT_TRUE(audio->musicLoop);
    frames(70);
    EXPECT_FLOAT_EQ(audio->musicVolume, 1.0f) << "faded in over a second";
}

TEST_F(GameApplicationTest, LaterLaunchesCountOnAndKeepThePlayersMusicChoice) {
    {
        GameApplication first(options(true));
        ASSERT_TRUE(first.applicationDidFinishLaunching());
        CRBSettingsManager::getInstance()->setBool(kSettingsPropertyMusic, false);
        first.applicationWillTerminate();
    }
    // As a new process: no menus, sound or settings in memory.
    MenuController::destroyInstance();
    framework::SoundManager::destroyInstance();
    restart();
    GameApplication second(options(true));
    ASSERT_TRUE(second.applicationDidFinishLaunching());
    EXPECT_EQ(CRBSettingsManager::getInstance()->getInt(kSettingsPropertyLaunchNumber, 0), 2);
    EXPECT_FALSE(CRBSettingsManager::getInstance()->getBool(kSettingsPropertyMusic, true));
    EXPECT_FALSE(framework::SoundManager::getInstance()->getBackgroundBusicIsPlaying());
    EXPECT_EQ(audio->playingMusic, 0u);
    EXPECT_EQ(mainMenusBuilt, 2);
}

TEST_F(GameApplicationTest, ASlowLoadShowsTheProgressSceneUntilTheMenuReplacesIt) {
    codec.holdFrom(2);  // two pictures decode, the third waits
    GameApplication app(options());
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(codec.waitUntilHeld());
    // Within the blink nothing shows yet.
    const int blinkFrames = static_cast<int>(GameApplication::kProgressDelay / kFrame);
    frames(blinkFrames - 1);
    EXPECT_EQ(app.getLoadingScene(), nullptr);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frames(2);
    LoadingScene* loading = app.getLoadingScene();
    ASSERT_NE(loading, nullptr);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), loading);
    const std::size_t pictures = ArtworkPreloader::listLaunchArtwork().size();
    EXPECT_EQ(loading->getFilledDrops(), 2 * LoadingScene::kDropCount / pictures)
        << "the drops show the two pictures loaded";
    EXPECT_EQ(mainMenusBuilt, 0);

    codec.release();
    finishDecoding();
    EXPECT_EQ(loading->getFilledDrops(), LoadingScene::kDropCount);
    EXPECT_EQ(mainMenusBuilt, 1);
    EXPECT_EQ(app.getLoadingScene(), nullptr);
    // The eat transition takes the progress scene away.
    frames(static_cast<int>((kEatTransitionLength + 0.5f) / kFrame));
    EXPECT_TRUE(mainMenuIsCurrent());
}

// The services start before the settings download, the screen is set up after them, and
// every finished download reloads the ads' actions, banners and house ads once, in this order.
TEST_F(GameApplicationTest, ServicesStartFirstAndEachSettingsUpdateReloadsTheAdsOnce) {
    server().serve("/crb_settings.json",
                   R"({"ad": {"actions": {}, "banners": {}, "house": {}}, "review_min_rate": 3})");
    CRBSettingsManager::setServerSettingsUrl(server().url("/crb_settings.json"));
    PlatformServices services(PlatformOptions{});
    GameApplicationOptions launch = options(true);
    launch.services = &services;
    GameApplication app(launch);
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    int at = 0;
    for (const char* step : {"CURRENT STORE", "Actions loaded", "Banner ads loaded",
                             "House ads loaded", "Physical screen size", "Logical screen size",
                             "Device DPI", "Used resolution", "Window size", "Interface scale"}) {
        const int found = lineWith(step, at);
        EXPECT_GE(found, at) << step << " is missing or out of order";
        at = found < 0 ? at : found;
    }
    EXPECT_TRUE(updates.empty()) << "the download answers in a later frame";
    EXPECT_EQ(linesWith("Actions loaded"), 1);

    ASSERT_TRUE(waitForUpdate(0));
    EXPECT_EQ(updates, std::vector<bool>{true});
    EXPECT_EQ(server().hits("/crb_settings.json"), 1) << "one download per launch";
    EXPECT_EQ(CRBSettingsManager::getInstance()->getAskReviewMinRate(), 3);
    EXPECT_EQ(linesWith("Actions loaded"), 2);
    EXPECT_EQ(linesWith("Banner ads loaded"), 2);
    EXPECT_EQ(linesWith("House ads loaded"), 2);
    const int actions = lineWith("Actions loaded", lineWith("Actions loaded") + 1);
    const int banners = lineWith("Banner ads loaded", actions);
    EXPECT_LT(actions, banners);
    EXPECT_LT(banners, lineWith("House ads loaded", banners));
    app.applicationWillTerminate();
}

// A main menu that cannot be built ends the run with a failure instead of an empty window:
// the launch fails when the menu is due inside it, the exit status says so when it is due
// after the artwork loaded in the background.
TEST_F(GameApplicationTest, AMainMenuThatCannotBeBuiltFailsTheRun) {
    failMainMenu = true;
    {
        GameApplication waiting(options(true));
        EXPECT_FALSE(waiting.applicationDidFinishLaunching());
        EXPECT_EQ(mainMenusBuilt, 1);
    }
    EXPECT_TRUE(logs.contains("the main menu could not be shown"));

    GameApplication background(options());
    ASSERT_TRUE(background.applicationDidFinishLaunching());
    EXPECT_EQ(background.getExitStatus(), 0);
    finishDecoding();
    EXPECT_EQ(mainMenusBuilt, 2);
    EXPECT_NE(background.getExitStatus(), 0);
    frames(1);
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(GameApplicationTest, TheMusicPausesInTheBackgroundAndResumesOnlyIfItPlayed) {
    GameApplication app(options(true));
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frames(70);
    ASSERT_NE(audio->playingMusic, 0u);

    app.applicationDidEnterBackground();
    EXPECT_TRUE(audio->musicPaused);
    EXPECT_FALSE(director()->isAnimating());
    // A denser screen when the game comes back (moved to another display).
    engine::Device::setDPI(320.0f);
    app.applicationWillEnterForeground();
    EXPECT_FALSE(audio->musicPaused);
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_NEAR(app.getInterfaceScale(), 1.2121f, 1e-4f);
    EXPECT_TRUE(logs.contains("Interface scale: 1.212121"));

    // Music the player had paused stays paused.
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(audio->musicPaused);
}

class GameApplicationMusicStartTest : public GameApplicationTest,
                                     public ::testing::WithParamInterface<bool> {};

TEST_P(GameApplicationMusicStartTest, TheMusicStartsInTheFrameAfterTheFirstPicture) {
    const bool backgrounded = GetParam();
    ASSERT_TRUE(CRBSettingsManager::getInstance()->getBool(kSettingsPropertyMusic, false))
        << "the first launch switches the music on";
    GameApplication app(options(true));
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(audio->opens, 0) << "the sound device opened before the first frame";
    frames(1);
    EXPECT_EQ(audio->opens, 0) << "the sound device opened before the first picture was shown";
    if (backgrounded) {
        app.applicationDidEnterBackground();
    }
    frames(1);
    EXPECT_EQ(audio->opens, 1);
    EXPECT_NE(audio->playingMusic, 0u);
    EXPECT_EQ(audio->musicPaused, backgrounded);
    if (backgrounded) {
        app.applicationWillEnterForeground();
        EXPECT_FALSE(audio->musicPaused) << "the music the launch started resumes on return";
    }
}

INSTANTIATE_TEST_SUITE_P(InForegroundOrBackground, GameApplicationMusicStartTest,
                         ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "Backgrounded" : "Foreground");
                         });

TEST_F(GameApplicationTest, ContentWithoutAPlayableChoiceFailsTheLaunchWithALogLine) {
    GameApplicationOptions launch = options(true);
    launch.assetsDir = "/nonexistent/assets";
    GameApplication app(std::move(launch));
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(logs.contains("offers a playable shape, candy set and background"));
}

}  // namespace
}  // namespace crumbleton
