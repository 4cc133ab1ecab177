// The game screen on the virtual clock: taps and keys against the rules, the clock around the
// enter transition and the popups, the pause and get-hint flows with a fake video network, and
// the races of a frame (pause during a removal or a flight, two taps, minimising).
#include "screens/GameLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "GameLayerTestSupport.h"
#include "engine/platform/ApplicationEvents.h"
#include "framework/settings/SettingsManager.h"
#include "screens/GetHintMenuOwner.h"
#include "screens/WinMenuOwner.h"

namespace {

using crumbleton::CellsGrid;
using crumbleton::GameLayer;
using crumbleton::GetHintMenuOwner;
using crumbleton::IntegerPoint;
using crumbleton::PauseMenuOwner;
using screenstest::centreOf;
using screenstest::e;

// Boards here are 4 squares wide and 3 high, so square (x, y) is entry y * 4 + x. In kStuckAfterC
// entry 6 is an a, at x = 2, y = 1; in kOpenBoard the b of entry 3 is at (3, 0) and that of entry
// 11 at (3, 2).
constexpr int32_t a = 0;
constexpr int32_t b = 1;
constexpr int32_t c = 2;

// Row by row from the bottom (y = 0): a pair of c side by side, and the block a b / b a in
// which neither pair can be joined. Removing the c pair leaves a stuck board.
const std::vector<int32_t> kStuckAfterC = {c, c, e, e, e, e, a, b, e, e, b, a};
// Two pairs of a on the bottom row and one of b on the top row, all joinable.
const std::vector<int32_t> kOpenBoard = {a, a, e, b, e, e, e, e, a, a, e, b};
// One pair: joining it clears the board.
const std::vector<int32_t> kLastPair = {c, c, e, e, e, e, e, e, e, e, e, e};

class GameLayerTest : public screenstest::GameLayerTest {};

// A test name from a case's title ("a joinable pair" -> "a_joinable_pair").
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& tested) {
    // GoogleTest accepts only letters, digits and underscores in these names. Only spaces are
    // replaced, so a title must not contain other punctuation, and two titles in one suite must
    // differ.
    std::string name = tested.param.title;
    for (char& ch : name) {
        ch = ch == ' ' ? '_' : ch;
    }
    return name;
}

TEST_F(GameLayerTest, TheClockStartsWhenTheEnterTransitionHasEndedNotAtCreation) {
    crumbleton::MenuController* menus = crumbleton::MenuController::getInstance();
    // A transition needs a menu to leave, so a bare one is shown first, without a transition of
    // its own.
    menus->showMenu(screenstest::ProbeMenu::create("before", nullptr), false);
    run(0.1f);
    engine::RefPtr<crumbleton::MenuOwner> menu(
        crumbleton::MenuOwner::create(GameLayer::create(field.get())));
    ASSERT_TRUE(menu);
    auto* layer = dynamic_cast<GameLayer*>(menu->getLayer());
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(game()->isGameAreaClean()) << "the round is dealt at creation";
    EXPECT_FALSE(game()->getIsActive());
    // With true the change is animated: one second later the new screen is on stage but still
    // entering, and 2.5 seconds after the call the transition is over. The checks on both sides
    // show that the clock starts at its end.
    menus->showMenu(menu.get(), true);
    run(1.0f);
    EXPECT_TRUE(layer->isRunning()) << "the screen is on stage during the transition";
    EXPECT_FALSE(game()->getIsActive()) << "the clock waits for the transition's end";
    EXPECT_FLOAT_EQ(game()->getTime(), 0.0f);
    run(1.5f);
    ASSERT_TRUE(game()->getIsActive());
    // The clock has only just started, so the 2.5 seconds already spent on screen must not appear
    // in the label.
    EXPECT_EQ(layer->getTimeLabel()->getString(), "00:00");
    run(1.0f);
    EXPECT_FLOAT_EQ(game()->getTime(), 1.0f);
    EXPECT_EQ(layer->getTimeLabel()->getString(), "00:01");
    EXPECT_EQ(topBackKey(), GameLayer::kBackKeyName);
}

TEST_F(GameLayerTest, TheFirstDisplayShowsTheStartingValuesWithoutAnimation) {
    showScreen(kOpenBoard);
    EXPECT_EQ(screen->getScoresLabel()->getString(), "0");
    EXPECT_EQ(screen->getTimeLabel()->getString(), "00:00");
    EXPECT_TRUE(screen->getHintButton()->isEnabled());
    EXPECT_EQ(layersOverTheScreen(), 0u);
    // No hints indicator: the screen holds only its own parts.
    for (engine::Node* child : screen->getChildren()) {
        EXPECT_NE(child->getLocalZOrder(), GameLayer::kHintsIndicatorZOrder);
    }
    EXPECT_EQ(screenViewsOf(crumbleton::kEventScreenGameLayer), 1u);
}

// A pair of taps and what it does to the board, the score and the sounds.
struct TapCase {
    const char* title;
    IntegerPoint first;
    IntegerPoint second;
    // Change against the score before the two taps, so a miss has a negative value.
    int scoreChange;
    int pairSounds;
    int mistakeSounds;
    // Whether the candy of the first tap is still in the grid once a removal has had time to
    // finish.
    bool firstStays;
};

class GameLayerTapTest : public GameLayerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(GameLayerTapTest, TwoTapsSelectDeselectJoinOrMiss) {
    const TapCase& taps = GetParam();
    showScreen(kOpenBoard);
    // With 500 to start from, a pair worth 100 must show 600 and a miss worth -50 must show 450.
    game()->updateScores(500);
    tap(taps.first);
    EXPECT_EQ(screen->getSelectedCell(), taps.first);
    EXPECT_TRUE(screen->getCellsGrid()->getCell(taps.first)->getSelected());
    tap(taps.second);
    // The selection is empty after the second tap in each case, whether it deselects, joins or
    // misses.
    EXPECT_EQ(screen->getSelectedCell(), none);
    EXPECT_EQ(game()->getScores(), 500 + taps.scoreChange);
    EXPECT_EQ(screen->getScoresLabel()->getString(), std::to_string(500 + taps.scoreChange));
    EXPECT_EQ(playsOf("sounds/pair"), taps.pairSounds);
    EXPECT_EQ(playsOf("sounds/mistake"), taps.mistakeSounds);
    // The rules and the score change with the tap, but the candies leave the grid only after this
    // delay, so the view is compared with the rules after it.
    run(CellsGrid::kRemovePairDelay + 1.0f);
    EXPECT_TRUE(viewMatchesRules());
    crumbleton::Cell* first = screen->getCellsGrid()->getCell(taps.first);
    // The grid returns null for a square whose candy has been removed, which is the case only for
    // the joined pair.
    EXPECT_EQ(first != nullptr, taps.firstStays);
    if (first != nullptr) {
        EXPECT_FALSE(first->getSelected());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachAnswer, GameLayerTapTest,
    ::testing::Values(TapCase{"same candy twice", {0, 0}, {0, 0}, 0, 0, 0, true},
                      TapCase{"a joinable pair", {0, 0}, {1, 0}, 100, 1, 0, false},
                      TapCase{"two kinds", {0, 0}, {3, 0}, -50, 0, 1, true}),
    caseName<TapCase>);

TEST_F(GameLayerTest, TwoTapsInOneFrameJoinThePair) {
    showScreen(kOpenBoard);
    tap({0, 0});
    tap({1, 0});
    // Both taps were dispatched before this step, so the second one had to work without a frame
    // between them. The rules have already emptied both squares, while the view still needs the
    // delay below.
    screenstest::stepClock(kFrame);
    EXPECT_EQ(game()->getCellType(0, 0), e);
    EXPECT_EQ(game()->getCellType(1, 0), e);
    run(CellsGrid::kRemovePairDelay + 1.0f);
    EXPECT_TRUE(viewMatchesRules());
}

TEST_F(GameLayerTest, AWinStopsTheClockEntersTheRecordAndTheWinPopupWinsOverAPause) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape in the same frame" : "P in the same frame");
        showScreen(kLastPair);
        run(3.0f);
        // The loop plays two rounds against the same sound record, so the second round starts with
        // the sounds of the first.
        const int winsBefore = playsOf("sounds/win");
        tap({0, 0});
        tap({1, 0});
        // A pause asked for in the frame of the winning pair.
        press(engine::KeyCode::KEY_P);
        dispatch(engine::kEventApplicationFocusLost);
        if (escape) {
            // The clock isn't stepped between the winning tap and this key, so Escape reaches the
            // win popup in the very frame it opened.
            screenstest::pressBackKey();
        }
        EXPECT_GE(playsOf("sounds/win"), std::max(winsBefore, 1));
        // These checks hold in both passes: after Escape the win popup is on its way out but still
        // shown, and the clock stays stopped until it has gone.
        EXPECT_FALSE(game()->getIsActive());
        EXPECT_TRUE(shows<crumbleton::WinMenuOwner>());
        EXPECT_EQ(layersOverTheScreen(), 1u) << "no pause popup over the win";
        const crumbleton::TableOfRecordsRow* row =
            crumbleton::TableOfRecords::getInstance()->getRecordRow(
                field->getCellsSet()->getIdentifier(), field->getShape()->getIdentifier());
        ASSERT_NE(row, nullptr);
        // The record holds the 3 seconds played before the winning tap, not the time the popup
        // stays open.
        EXPECT_DOUBLE_EQ(row->getTime(), 3.0);
        run(2.0f);
        if (escape) {
            // The win popup's back key replays: a new round, whose clock runs once it has gone.
            EXPECT_EQ(screen->getShownPopup(), nullptr);
            EXPECT_TRUE(game()->getIsActive());
            EXPECT_FALSE(game()->isGameAreaClean());
            EXPECT_LT(game()->getTime(), 3.0f);
        } else {
            EXPECT_TRUE(shows<crumbleton::WinMenuOwner>());
            EXPECT_FALSE(game()->getIsActive());
            EXPECT_FLOAT_EQ(game()->getTime(), 3.0f);
        }
        EXPECT_TRUE(viewMatchesRules());
        // The next pass shows a screen of its own, so this one has to leave the stage and be
        // released first.
        screen->removeFromParent(true);
        screen = nullptr;
    }
}

TEST_F(GameLayerTest, ReplayFromTheWinPopupDealsANewRound) {
    showScreen(kLastPair);
    tap({0, 0});
    tap({1, 0});
    ASSERT_TRUE(shows<crumbleton::WinMenuOwner>());
    auto* win = static_cast<crumbleton::WinMenuOwner*>(screen->getShownPopup());
    run(8.0f);  // the counting is over, the candies take taps
    screenstest::tapAt(1, centreOf(win->getReplayNode()));
    run(2.0f);
    EXPECT_EQ(screen->getShownPopup(), nullptr);
    EXPECT_TRUE(game()->getIsActive());
    EXPECT_EQ(game()->getHints(), crumbleton::Game::kInitialHints);
    EXPECT_TRUE(viewMatchesRules());
    // The screen view is logged once when the screen first shows and again when the popup gives
    // the stage back.
    EXPECT_EQ(screenViewsOf(crumbleton::kEventScreenGameLayer), 2u);
}

TEST_F(GameLayerTest, AHintRemovesAPairAndForgetsTheSelection) {
    // The hint takes the pair of a; b on (0, 0) is selected before it.
    showScreen({b, e, e, b, e, e, e, e, a, a, e, e});
    game()->updateScores(500);
    tap({0, 0});
    ASSERT_EQ(screen->getSelectedCell(), IntegerPoint(0, 0));
    press(engine::KeyCode::KEY_H);
    EXPECT_EQ(game()->getHints(), crumbleton::Game::kInitialHints - 1);
    // A hint costs 200 in the end: 500 becomes 300.
    EXPECT_EQ(game()->getScores(), 300);
    EXPECT_EQ(game()->getCellType(0, 2), e);
    EXPECT_EQ(screen->getSelectedCell(), none);
    EXPECT_FALSE(screen->getCellsGrid()->getCell({0, 0})->getSelected());
    run(CellsGrid::kRemovePairDelay + 1.0f);
    // The next tap selects: it must not join the b the player chose before the hint.
    tap({3, 0});
    EXPECT_EQ(screen->getSelectedCell(), IntegerPoint(3, 0));
    EXPECT_EQ(game()->getCellType(0, 0), b);
    // The score tells selecting from the other outcomes: joining would have added 100 and a miss
    // taken 50, while a first tap leaves it alone.
    EXPECT_EQ(game()->getScores(), 300);
    EXPECT_TRUE(viewMatchesRules());
}

TEST_F(GameLayerTest, AShuffleForgetsTheSelectionAndTheCandiesLandOnTheirNewSquares) {
    showScreen(kStuckAfterC);
    tap({2, 1});
    ASSERT_EQ(screen->getSelectedCell(), IntegerPoint(2, 1));
    // What the rules call when no pair can be joined on a board that is not empty.
    game()->noPairsCallback();
    EXPECT_EQ(screen->getSelectedCell(), none);
    EXPECT_EQ(playsOf("sounds/fail"), 1);
    EXPECT_TRUE(screen->getCellsGrid()->isShaking());
    run(CellsGrid::kShakeInEnd + 0.5f);
    EXPECT_TRUE(viewMatchesRules());
    for (crumbleton::Cell* cell : boardtest::cellsOf(screen->getCellsGrid())) {
        EXPECT_FALSE(cell->getSelected());
    }
}

TEST_F(GameLayerTest, TheLastPairOfAStuckBoardShufflesIt) {
    showScreen(kStuckAfterC);
    tap({0, 0});
    tap({1, 0});
    // The shuffle begins with the tap itself, without a step of the clock in between: removing the
    // c pair leaves only the block that can't be joined.
    EXPECT_EQ(playsOf("sounds/fail"), 1);
    EXPECT_TRUE(screen->getCellsGrid()->isShaking());
    run(CellsGrid::kShakeInEnd + 0.5f);
    EXPECT_TRUE(viewMatchesRules());
    // Before the shuffle the rules could find no pair among the four candies left; the new
    // arrangement has to offer one.
    EXPECT_GT(game()->findAvailablePair().count, 1);
}

// A way of opening the pause popup.
enum class PauseOpening { Button, PKey, BackKey, FocusLost, Minimised };

class GameLayerPauseTest : public GameLayerTest,
                           public ::testing::WithParamInterface<PauseOpening> {
protected:
    // The first three ways go through real input, the last two through the application events that
    // the platform would send.
    void open(PauseOpening way) {
        switch (way) {
            case PauseOpening::Button:
                screenstest::tapAt(1, centreOf(screen->getMenuButton()));
                break;
            case PauseOpening::PKey:
                press(engine::KeyCode::KEY_P);
                break;
            case PauseOpening::BackKey:
                screenstest::pressBackKey();
                break;
            case PauseOpening::FocusLost:
                dispatch(engine::kEventApplicationFocusLost);
                break;
            case PauseOpening::Minimised:
                dispatch(engine::kEventApplicationDidEnterBackground);
                break;
        }
    }
};

TEST_P(GameLayerPauseTest, ThePausePopupStopsTheClockUntilItHasGone) {
    const PauseOpening way = GetParam();
    showScreen(kOpenBoard);
    run(2.0f);
    ASSERT_FLOAT_EQ(game()->getTime(), 2.0f);
    open(way);
    ASSERT_TRUE(shows<PauseMenuOwner>());
    EXPECT_FALSE(game()->getIsActive());
    EXPECT_TRUE(screen->getCellsGrid()->getCellsHidden());
    // Only the button and the P key sound a click. The back key and the two application events
    // open the same popup silently.
    const bool clicked = way == PauseOpening::Button || way == PauseOpening::PKey;
    EXPECT_EQ(playsOf("sounds/click"), clicked ? 1 : 0);
    run(5.0f);
    EXPECT_FLOAT_EQ(game()->getTime(), 2.0f) << "no time passes while paused";
    screenstest::pressBackKey();
    EXPECT_FALSE(game()->getIsActive()) << "the clock waits for the popup to be gone";
    // The candies show again as soon as the dismissal starts, whereas the clock waits until the
    // popup has gone.
    EXPECT_FALSE(screen->getCellsGrid()->getCellsHidden());
    run(0.5f);
    EXPECT_EQ(screen->getShownPopup(), nullptr);
    EXPECT_TRUE(game()->getIsActive());
    EXPECT_EQ(screenViewsOf(crumbleton::kEventScreenGameLayer), 2u);
    EXPECT_EQ(layersOverTheScreen(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EachWayIn, GameLayerPauseTest,
                         ::testing::Values(PauseOpening::Button, PauseOpening::PKey,
                                           PauseOpening::BackKey, PauseOpening::FocusLost,
                                           PauseOpening::Minimised));

TEST_F(GameLayerTest, NothingOpensASecondPopupOverTheFirst) {
    showScreen(kOpenBoard);
    press(engine::KeyCode::KEY_P);
    ASSERT_TRUE(shows<PauseMenuOwner>());
    // Holding a reference keeps the popup's address from being reused, so the pointer comparison
    // below can't mistake a new popup for the first.
    engine::RefPtr<crumbleton::PopupMenuOwner> pause(screen->getShownPopup());
    press(engine::KeyCode::KEY_P);
    press(engine::KeyCode::KEY_H);
    dispatch(engine::kEventApplicationFocusLost);
    dispatch(engine::kEventApplicationDidEnterBackground);
    // Over a running round a starting ad opens the pause popup, so here it must find one already
    // open and add nothing.
    video->report(framework::kAdResultStarted);
    run(1.0f);
    EXPECT_EQ(screen->getShownPopup(), pause.get());
    EXPECT_EQ(layersOverTheScreen(), 1u);
    EXPECT_EQ(game()->getHints(), crumbleton::Game::kInitialHints) << "no hint under the pause";
    // During its dismissal the screen's back key does not open another one.
    screenstest::pressBackKey();
    // The first press starts the dismissal and the second arrives while it runs. If the screen
    // took the second one, another pause popup would be left after the half second below.
    screenstest::pressBackKey();
    run(0.5f);
    EXPECT_EQ(screen->getShownPopup(), nullptr);
    EXPECT_EQ(layersOverTheScreen(), 0u);

    // And none over the get-hint popup.
    game()->updateHints(-crumbleton::Game::kInitialHints);
    video->report(framework::kAdResultLoaded);
    press(engine::KeyCode::KEY_H);
    ASSERT_TRUE(shows<GetHintMenuOwner>());
    press(engine::KeyCode::KEY_P);
    dispatch(engine::kEventApplicationFocusLost);
    run(1.0f);
    EXPECT_TRUE(shows<GetHintMenuOwner>());
    EXPECT_EQ(layersOverTheScreen(), 1u);
}

TEST_F(GameLayerTest, MinimisingOutsideARoundOpensNothing) {
    showScreen(kOpenBoard);
    // Stops the round in the rules alone, without a popup. The screen must look at whether the
    // round is active, not only at whether a popup is already open.
    game()->pause();
    dispatch(engine::kEventApplicationDidEnterBackground);
    EXPECT_EQ(screen->getShownPopup(), nullptr);
}

TEST_F(GameLayerTest, RestartDealsANewRoundForgetsTheSelectionAndResumesOnceThePopupHasGone) {
    showScreen(kOpenBoard);
    run(3.0f);
    tap({0, 0});
    press(engine::KeyCode::KEY_P);
    ASSERT_TRUE(shows<PauseMenuOwner>());
    // The cast relies on the assertion above, which has just established the popup's type.
    auto* pause = static_cast<PauseMenuOwner*>(screen->getShownPopup());
    screenstest::tapAt(1, centreOf(pause->getRestartNode()));
    run(2.0f);
    EXPECT_EQ(screen->getShownPopup(), nullptr);
    EXPECT_EQ(screen->getSelectedCell(), none);
    EXPECT_TRUE(game()->getIsActive());
    // The old clock stood at 3 seconds. A value below 2 shows it was set back, and it also can't
    // include the whole two seconds, since the popup had to go first.
    EXPECT_LT(game()->getTime(), 2.0f) << "a new round's clock";
    EXPECT_EQ(game()->getHints(), crumbleton::Game::kInitialHints);
    EXPECT_TRUE(viewMatchesRules());
    for (crumbleton::Cell* cell : boardtest::cellsOf(screen->getCellsGrid())) {
        EXPECT_FALSE(cell->getSelected());
    }
}

TEST_F(GameLayerTest, QuitLeavesForTheNewGameMenu) {
    screen = GameLayer::create(field.get());
    ASSERT_TRUE(screen);
    // Quitting changes the menu, so the screen is shown through the menu controller here and not
    // put on stage by showScreen.
    crumbleton::MenuController::getInstance()->showMenu(
        crumbleton::MenuOwner::create(screen.get()), false);
    run(0.1f);
    ASSERT_TRUE(screen->isRunning());
    press(engine::KeyCode::KEY_P);
    ASSERT_TRUE(shows<PauseMenuOwner>());
    auto* pause = static_cast<PauseMenuOwner*>(screen->getShownPopup());
    screenstest::tapAt(1, centreOf(pause->getQuitNode()));
    run(1.0f);
    EXPECT_EQ(newGameMenusShown, 1);
    // The new game menu is created within the first second; the extra time lets the transition end
    // and take this screen off the stage.
    run(3.0f);
    EXPECT_FALSE(screen->isRunning());
    EXPECT_FALSE(game()->getIsActive());
    // The test's reference has to go as well, and a step of the clock empties the autorelease
    // pool, before the screen is really freed.
    screen = nullptr;
    screenstest::stepClock(kFrame);
    EXPECT_NE(topBackKey(), GameLayer::kBackKeyName) << "the screen's back key went with it";
    // The game outlives the screen, so a callback left behind would call into freed memory at the
    // next stuck board.
    EXPECT_FALSE(game()->noPairsCallback) << "the rules no longer call the freed screen";
}

TEST_F(GameLayerTest, PausingDuringARemovalOrAFlightLeavesTheViewAsTheRulesAre) {
    for (const bool duringFlight : {false, true}) {
        SCOPED_TRACE(duringFlight ? "during the shuffle flight" : "during a pair removal");
        showScreen(duringFlight ? kStuckAfterC : kOpenBoard);
        tap({0, 0});
        tap({1, 0});
        // The taps start a removal on the open board and a shuffle on the stuck one. After 0.3
        // seconds the removal timer is still pending; after 1.2 seconds the timer has gone and the
        // candies are in flight.
        run(duringFlight ? 1.2f : 0.3f);
        // Confirms that the pause lands in the intended phase: a flight means shaking and no
        // removal timer, a removal means a timer and no shaking.
        ASSERT_EQ(screen->getCellsGrid()->isShaking(), duringFlight);
        ASSERT_EQ(screen->getCellsGrid()->getRemovePairTimerKeys().empty(), duringFlight);
        press(engine::KeyCode::KEY_P);
        ASSERT_TRUE(shows<PauseMenuOwner>());
        // Stays paused for longer than a whole shuffle lasts, so a step lost or finished under the
        // popup would show up as a view that differs from the rules.
        run(CellsGrid::kShakeInEnd + 1.0f);
        screenstest::pressBackKey();
        run(1.0f);
        EXPECT_TRUE(viewMatchesRules());
        EXPECT_TRUE(game()->getIsActive());
        screen->removeFromParent(true);
        screen = nullptr;
    }
}

TEST_F(GameLayerTest, AHintDuringTheShuffleFlightIsIgnored) {
    showScreen(kStuckAfterC);
    tap({0, 0});
    tap({1, 0});
    run(0.5f);
    ASSERT_TRUE(screen->getCellsGrid()->isShaking());
    press(engine::KeyCode::KEY_H);
    // The key and the button are both tried, since the flight has to block each way of asking for
    // a hint.
    screenstest::tapAt(1, centreOf(screen->getHintButton()));
    EXPECT_EQ(game()->getHints(), crumbleton::Game::kInitialHints);
    run(CellsGrid::kShakeInEnd);
    EXPECT_TRUE(viewMatchesRules());
}

TEST_F(GameLayerTest, TheKeyboardCursorTapsItsSquare) {
    showScreen(kOpenBoard);
    press(engine::KeyCode::KEY_RIGHT_ARROW);  // shows the cursor on (0, 0)
    press(engine::KeyCode::KEY_ENTER);
    EXPECT_EQ(screen->getSelectedCell(), IntegerPoint(0, 0));
    // The cursor is visible now, so this arrow moves it to (1, 0), the other a of the bottom pair,
    // and Space joins the two.
    press(engine::KeyCode::KEY_RIGHT_ARROW);
    press(engine::KeyCode::KEY_SPACE);
    EXPECT_EQ(game()->getCellType(1, 0), e) << "Enter and Space tap like a touch";
    // An empty square takes no tap.
    press(engine::KeyCode::KEY_RIGHT_ARROW);
    press(engine::KeyCode::KEY_ENTER);
    // The cursor stands on (2, 0), empty from the start, so Enter must leave the selection as it
    // was after the join: none.
    EXPECT_EQ(screen->getSelectedCell(), none);
}

TEST_F(GameLayerTest, TheMusicButtonStoresItsStateAndRestsWhileItFades) {
    showScreen(kOpenBoard);
    crumbleton::OnOffButton* music = screen->getMusicButton();
    ASSERT_FALSE(music->isOn()) << "off while the setting is missing";
    screenstest::tapAt(1, centreOf(music));
    EXPECT_TRUE(music->isOn());
    EXPECT_FALSE(music->isEnabled());
    // The setting is stored with the tap and doesn't wait for the fade to end.
    EXPECT_TRUE(framework::SettingsManager::getInstance()->getBool("setting-music", false));
    // The button refuses taps while it fades; the extra 0.05 seconds puts the check just past the
    // end of the fade.
    run(crumbleton::kOnOffButtonFadeAnimationDuration + 0.05f);
    EXPECT_TRUE(music->isEnabled());
}

// How the get-hint popup is left, what the video network then does, and when the round runs
// again (seconds after leaving).
struct HintOffer {
    const char* title;
    enum class Way { YesCandy, BackCandy, BackKey } way;
    framework::AdResult video;  ///< reported after yes; kAdResultUnknown: nothing
    // Together with the next field this brackets the moment of resuming: the round must still be
    // paused here and must run by runningBy. Both count from leaving the offer.
    float stillPausedAt;
    float runningBy;
};

void PrintTo(const HintOffer& offer, std::ostream* out) {
    *out << offer.title;
}

class GameLayerHintOfferTest : public GameLayerTest,
                               public ::testing::WithParamInterface<HintOffer> {};

TEST_P(GameLayerHintOfferTest, LeavingTheOfferResumesTheRoundUnlessAVideoShows) {
    const HintOffer& offer = GetParam();
    showScreen(kOpenBoard);
    // The offer appears only when no hints are left, and the button is enabled then only because a
    // loaded video is reported next.
    game()->updateHints(-crumbleton::Game::kInitialHints);
    video->report(framework::kAdResultLoaded);
    ASSERT_TRUE(screen->getHintButton()->isEnabled());
    screenstest::tapAt(1, centreOf(screen->getHintButton()));
    ASSERT_TRUE(shows<GetHintMenuOwner>());
    EXPECT_FALSE(game()->getIsActive());
    EXPECT_TRUE(screen->getCellsGrid()->getCellsHidden());
    auto* popup = static_cast<GetHintMenuOwner*>(screen->getShownPopup());
    run(1.0f);
    switch (offer.way) {
        case HintOffer::Way::YesCandy:
            screenstest::tapAt(1, centreOf(popup->getYesNode()));
            EXPECT_EQ(video->presents.size(), 1u) << "the loaded video is shown";
            // With kAdResultUnknown the network stays silent after the video was asked for, so
            // only the screen's own timeout can resume the round.
            if (offer.video != framework::kAdResultUnknown) {
                video->report(offer.video);
            }
            break;
        case HintOffer::Way::BackCandy:
            screenstest::tapAt(1, centreOf(popup->getBackNode()));
            break;
        case HintOffer::Way::BackKey:
            screenstest::pressBackKey();
            break;
    }
    run(offer.stillPausedAt);
    EXPECT_FALSE(game()->getIsActive()) << "resumed too early";
    // The second run covers just the rest of the bracket. For the back candy that is 0.4 seconds
    // paused and then 0.6 more, 1.0 in total.
    run(offer.runningBy - offer.stillPausedAt);
    EXPECT_TRUE(game()->getIsActive());
    EXPECT_EQ(screen->getShownPopup(), nullptr);
    // A wait left on would make a later video event look like the answer to an offer that is over.
    EXPECT_FALSE(screen->isWaitingForRewardedVideo());
    EXPECT_FALSE(screen->getCellsGrid()->getCellsHidden());
}

INSTANTIATE_TEST_SUITE_P(
    EachWayOut, GameLayerHintOfferTest,
    ::testing::Values(
        HintOffer{"back candy", HintOffer::Way::BackCandy, framework::kAdResultUnknown, 0.4f, 1.0f},
        HintOffer{"back key", HintOffer::Way::BackKey, framework::kAdResultUnknown, 0.2f, 0.3f},
        HintOffer{"video network error", HintOffer::Way::YesCandy,
                  framework::kAdResultNetworkError, 0.2f, 0.3f},
        HintOffer{"video failed", HintOffer::Way::YesCandy, framework::kAdResultFailed, 0.2f,
                  0.3f},
        HintOffer{"video never answers", HintOffer::Way::YesCandy, framework::kAdResultUnknown,
                  GameLayer::kRewardedVideoStartTimeout - 0.2f,
                  GameLayer::kRewardedVideoStartTimeout + 0.1f}),
    caseName<HintOffer>);

TEST_F(GameLayerTest, AWatchedVideoEarnsAHintAndTheRoundWaitsForItsEnd) {
    showScreen(kOpenBoard);
    game()->updateHints(-crumbleton::Game::kInitialHints);
    EXPECT_FALSE(screen->getHintButton()->isEnabled()) << "no hint and no video";
    video->report(framework::kAdResultLoaded);
    EXPECT_TRUE(screen->getHintButton()->isEnabled()) << "a loaded video is a hint to earn";
    screenstest::tapAt(1, centreOf(screen->getHintButton()));
    ASSERT_TRUE(shows<GetHintMenuOwner>());
    run(1.0f);
    screenstest::tapAt(1, centreOf(static_cast<GetHintMenuOwner*>(screen->getShownPopup())->getYesNode()));
    video->report(framework::kAdResultStarted);
    // Runs past the timeout that resumes the round when a video never starts. Since this one has
    // started, the round must stay paused however long it plays.
    run(GameLayer::kRewardedVideoStartTimeout + 1.0f);
    EXPECT_FALSE(game()->getIsActive()) << "the video shows";
    EXPECT_EQ(screen->getShownPopup(), nullptr) << "no pause over the video";
    video->report(framework::kAdResultRewarded);
    video->report(framework::kAdResultDismissed);
    // Dismissing the video resumes the clock at once, but the earned hint follows only after a
    // delay, so the count is still 0 here.
    EXPECT_TRUE(game()->getIsActive());
    EXPECT_EQ(game()->getHints(), 0);
    // One frame beyond the delay, so that the timer has surely fired.
    run(GameLayer::kGiveHintDelay + kFrame);
    EXPECT_EQ(game()->getHints(), 1);
    EXPECT_TRUE(screen->getHintButton()->isEnabled());
    // The flag is false for this request ahead of time; it is true when the player has said yes
    // and is waiting for the video.
    EXPECT_EQ(video->preloads.back(), std::make_pair(std::string("rewarded_video"), false))
        << "the next video is asked for";
    bool logged = false;
    for (const servicestest::RecordedCall& call :
         screenstest::analyticsPlugin().callsOf("logEvent")) {
        // Other events are logged during the test as well, so the whole record is searched for
        // this one.
        logged = logged || call.string(0) == crumbleton::kEventGetHintDone;
    }
    EXPECT_TRUE(logged);
}

TEST_F(GameLayerTest, AVideoAskedForBeforeItLoadedShowsWhenItLoads) {
    showScreen(kOpenBoard);
    game()->updateHints(-crumbleton::Game::kInitialHints);
    video->report(framework::kAdResultLoaded);
    screenstest::tapAt(1, centreOf(screen->getHintButton()));
    ASSERT_TRUE(shows<GetHintMenuOwner>());
    run(1.0f);
    // The offer was opened while a video was ready. Dropping that video now makes the yes candy
    // request a new one instead of showing it at once.
    video->forget();
    screenstest::tapAt(1, centreOf(static_cast<GetHintMenuOwner*>(screen->getShownPopup())->getYesNode()));
    ASSERT_FALSE(video->preloads.empty());
    EXPECT_EQ(video->preloads.back(), std::make_pair(std::string("rewarded_video"), true));
    video->report(framework::kAdResultLoaded);
    // There is no second tap: the screen remembers the request and presents the video when the
    // network reports it loaded.
    EXPECT_EQ(video->presents.size(), 1u);
}

TEST_F(GameLayerTest, AnAdStartingOverARunningRoundPausesIt) {
    showScreen(kOpenBoard);
    // The player hasn't asked for this video, so the screen isn't waiting for one and treats the
    // start as an interruption of the round.
    video->report(framework::kAdResultStarted);
    EXPECT_TRUE(shows<PauseMenuOwner>());
    EXPECT_FALSE(game()->getIsActive());
}

TEST_F(GameLayerTest, TheScreenLetsGoOfTheRulesAndTheBackKeyWhenFreed) {
    showScreen(kOpenBoard);
    // Checked while the screen is alive, so that the empty callback further down proves a release
    // and not a callback that was never set.
    EXPECT_TRUE(game()->noPairsCallback);
    EXPECT_EQ(topBackKey(), GameLayer::kBackKeyName);
    screen->removeFromParent(true);
    screen = nullptr;
    screenstest::stepClock(kFrame);  // the last reference goes with the pool
    EXPECT_FALSE(game()->noPairsCallback);
    EXPECT_FALSE(game()->scoresChangedCallback);
    // An empty name means that no back key handler is left, as the screen's was the only one.
    EXPECT_EQ(topBackKey(), "");
    // The ads manager outlives the screen too, so its listener entry has to go with the screen.
    EXPECT_FALSE(framework::AdsManager::getInstance()->getOnChangeState().contains(
        GameLayer::kAdsListenerKey));
}

}  // namespace
