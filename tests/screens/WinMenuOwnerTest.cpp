/*
 * Runs the win popup on a scene whose time the tests advance themselves, with scripted ads and
 * recorded analytics and sounds. presentedPopup() creates the popup, ties its callbacks to the
 * fixture's counters and presents it, which starts the counting. A test then moves time with run()
 * to just before or just after a known moment, taps a candy, presses the back key or makes the ad
 * ready, and compares the popup and the counters. The moments add up from the presentation, so
 * changing one run() shifts all later ones in that test. TearDown() finally checks that no popup
 * is left alive.
 */
#include "screens/WinMenuOwner.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "AdsFakes.h"
#include "PopupScreenshotSupport.h"
#include "ServiceFakes.h"
#include "framework/settings/ResourcesManager.h"
#include "screens/GameScreens.h"
#include "screens/MenuController.h"
#include "screens/RulesMenuOwner.h"

namespace {

using crumbleton::WinMenuOwner;
using screenstest::centreOf;
using screenstest::ProbeMenu;

// A win popup that counts live instances.
class CountedWin : public WinMenuOwner {
public:
    // Raised in the constructor and lowered in the destructor, so a popup whose init() fails is
    // balanced as well. SetUp() sets it back to 0, which keeps a leak in one test from failing the
    // next.
    static int alive;

    static CountedWin* create(std::size_t scores, float time, bool newHighScore,
                              bool newBestTime) {
        auto* popup = new CountedWin();
        // A popup that fails here has not been handed to the autorelease pool yet, so it is
        // deleted directly.
        if (!popup->init(scores, time, newHighScore, newBestTime, kDefaultLayout)) {
            delete popup;
            return nullptr;
        }
        // The pool now owns the first reference. A caller that wants the popup beyond the current
        // frame must retain it, as presentedPopup() does with its RefPtr.
        popup->autorelease();
        return popup;
    }
    ~CountedWin() override { --alive; }

private:
    CountedWin() { ++alive; }
};

int CountedWin::alive = 0;

// The whole counting: both counters with their pauses, then the wait for the candies.
constexpr float kCountingTime = 2.0f + 0.5f + 2.0f + 0.5f + 1.0f;
constexpr const char* kEndLevel = WinMenuOwner::kEndLevelAction;

// Name of the back key handler with the highest priority. It stays empty when none is registered,
// which is what the tests expect once the popup has closed.
std::string topBackKey() {
    std::string name;
    int priority = -1;
    framework::BackButtonManager::getInstance()->getMaxPriority(name, priority);
    return name;
}

// The recording back end, each sound over as soon as it started, so that forty bell ticks
// never run out of channels.
class ShortSoundsBackend : public screenstest::PlayCountingBackend {
public:
    // The base class has to start the sound before finish() can free its channel, and its answer
    // is kept because it is the result to return. The play still counts in plays(), though the
    // channel is free again at once.
    bool playChunk(Handle chunk, int channel, bool loop, float pitch, float pan,
                   float volume) override {
        const bool started =
            PlayCountingBackend::playChunk(chunk, channel, loop, pitch, pan, volume);
        finish(channel);
        return started;
    }
};

// Holds the fakes around the popup and the counters that its callbacks raise: replays, dismissals,
// new game menus built and ads shown.
class WinMenuOwnerTest : public screenstest::PopupTest {
protected:
    // The back end is installed after PopupTest::SetUp(), so the popup plays through this one. The
    // ad network is scripted for the end-level action only. Of the three screen factories only the
    // middle one is filled; it counts the menus that the menu candy leads to and returns a probe
    // in their place.
    void SetUp() override {
        PopupTest::SetUp();
        auto backend = std::make_unique<ShortSoundsBackend>();
        audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        screenstest::useServiceFakes();
        CountedWin::alive = 0;
        network = screenstest::ScriptedAdNetwork::install({kEndLevel});
        crumbleton::GameScreens::setFactories(
            {{}, [this] {
                 ++newGameMenusBuilt;
                 return ProbeMenu::create("new game", nullptr);
             },
             {}});
    }
    // The factories go first because the one set in SetUp() captures this fixture. The leak check
    // comes last, after PopupTest::TearDown() has let go of what it holds, so that only a popup
    // nobody releases is counted.
    void TearDown() override {
        crumbleton::GameScreens::setFactories({});
        crumbleton::MenuController::destroyInstance();
        screenstest::ScriptedAdNetwork::uninstall();
        network = nullptr;
        PopupTest::TearDown();
        EXPECT_EQ(CountedWin::alive, 0) << "a win popup leaked";
    }

    // A win popup for 1234 points in 83.4 s on the running scene, counting from now.
    engine::RefPtr<CountedWin> presentedPopup(bool newHighScore = false,
                                              bool newBestTime = false,
                                              std::size_t scores = 1234) {
        engine::RefPtr<CountedWin> popup(
            CountedWin::create(scores, 83.4f, newHighScore, newBestTime));
        // An ASSERT cannot be used in a function that returns a value. A failed creation is
        // therefore reported here and returned as null, and each caller stops on it with its own
        // ASSERT_TRUE.
        EXPECT_TRUE(popup);
        if (popup) {
            // Both callbacks are set before present(), so nothing the popup reports can be missed.
            popup->setOnReplay([this] { ++replays; });
            popup->setOnDismissed([this](crumbleton::PopupMenuOwner*) { ++dismissed; });
            popup->present(nullptr, true);
        }
        return popup;
    }
    // The names of the events logged in the category "game".
    static std::vector<std::string> gameEvents() {
        std::vector<std::string> names;
        for (const servicestest::RecordedCall& call :
             screenstest::analyticsPlugin().callsOf("logEvent")) {
            // Argument 0 of logEvent is the event's name and argument 1 its parameters. The
            // popup's screen event is not in the "game" category, so this list stays empty until
            // the player takes a way out.
            const engine::PluginStringMap& parameters = call.map(1);
            if (parameters.count("category") && parameters.at("category") == "game") {
                names.push_back(call.string(0));
            }
        }
        return names;
    }
    // Sounds are matched by the end of their path, so a test names only the file.
    int plays(const char* ending) const { return audio->playsOf(ending); }
    int adsShown() const { return network->presentationsOf(kEndLevel); }

    engine::RefPtr<screenstest::ScriptedAdNetwork> network;
    int replays = 0;
    int dismissed = 0;
    int newGameMenusBuilt = 0;
};

// Layout problems show only as log lines, so the test looks for the wording of each kind.
// Presenting must log exactly one event, the screen's own, and preload the ad action exactly once.
TEST_F(WinMenuOwnerTest, ItBindsItsLayoutLogsItsScreenAndOwnsTheWinBackKey) {
    engine::RefPtr<CountedWin> popup = presentedPopup();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(logged("was not assigned")) << "a member of the layout went unbound";
    EXPECT_FALSE(logged("was not resolved")) << "a selector of the layout went unbound";
    EXPECT_FALSE(logged("no sprite frame")) << "a picture of the popup is missing";
    EXPECT_FALSE(logged("no loader")) << "a widget class is not registered";
    const std::vector<servicestest::RecordedCall> events =
        screenstest::analyticsPlugin().callsOf("logEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].string(0), "screen_win_menu");
    EXPECT_EQ(topBackKey(), "win");
    // The shade covers the whole background.
    const engine::Rect shade = popup->getShadow()->getBoundingBox();
    EXPECT_NEAR(shade.size.width, popup->getBackground()->getContentSize().width, 0.5f);
    EXPECT_NEAR(shade.size.height, popup->getBackground()->getContentSize().height, 0.5f);
    EXPECT_EQ(network->preloads, std::vector<std::string>{kEndLevel});
}

TEST_F(WinMenuOwnerTest, TheCandiesStayDisabledUntilBothCountersAndTheirPausesAreOver) {
    engine::RefPtr<CountedWin> popup = presentedPopup();
    ASSERT_TRUE(popup);
    // The counting takes 2 + 0.5 + 2 + 0.5 + 1 = 6 s. This stops at 5.9 s with the candies still
    // disabled; the run(0.2f) further down goes to 6.1 s, past the end.
    run(kCountingTime - 0.1f);
    EXPECT_FALSE(popup->getReplayButton()->isEnabled());
    EXPECT_FALSE(popup->getMenuButton()->isEnabled());
    EXPECT_FALSE(popup->areCountersFinished());
    // A tap on a disabled candy does nothing.
    screenstest::tapAt(1, centreOf(popup->getMenuNode()));
    screenstest::tapAt(2, centreOf(popup->getReplayNode()));
    run(0.2f);
    EXPECT_TRUE(popup->getReplayButton()->isEnabled());
    EXPECT_TRUE(popup->getMenuButton()->isEnabled());
    EXPECT_TRUE(popup->areCountersFinished());
    // The taps were made while the candies were disabled. They must not be kept and carried out
    // once the candies become enabled, hence the check after the end of the counting.
    EXPECT_EQ(replays, 0);
    EXPECT_EQ(newGameMenusBuilt, 0);
    EXPECT_EQ(plays("lick.wav"), 0);
    EXPECT_TRUE(gameEvents().empty());
    popup->dismiss(false);
}

TEST_F(WinMenuOwnerTest, TheCountersTickTwentyTimesEachAndEndOnTheRoundsValues) {
    engine::RefPtr<CountedWin> popup = presentedPopup();
    ASSERT_TRUE(popup);
    // Ten steps of the time counter (one each 0.1 s from the start): half the time, rounded
    // to whole seconds; the score not yet counting.
    run(0.95f);
    // Half of 83.4 s is 41.7 s, which rounds up to 42. The ten ticks fall at 0, 0.1, ..., 0.9 s,
    // so stopping at 0.95 s keeps clear of the eleventh.
    EXPECT_EQ(popup->getTimeLabel()->getString(), "00:42");
    EXPECT_EQ(popup->getScoresLabel()->getString(), "0");
    EXPECT_EQ(plays("small_bell.wav"), 10);
    // Now at 2.15 s: the time counter ended at 2 s and the pause of 0.5 s is running. The bells
    // stand at 20 because the score has not started, and 83.4 s is shown as 01:23.
    run(1.2f);
    EXPECT_EQ(popup->getTimeLabel()->getString(), "01:23");
    EXPECT_EQ(plays("small_bell.wav"), 20);
    // Runs the remaining 3.95 s to 6.1 s in all. The score adds its own twenty ticks, making 40,
    // and both labels must be back at their normal size.
    run(kCountingTime - 2.15f + 0.1f);
    EXPECT_EQ(popup->getScoresLabel()->getString(), "1234");
    EXPECT_EQ(plays("small_bell.wav"), 40);
    EXPECT_FLOAT_EQ(popup->getTimeLabel()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(popup->getScoresLabel()->getScale(), 1.0f);
    popup->dismiss(false);
}

TEST_F(WinMenuOwnerTest, AScoreBeyondThirtyTwoBitsIsCountedToItsExactValue) {
    // The largest 32-bit unsigned value is 4294967295. A counter that passed through 32 bits would
    // end on 705032704 instead.
    const std::size_t scores = static_cast<std::size_t>(5000000000ULL);
    engine::RefPtr<CountedWin> popup = presentedPopup(false, false, scores);
    ASSERT_TRUE(popup);
    run(kCountingTime + 0.1f);
    EXPECT_EQ(popup->getScoresLabel()->getString(), "5000000000");
    popup->dismiss(false);
}

// The records a round set and what the popup shows for them.
struct Records {
    // Also the suffix of the test's name, so it must be unique and made only of letters, digits
    // and underscores.
    const char* title;
    bool newHighScore;
    bool newBestTime;
};

class WinRecordsTest : public WinMenuOwnerTest, public ::testing::WithParamInterface<Records> {};

TEST_P(WinRecordsTest, BadgesTitleAndParticlesShowOnlyForRecords) {
    const Records& records = GetParam();
    const bool anyRecord = records.newHighScore || records.newBestTime;
    engine::RefPtr<CountedWin> popup = presentedPopup(records.newHighScore, records.newBestTime);
    ASSERT_TRUE(popup);
    engine::SpriteFrame* recordTitle = framework::ResourcesManager::getInstance()->getSpriteFrame(
        crumbleton::kSpritesheetMenus, WinMenuOwner::kRecordTitleFrame, false);
    // Without this check a missing frame would be null, and comparing the title's frame with it
    // would say nothing about the record title.
    ASSERT_NE(recordTitle, nullptr);
    EXPECT_EQ(popup->getTitle()->getSpriteFrame() == recordTitle, anyRecord);

    // The time badge lands as the time counter ends (2 s), the score badge as the score
    // counter ends (4.5 s).
    run(1.9f);
    EXPECT_FALSE(popup->getBestTimeBadge()->isVisible());
    // From 1.9 s to 2.2 s, across the landing of the time badge at 2 s. The score badge is not due
    // before 4.5 s, so it must be hidden here even in a round with a new high score.
    run(0.3f);
    EXPECT_EQ(popup->getBestTimeBadge()->isVisible(), records.newBestTime);
    EXPECT_FALSE(popup->getHighScoreBadge()->isVisible());
    // 3.9 s more, to 6.1 s in all, which is past the score badge's landing and the end of the
    // counting.
    run(kCountingTime - 2.2f + 0.1f);
    EXPECT_EQ(popup->getBestTimeBadge()->isVisible(), records.newBestTime);
    EXPECT_EQ(popup->getHighScoreBadge()->isVisible(), records.newHighScore);
    for (engine::Node* badge : {popup->getBestTimeBadge(), popup->getHighScoreBadge()}) {
        // A badge that has landed must have settled at full size and full opacity. One without its
        // record stays hidden, and its scale and opacity do not matter.
        if (badge->isVisible()) {
            EXPECT_FLOAT_EQ(badge->getScale(), 1.0f);
            EXPECT_EQ(badge->getOpacity(), 255);
        }
    }
    // One hit for each badge that lands: 0 without a record, 1 for a single record, 2 for both.
    EXPECT_EQ(plays("wood_hit.wav"), (records.newBestTime ? 1 : 0) + (records.newHighScore ? 1 : 0));
    for (int layer = 1; layer <= 3; ++layer) {
        SCOPED_TRACE(layer);
        ASSERT_NE(popup->getParticles(layer), nullptr);
        EXPECT_EQ(popup->getParticles(layer)->isActive(), anyRecord);
        EXPECT_EQ(popup->getParticles(layer)->getParticleCount() > 0, anyRecord);
    }
    popup->dismiss(false);
}

INSTANTIATE_TEST_SUITE_P(EachCombination, WinRecordsTest,
                         ::testing::Values(Records{"none", false, false},
                                           Records{"both", true, true},
                                           Records{"high_score", true, false},
                                           Records{"best_time", false, true}),
                         [](const ::testing::TestParamInfo<Records>& param) {
                             return std::string(param.param.title);
                         });

// When the "end_level" ad becomes ready, in seconds after the presentation.
class WinAdTimingTest : public WinMenuOwnerTest, public ::testing::WithParamInterface<float> {};

// Whichever comes last starts the ad: the end of the counting or the ad becoming ready.
TEST_P(WinAdTimingTest, TheAdRunsOnceWhenTheCountingIsOverAndTheAdIsReady) {
    const float readyAt = GetParam();
    engine::RefPtr<CountedWin> popup = presentedPopup();
    ASSERT_TRUE(popup);
    run(readyAt);
    network->load(kEndLevel);
    EXPECT_TRUE(popup->isAdReady());
    // For an ad ready early, time goes to 5.9 s, where nothing may run yet, and then to 6.1 s.
    // With 5.5 that is 0.4 s and 0.2 s more. For 6.5 and 10 the counting is already over and the
    // ad must run within load() itself, with no further step.
    if (readyAt < kCountingTime) {
        run(kCountingTime - readyAt - 0.1f);
        EXPECT_EQ(adsShown(), 0) << "the ad interrupted the counting";
        run(0.2f);
    }
    EXPECT_EQ(adsShown(), 1);
    run(5.0f);
    EXPECT_EQ(adsShown(), 1);
    popup->dismiss(false);
}

INSTANTIATE_TEST_SUITE_P(BeforeOrAfterTheCounting, WinAdTimingTest,
                         ::testing::Values(0.0f, 1.0f, 5.5f, 6.5f, 10.0f));

TEST_F(WinMenuOwnerTest, TheAdRunsAtMostOnceWhateverTheAdsManagerReportsLater) {
    engine::RefPtr<CountedWin> popup = presentedPopup();
    ASSERT_TRUE(popup);
    network->load(kEndLevel);
    run(kCountingTime + 0.1f);
    ASSERT_EQ(adsShown(), 1);
    // Another state change, and the action made ready again by someone else.
    network->load(kEndLevel);
    // The shown ad has used up its readiness, so the action is preloaded and loaded once more to
    // give the popup a second chance to show it.
    framework::AdsManager::getInstance()->preloadAction(kEndLevel, false);
    network->load(kEndLevel);
    // Only with an ad really ready does the missing second presentation mean that the popup held
    // it back.
    ASSERT_TRUE(framework::AdsManager::getInstance()->isActionReady(kEndLevel));
    run(1.0f);
    EXPECT_EQ(adsShown(), 1);
    popup->dismiss(false);
}

// A way of leaving the popup once the counting is over.
struct Leaving {
    const char* title;
    engine::Node* (WinMenuOwner::*candy)() const;  ///< tapped; null: the back key
};

class WinLeavingAdTest : public WinMenuOwnerTest, public ::testing::WithParamInterface<Leaving> {};

// The counting ends with no ad ready, so the popup is still waiting for one when the player
// leaves. From then on an ad that arrives must not run, whichever way out was taken.
TEST_P(WinLeavingAdTest, NoAdRunsOnceThePlayerHasChosenToLeave) {
    const Leaving& leaving = GetParam();
    engine::RefPtr<CountedWin> popup = presentedPopup();
    ASSERT_TRUE(popup);
    run(kCountingTime + 0.1f);
    if (leaving.candy != nullptr) {
        // The inner parentheses are needed because a call binds more tightly than the .* operator.
        // The RefPtr is dereferenced first, as the pointer to member applies to the popup itself.
        screenstest::tapAt(1, centreOf(((*popup).*leaving.candy)()));
    } else {
        screenstest::pressBackKey();
    }
    // The ad becomes ready during the wobble, the closing or the switch to the menu.
    run(0.1f);
    network->load(kEndLevel);
    run(3.0f);
    // A second report, 3.1 s after the choice, covers the time when the closing or the switch of
    // menus is long under way or over.
    network->load(kEndLevel);
    run(1.0f);
    EXPECT_EQ(adsShown(), 0);
    // Replay and the back key close the popup themselves, while the menu candy can leave it
    // presented, so it is closed here only if still needed.
    if (popup->isPresented()) {
        popup->dismiss(false);
    }
}

INSTANTIATE_TEST_SUITE_P(EachWayOut, WinLeavingAdTest,
                         ::testing::Values(Leaving{"replay", &WinMenuOwner::getReplayNode},
                                           Leaving{"menu", &WinMenuOwner::getMenuNode},
                                           Leaving{"back_key", nullptr}),
                         [](const ::testing::TestParamInfo<Leaving>& param) {
                             return std::string(param.param.title);
                         });

// The ad is ready from the start and the popup begins to close at 5.9 s, so the end of the
// counting at 6 s falls into the closing. Only the dismissal is left to hold the ad back.
TEST_F(WinMenuOwnerTest, AnAdReadyWhenTheCountingEndsDuringTheClosingDoesNotRun) {
    engine::RefPtr<CountedWin> popup = presentedPopup();
    ASSERT_TRUE(popup);
    network->load(kEndLevel);
    run(kCountingTime - 0.1f);
    popup->dismiss(true);
    run(1.0f);
    EXPECT_EQ(adsShown(), 0);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(WinMenuOwnerTest, TheBackKeyReplaysAtOnceWithoutTheCandyEvenWhileCounting) {
    engine::RefPtr<CountedWin> popup = presentedPopup();
    ASSERT_TRUE(popup);
    run(1.0f);
    // Taken just before the key press: an unchanged angle afterwards, together with no lick sound,
    // shows that the candy takes no part in this way out.
    const float angle = popup->getReplayNode()->getRotation();
    screenstest::pressBackKey();
    EXPECT_EQ(replays, 1);
    EXPECT_TRUE(popup->isDismissing());
    EXPECT_FLOAT_EQ(popup->getReplayNode()->getRotation(), angle);
    EXPECT_EQ(plays("lick.wav"), 0);
    // A second press during the closing must not replay again; both the replay count and the
    // logged events stay at one.
    screenstest::pressBackKey();
    run(0.5f);
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(gameEvents(), std::vector<std::string>{"win_replay"});
    EXPECT_EQ(topBackKey(), "");
    // The reference left is the test's own. A higher count would mean that the popup, a timer or a
    // callback still retains it after the closing.
    EXPECT_EQ(popup->getReferenceCount(), 1u) << "the popup still holds itself";
}

TEST_F(WinMenuOwnerTest, TheReplayCandyWobblesThenReplaysAndCloses) {
    engine::RefPtr<CountedWin> popup = presentedPopup();
    ASSERT_TRUE(popup);
    run(kCountingTime + 0.1f);
    screenstest::tapAt(1, centreOf(popup->getReplayNode()));
    // At 0.3 s the candy still wobbles and is disabled, so another tap cannot start a second
    // replay. At 0.8 s the replay has happened, and at 1.3 s the popup has closed.
    run(0.3f);
    EXPECT_EQ(replays, 0) << "the wobble comes first";
    EXPECT_FALSE(popup->getReplayButton()->isEnabled());
    run(0.5f);
    EXPECT_EQ(replays, 1);
    run(0.5f);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(plays("lick.wav"), 1);
    EXPECT_EQ(gameEvents(), std::vector<std::string>{"win_replay"});
    EXPECT_EQ(newGameMenusBuilt, 0);
}

TEST_F(WinMenuOwnerTest, TheMenuCandyLeavesForTheNewGameMenuAndFreezesTheParticles) {
    // Both records are set because the particles are active only in a round with a record, and the
    // test needs some to watch.
    engine::RefPtr<CountedWin> popup = presentedPopup(true, true);
    ASSERT_TRUE(popup);
    run(kCountingTime + 0.1f);
    screenstest::tapAt(1, centreOf(popup->getMenuNode()));
    run(0.3f);
    EXPECT_EQ(newGameMenusBuilt, 0) << "the wobble comes first";
    run(0.5f);
    EXPECT_EQ(newGameMenusBuilt, 1);
    EXPECT_EQ(replays, 0);
    EXPECT_EQ(plays("lick.wav"), 1);
    EXPECT_EQ(gameEvents(), std::vector<std::string>{"win_quit"});
    EXPECT_TRUE(popup->getMenuButton()->isEnabled());
    ASSERT_NE(crumbleton::MenuController::getInstance()->getCurrentMenu(), nullptr);
    // Frozen: the particles no longer move during the switch.
    const float before = popup->getParticles(1)->getParticles().front().pos.y;
    // The first particle's height is read before and after half a second of the switch; a system
    // still running would have moved it.
    run(0.5f);
    EXPECT_FLOAT_EQ(popup->getParticles(1)->getParticles().front().pos.y, before);
    // Leaves time for the switch of menus to finish before the popup is closed.
    run(2.0f);
    popup->dismiss(false);
}

// A candy tap and the back key in the same frame, in either order: one way out only.
class WinSameFrameTest : public WinMenuOwnerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WinSameFrameTest, ACandyAndTheBackKeyInOneFramePerformOneAction) {
    const bool backKeyFirst = GetParam();
    engine::RefPtr<CountedWin> popup = presentedPopup();
    ASSERT_TRUE(popup);
    run(kCountingTime + 0.1f);
    // No run() stands between the two inputs, so both reach the popup before any time passes and
    // neither can rely on the other's animation having begun.
    if (backKeyFirst) {
        screenstest::pressBackKey();
        screenstest::tapAt(1, centreOf(popup->getMenuNode()));
    } else {
        screenstest::tapAt(1, centreOf(popup->getMenuNode()));
        screenstest::pressBackKey();
    }
    run(3.0f);
    EXPECT_EQ(replays + newGameMenusBuilt, 1);
    // The first input wins: the back key replays, the menu candy builds the new game menu. The sum
    // above proves that the other one did nothing.
    EXPECT_EQ(replays, backKeyFirst ? 1 : 0);
    EXPECT_EQ(gameEvents().size(), 1u);
    if (popup->isPresented()) {
        popup->dismiss(false);
    }
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, WinSameFrameTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "BackKeyFirst" : "CandyFirst");
                         });

TEST_F(WinMenuOwnerTest, FreedWhileShownItStopsCountingAndListening) {
    engine::RefPtr<CountedWin> popup = presentedPopup();
    ASSERT_TRUE(popup);
    // Holds the layer apart from the popup, so that it is still there, on the scene, after the
    // popup has been freed.
    engine::RefPtr<engine::Layer> layer(popup->getLayer());
    run(1.0f);
    // Drops the last reference while the popup is shown. The check that follows holds only if
    // neither the scene, the timers nor the ads listener retains the popup.
    popup = nullptr;
    ASSERT_EQ(CountedWin::alive, 0);
    const int bells = plays("small_bell.wav");
    EXPECT_FALSE(framework::AdsManager::getInstance()->getOnChangeState().contains(
        WinMenuOwner::kAdsListenerKey));
    // The ad becomes ready and a whole counting time passes, so a listener or timer left behind
    // would show an ad or ring further bells.
    network->load(kEndLevel);
    run(kCountingTime);
    EXPECT_EQ(adsShown(), 0);
    EXPECT_EQ(plays("small_bell.wav"), bells);
    // With the popup gone nothing else takes its layer off the scene, so the test does it.
    layer->removeFromParent(true);
}

}  // namespace
