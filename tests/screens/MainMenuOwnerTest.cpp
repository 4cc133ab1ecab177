/*
 * Drives a real main menu with taps, back-key presses and clock steps, and checks what it opens,
 * stores, logs and asks of the ad network. The fixture hands the screens' factory a builder that
 * keeps each new main menu in `menu`, and one that puts a probe in place of the new-game menu.
 * Tests therefore switch screens through GameScreens and then look at those members. Taps and key
 * presses go out at once while animations need run(), so what happens between two runs counts as
 * one frame. The rate and startup-action flags outlast a menu, which is why the fixture resets
 * them around each test.
 */
#include "screens/MainMenuOwner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsFakes.h"
#include "PopupScreenshotSupport.h"
#include "ServiceFakes.h"
#include "content/CRBSettingsManager.h"
#include "engine/events/EventDispatcher.h"
#include "framework/services/BuildConfig.h"
#include "framework/services/StoreHelper.h"
#include "framework/settings/SettingsManager.h"
#include "framework/sound/SoundManager.h"
#include "screens/GameScreens.h"
#include "screens/MenuController.h"
#include "screens/RateMenuOwner.h"
#include "screens/widgets/MoreGamesButton.h"
#include "screens/widgets/OnOffButton.h"

namespace {

using crumbleton::CRBSettingsManager;
using crumbleton::MainMenuOwner;
using screenstest::centreOf;
using screenstest::ProbeMenu;
using CountedMain = screenstest::Counted<MainMenuOwner>;

// Gives the name of the back-key listener with the highest priority. `name` starts empty, so ""
// stands for no listener at all, which the eat-transition test relies on.
std::string topBackKey() {
    std::string name;
    int priority = -1;
    framework::BackButtonManager::getInstance()->getMaxPriority(name, priority);
    return name;
}

// The main menu shown through the menu controller over the fixture's scene, the new-game
// menu a probe built by the screens' factory, the ads a recording network.
class MainMenuOwnerTest : public screenstest::PopupTest {
protected:
    // The static flags are reset before a menu is built, since an earlier test in the same process
    // may have set them. Server settings start as not updated, so a menu sends no ad request until
    // a test changes that.
    void SetUp() override {
        PopupTest::SetUp();
        screenstest::useServiceFakes();
        CountedMain::alive = 0;
        crumbleton::RateMenuOwner::resetShownDuringThisLaunch();
        MainMenuOwner::resetStartupActionRequested();
        framework::StoreHelper::getInstance()->initialize("com.quorvel.crumbleton", "1", "Quorvel",
                                                          "Quorvel", "", "",
                                                          framework::build::kDefaultUrl);
        settings()->setServerSettingsUpdated(false);
        network = std::make_unique<screenstest::FakeAdNetwork>();
        // The builders capture `this`, so TearDown must clear them before the fixture goes away.
        crumbleton::GameScreens::setFactories({
            [this] { return shownMenu(); },
            [this] {
                // The count shows whether input that had to be ignored still got as far as
                // building a menu.
                ++newGameMenusBuilt;
                return ProbeMenu::create("new game", &log);
            },
            {},
        });
    }
    // The order matters. The factories go first because they point at this fixture; then the
    // controller and `menu` let go of the menu, and the short run lets it leave the stage. The
    // network is reset after that, because a menu that leaves the screen may still send it a
    // dismiss. The leak count comes last, when nothing should hold a menu any more.
    void TearDown() override {
        crumbleton::GameScreens::setFactories({});
        crumbleton::MenuController::destroyInstance();
        menu = nullptr;
        run(0.1f);
        network.reset();
        crumbleton::RateMenuOwner::resetShownDuringThisLaunch();
        MainMenuOwner::resetStartupActionRequested();
        CRBSettingsManager::destroyInstance();
        PopupTest::TearDown();
        EXPECT_EQ(CountedMain::alive, 0) << "a main menu leaked";
    }

    // Fetches the instance on each call instead of keeping a pointer, so it stays right after a
    // test has destroyed the manager, as the music test does.
    static CRBSettingsManager* settings() { return CRBSettingsManager::getInstance(); }

    // A new main menu (kept in `menu`), shown at once.
    MainMenuOwner* shownMenu() {
        // Each build replaces the reference in `menu`. A test that needs an earlier menu after a
        // second showMainMenu() must hold it itself, as the rate popup test does with `first`.
        menu = CountedMain::create(MainMenuOwner::kDefaultLayout);
        EXPECT_TRUE(menu);
        return menu.get();
    }
    void showMainMenu() {
        ASSERT_TRUE(crumbleton::GameScreens::showMainMenu(false));
        ASSERT_TRUE(menu);
        // The switch takes effect when the director steps, so the menu is on the stage after this
        // run and not before it.
        run(0.1f);
    }
    // The y of `candy` when it is up, as the layout places it.
    static float shownY(const engine::Node* candy) { return candy->getPosition().y; }
    int licks() const { return audio->playsOf("lick.wav"); }
    std::vector<std::string>& adRequests() { return network->provider->requests; }
    static bool ended() { return engine::Director::getInstance()->hasEnded(); }

    // Keeps the menu alive even after it has left the screen. A test that expects it to be freed
    // has to set this to null first.
    engine::RefPtr<CountedMain> menu;
    std::unique_ptr<screenstest::FakeAdNetwork> network;
    std::vector<std::string> log;
    int newGameMenusBuilt = 0;
};

TEST_F(MainMenuOwnerTest, ItBindsTheLayoutLogsTheScreenAndTakesTheBackKey) {
    // Both stored values are tried, because a switch that ignored the setting would still pass
    // with one of them. The second pass shows a new menu in place of the first.
    for (const bool music : {false, true}) {
        settings()->setBool(crumbleton::kSettingsPropertyMusic, music);
        // Without this the second pass would also find the first pass's event, and the count of
        // one below would fail.
        screenstest::analyticsPlugin().clearCalls();
        showMainMenu();
        EXPECT_FALSE(logged("was not assigned")) << "a member of the layout went unbound";
        EXPECT_FALSE(logged("no sprite frame")) << "a picture is missing";
        EXPECT_FALSE(logged("no picture")) << "a picture is missing";
        ASSERT_NE(menu->getMusicSwitch(), nullptr);
        EXPECT_EQ(menu->getMusicSwitch()->isOn(), music);
        const std::vector<servicestest::RecordedCall> events =
            screenstest::analyticsPlugin().callsOf("logEvent");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].string(0), "screen_main");
        EXPECT_EQ(events[0].map(1), (engine::PluginStringMap{{"is_screen", "true"}}));
        EXPECT_EQ(topBackKey(), "main");
        // The jar hangs in the top-left corner.
        crumbleton::MoreGamesButton* jar = menu->getMoreGamesButton();
        ASSERT_NE(jar, nullptr);
        const engine::Rect box = jar->getBoundingBox();
        EXPECT_FLOAT_EQ(box.getMinX(), 0.0f);
        // y grows upwards, so the jar touches the top when the upper edge of its box equals the
        // layer's height.
        EXPECT_FLOAT_EQ(box.getMaxY(), menu->getLayer()->getContentSize().height);
        EXPECT_GT(box.size.width, 100.0f);
        EXPECT_EQ(menu->getRatePopup(), nullptr) << "launch 0 asks for no rating";
    }
}

// The base case for the tests below: with no wobble, popup or switch under way, the press reaches
// the menu itself.
TEST_F(MainMenuOwnerTest, TheBackKeyEndsTheApplication) {
    showMainMenu();
    screenstest::pressBackKey();
    run(0.1f);
    EXPECT_TRUE(ended());
}

// A candy and what tapping it opens.
struct CandyCase {
    const char* name;
    engine::Node* (MainMenuOwner::*candy)() const;
    // A getter and not a pointer to the popup, because the answer changes during the test: null
    // before the popup opens, set while it is up, null again once it has closed.
    crumbleton::PopupMenuOwner* (MainMenuOwner::*popup)() const;
    const char* screen;
    const char* backKey;
};

class MainMenuPopupTest : public MainMenuOwnerTest,
                          public ::testing::WithParamInterface<CandyCase> {};

// Follows one popup from the tap to its closing. The tapped candy wobbles, all three candies go
// down, the popup takes over the back key, and closing it undoes both.
TEST_P(MainMenuPopupTest, ThePopupOpensWithTheCandiesDownAndTheBackKeyClosesIt) {
    const CandyCase& c = GetParam();
    showMainMenu();
    const std::vector<engine::Node*> candies = {menu->getNewGameNode(), menu->getRulesNode(),
                                                menu->getAboutNode()};
    std::vector<float> upY;
    for (engine::Node* candy : candies) {
        // Heights are taken before the tap, so the later checks compare with the layout's own
        // places and need no fixed coordinates.
        upY.push_back(shownY(candy));
    }
    screenstest::tapAt(1, centreOf(((*menu).*c.candy)()));
    // After 0.2 s the wobble is still running, so the popup must be null. The further 1.0 s covers
    // the rest of the wobble, the candies' way down and the popup's entrance.
    run(0.2f);
    EXPECT_EQ(((*menu).*c.popup)(), nullptr) << "the wobble comes first";
    run(1.0f);
    crumbleton::PopupMenuOwner* popup = ((*menu).*c.popup)();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isPresented());
    EXPECT_EQ(popup->getLayer()->getParent(), menu->getScene());
    EXPECT_EQ(topBackKey(), c.backKey);
    EXPECT_EQ(licks(), 1);
    for (std::size_t i = 0; i < candies.size(); ++i) {
        // The candies that were not tapped move too. One that stood at 300 would now rest at 70.
        EXPECT_FLOAT_EQ(candies[i]->getPosition().y, upY[i] - 230.0f) << "candy " << i;
    }
    // The last event is the one to read, since the main menu logged its own screen earlier.
    EXPECT_EQ(screenstest::analyticsPlugin().callsOf("logEvent").back().string(0), c.screen);

    // The same press ended the application in the test above; here the popup's listener has the
    // higher priority and gets it.
    screenstest::pressBackKey();
    run(1.0f);
    EXPECT_FALSE(ended()) << "the popup took the back key";
    EXPECT_EQ(((*menu).*c.popup)(), nullptr);
    for (std::size_t i = 0; i < candies.size(); ++i) {
        EXPECT_FLOAT_EQ(candies[i]->getPosition().y, upY[i]) << "candy " << i << " came back";
    }
    EXPECT_EQ(topBackKey(), "main");
}

// The lambda makes `name` the end of the test's name, so each name must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    RulesAndAbout, MainMenuPopupTest,
    ::testing::Values(CandyCase{"rules", &MainMenuOwner::getRulesNode,
                                &MainMenuOwner::getRulesPopup, "screen_rules", "rules"},
                      CandyCase{"about", &MainMenuOwner::getAboutNode,
                                &MainMenuOwner::getAboutPopup, "screen_about", "about"}),
    [](const ::testing::TestParamInfo<CandyCase>& candy) { return std::string(candy.param.name); });

// No clock step lies between the first two taps, so they fall into one frame; the third comes a
// frame later, while the first candy still wobbles. The different touch ids make them separate
// touches. A single lick shows that the later two started nothing.
TEST_F(MainMenuOwnerTest, TwoCandiesInOneFrameStartOneAction) {
    showMainMenu();
    screenstest::tapAt(1, centreOf(menu->getRulesNode()));
    screenstest::tapAt(2, centreOf(menu->getAboutNode()));
    screenstest::stepClock(kFrame);
    // And the first again, quickly.
    screenstest::tapAt(3, centreOf(menu->getRulesNode()));
    run(1.5f);
    EXPECT_NE(menu->getRulesPopup(), nullptr);
    EXPECT_EQ(menu->getAboutPopup(), nullptr);
    EXPECT_EQ(licks(), 1);
    EXPECT_EQ(topBackKey(), "rules");
}

// Covers the order with the candy first; the test after this one has the back key first.
TEST_F(MainMenuOwnerTest, ACandyBeforeTheBackKeyInOneFrameWinsAndTheOtherWayRound) {
    // The candy first: its wobble holds the back key, and the new-game menu comes.
    showMainMenu();
    screenstest::tapAt(1, centreOf(menu->getNewGameNode()));
    screenstest::pressBackKey();
    run(0.1f);
    EXPECT_FALSE(ended());
    // The wobble and the eat transition take at most 0.65 + 1.8 = 2.45 s, so after 3.0 s the
    // switch is over and a late end of the application would show.
    run(3.0f);
    EXPECT_EQ(newGameMenusBuilt, 1);
    EXPECT_FALSE(ended());
}

TEST_F(MainMenuOwnerTest, TheBackKeyBeforeACandyInOneFrameEndsWithoutTheCandy) {
    showMainMenu();
    screenstest::pressBackKey();
    screenstest::tapAt(1, centreOf(menu->getNewGameNode()));
    // Read before the clock moves, so it shows that the tap itself was turned down, not that the
    // end cut its wobble short.
    EXPECT_EQ(licks(), 0) << "the candy started after the end was asked for";
    run(0.1f);
    EXPECT_TRUE(ended());
    EXPECT_EQ(newGameMenusBuilt, 0);
}

TEST_F(MainMenuOwnerTest, TheBackKeyDuringTheEatTransitionDoesNothing) {
    showMainMenu();
    screenstest::tapAt(1, centreOf(menu->getNewGameNode()));
    // The wobble lasts at most 0.65 s; the eat transition 1.8 s.
    float waited = 0.0f;
    // The wobble's length varies, so the loop goes frame by frame until the switch begins. The
    // limit of 1.0 s stops the loop if it does not begin, and the assertion below then reports it.
    while (!crumbleton::MenuController::isSwitchInProgress() && waited < 1.0f) {
        screenstest::stepClock(kFrame);
        waited += kFrame;
    }
    ASSERT_TRUE(crumbleton::MenuController::isSwitchInProgress());
    EXPECT_EQ(newGameMenusBuilt, 1);
    // Ten rounds of 0.15 s make 1.5 s, the last press coming at about 1.35 s, so all of them fall
    // within the 1.8 s transition. The 1.0 s after the loop takes the clock past its end.
    for (int i = 0; i < 10; ++i) {
        screenstest::pressBackKey();
        screenstest::tapAt(i + 1, centreOf(menu->getNewGameNode()));
        run(0.15f);
    }
    run(1.0f);
    EXPECT_FALSE(crumbleton::MenuController::isSwitchInProgress());
    EXPECT_FALSE(ended());
    EXPECT_EQ(newGameMenusBuilt, 1);
    EXPECT_EQ(licks(), 1);
    // The menu is gone with its back key: the back key no longer ends the application.
    menu = nullptr;
    run(0.1f);
    EXPECT_EQ(CountedMain::alive, 0);
    // The probe now on screen has been given no back-key listener, so the name comes back empty.
    EXPECT_EQ(topBackKey(), "");
    screenstest::pressBackKey();
    run(0.1f);
    EXPECT_FALSE(ended());
}

// State, setting and sound change at the moment of the tap, while the switch stays disabled until
// the fade is over.
TEST_F(MainMenuOwnerTest, TheMusicSwitchStoresItsStateAndRestsForItsFade) {
    settings()->setBool(crumbleton::kSettingsPropertyMusic, false);
    showMainMenu();
    crumbleton::OnOffButton* music = menu->getMusicSwitch();
    const engine::Vec2 at = centreOf(music);
    screenstest::tapAt(1, at);
    EXPECT_TRUE(music->isOn());
    // The default passed here is the opposite of the expected value, so a missing key would fail
    // the check. The reads further down pass true for the same reason.
    EXPECT_TRUE(settings()->getBool(crumbleton::kSettingsPropertyMusic, false));
    EXPECT_TRUE(framework::SoundManager::getInstance()->getBackgroundBusicIsPlaying());
    EXPECT_FALSE(music->isEnabled());
    // A second tap within the fade changes nothing.
    run(0.25f);
    screenstest::tapAt(2, at);
    EXPECT_TRUE(music->isOn());
    EXPECT_TRUE(settings()->getBool(crumbleton::kSettingsPropertyMusic, false));
    // This makes 0.55 s since the first tap. The switch was still at rest at 0.25 s, so its rest
    // ends somewhere between the two.
    run(0.3f);
    ASSERT_TRUE(music->isEnabled());
    screenstest::tapAt(3, at);
    EXPECT_FALSE(music->isOn());
    EXPECT_FALSE(settings()->getBool(crumbleton::kSettingsPropertyMusic, true));
    EXPECT_FALSE(framework::SoundManager::getInstance()->getBackgroundBusicIsPlaying());
    // Stored on disk: a fresh settings manager reads it back.
    run(0.6f);
    menu = nullptr;
    // The menu and its controller go before the settings manager that the music switch writes to.
    crumbleton::MenuController::destroyInstance();
    run(0.1f);
    CRBSettingsManager::destroyInstance();
    // UserDefault is dropped together with the manager; if it stayed, the value could come from
    // its memory and prove nothing about the disk.
    engine::UserDefault::destroyInstance();
    EXPECT_FALSE(settings()->getBool(crumbleton::kSettingsPropertyMusic, true));
}

TEST_F(MainMenuOwnerTest, TheRatePopupAtStartKeepsTheCandiesDownUntilItCloses) {
    // Launch number 2 is one that asks for a rating, as the next line confirms; with launch 0 the
    // first test sees no popup.
    settings()->setInt(crumbleton::kSettingsPropertyLaunchNumber, 2);
    ASSERT_TRUE(crumbleton::RateMenuOwner::shouldShow());
    // Built here and not through showMainMenu(), because the heights must be read before the menu
    // is shown: showing it lowers the candies.
    engine::RefPtr<CountedMain> first(CountedMain::create(MainMenuOwner::kDefaultLayout));
    ASSERT_TRUE(first);
    const std::vector<engine::Node*> candies = {first->getNewGameNode(), first->getRulesNode(),
                                                first->getAboutNode()};
    std::vector<float> upY;
    for (engine::Node* candy : candies) {
        upY.push_back(candy->getPosition().y);
    }
    crumbleton::MenuController::getInstance()->showMenu(first.get(), false);
    run(1.0f);
    crumbleton::PopupMenuOwner* rate = first->getRatePopup();
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->isPresented());
    EXPECT_EQ(rate->getLayer()->getParent(), first->getScene());
    EXPECT_EQ(topBackKey(), "rate");
    for (std::size_t i = 0; i < candies.size(); ++i) {
        EXPECT_FLOAT_EQ(candies[i]->getPosition().y, upY[i] - 230.0f) << "candy " << i;
        // The drop alone does not prove that a candy is out of sight, so the top of its box is
        // checked against the bottom of the screen as well.
        EXPECT_LT(candies[i]->getBoundingBox().getMaxY(), 40.0f) << "candy " << i << " shows";
    }
    screenstest::pressBackKey();
    run(1.0f);
    EXPECT_EQ(first->getRatePopup(), nullptr);
    for (std::size_t i = 0; i < candies.size(); ++i) {
        EXPECT_FLOAT_EQ(candies[i]->getPosition().y, upY[i]) << "candy " << i << " came back";
    }
    EXPECT_FALSE(ended());
    EXPECT_EQ(topBackKey(), "main");
    // Once per launch: the next main menu asks no more.
    showMainMenu();
    // The launch number is still 2, so it is the flag for this launch that holds the popup back.
    // The candies then stand at their layout height from the start.
    EXPECT_EQ(menu->getRatePopup(), nullptr);
    EXPECT_FLOAT_EQ(menu->getNewGameNode()->getPosition().y, upY[0]);
    first = nullptr;
}

// Walks through one stay on screen, a reload, the time off screen and a second stay. The whole
// request list is compared each time, so an extra request or a changed order fails too.
TEST_F(MainMenuOwnerTest, ServerSettingsOnScreenAskForTheActionOnceAndTheBannerOncePerStay) {
    showMainMenu();
    run(0.5f);
    EXPECT_TRUE(adRequests().empty()) << "nothing before the server settings";
    settings()->setServerSettingsUpdated(true);
    run(0.5f);
    EXPECT_EQ(adRequests(), (std::vector<std::string>{"preload startup_unit", "preload main_unit"}));
    EXPECT_TRUE(MainMenuOwner::wasStartupActionRequested());
    EXPECT_TRUE(menu->isBannerRequested());

    // The network loads them: the menu shows both.
    adRequests().clear();
    // The units load in the reverse order of their requests, which shows that each is presented
    // when its own load arrives.
    network->provider->load("main_unit");
    network->provider->load("startup_unit");
    EXPECT_EQ(adRequests(), (std::vector<std::string>{"present main_unit", "present startup_unit"}));

    // A reload of the ad settings replaces the banner set: the banner is asked for again,
    // the action not.
    adRequests().clear();
    screenstest::reloadAdSettings(screenstest::kFakeAdSettings);
    settings()->notifyServerSettingsUpdated(true);
    run(0.5f);
    // A single entry: the startup unit is not asked for again, although the notice is the same as
    // before.
    EXPECT_EQ(adRequests(), (std::vector<std::string>{"preload main_unit"}));
    network->provider->load("main_unit");
    EXPECT_EQ(adRequests().back(), "present main_unit");

    // Leaving hides the banner and stops listening.
    adRequests().clear();
    ASSERT_TRUE(crumbleton::GameScreens::showNewGameMenu(false));
    run(0.1f);
    EXPECT_EQ(adRequests(), (std::vector<std::string>{"dismiss main_unit"}));
    adRequests().clear();
    // A late load and a new notice are the two things a menu that still listened would answer,
    // with a present or a preload.
    network->provider->load("main_unit");
    settings()->notifyServerSettingsUpdated(true);
    run(0.5f);
    EXPECT_TRUE(adRequests().empty()) << "the menu still listens off screen";

    // A new stay asks for the banner again, never for the action.
    showMainMenu();
    // No new notice is sent here; the new menu finds the settings already updated. The flag for
    // the startup action is static, so it holds for this second menu too.
    EXPECT_EQ(adRequests(), (std::vector<std::string>{"preload main_unit"}));
}

TEST_F(MainMenuOwnerTest, ServerSettingsBeforeTheMenuAreTakenUpOnItsFirstFrame) {
    // Set before a menu exists, so no menu can hear the change; it has to look at the state itself
    // when it comes on screen.
    settings()->setServerSettingsUpdated(true);
    MainMenuOwner::resetStartupActionRequested();
    showMainMenu();
    EXPECT_EQ(adRequests(), (std::vector<std::string>{"preload startup_unit", "preload main_unit"}));
    // Created again in the same process, a menu does not ask for the action again.
    adRequests().clear();
    ASSERT_TRUE(crumbleton::GameScreens::showNewGameMenu(false));
    run(0.1f);
    showMainMenu();
    EXPECT_EQ(adRequests(), (std::vector<std::string>{"preload main_unit"}));
}

TEST_F(MainMenuOwnerTest, APopupClosingAfterItsMenuIsGoneReportsToNobody) {
    showMainMenu();
    screenstest::tapAt(1, centreOf(menu->getAboutNode()));
    run(1.5f);
    // This reference keeps the popup alive after the menu that opened it has been freed.
    engine::RefPtr<crumbleton::PopupMenuOwner> about(menu->getAboutPopup());
    ASSERT_TRUE(about);
    // The menu goes while the popup is still up; the popup is dismissed afterwards.
    ASSERT_TRUE(crumbleton::GameScreens::showNewGameMenu(false));
    menu = nullptr;
    run(0.1f);
    // The case needs the menu to be really gone: a popup that still called back through a plain
    // pointer would now touch freed memory.
    ASSERT_EQ(CountedMain::alive, 0);
    // Without animation the popup is down when the call returns, so no run is needed before the
    // check.
    about->dismiss(false);
    EXPECT_FALSE(about->isPresented());
    about = nullptr;
    run(0.1f);
}

TEST_F(MainMenuOwnerTest, ALayoutWithoutItsMembersIsRefused) {
    // Two ways to fail: this layout loads but has none of the required members, while the second
    // file does not exist. Both must give null instead of a half-bound menu.
    EXPECT_EQ(MainMenuOwner::create("menus/popup_menu.ccbi"), nullptr);
    EXPECT_TRUE(logged("lacks a candy or the music switch"));
    EXPECT_EQ(MainMenuOwner::create("menus/no_such_menu.ccbi"), nullptr);
    run(0.1f);
}

}  // namespace
