/*
 * Drives the new game menu through stored settings, taps, swipes, wheel and keys, and checks the
 * shape or background its carousel settles on. A choice is stored before the menu is made, because
 * the menu takes its starting items from the settings at creation. Tests of the initial state
 * create the menu directly; the others show it through the fixture and run the director's clock
 * until scrolls, candy taps and menu switches are over. Results are read from the menu, from the
 * settings and from the fixture's records of started fields and main menus shown.
 */
#include "screens/StartGameMenuOwner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NewGameTestSupport.h"
#include "screens/widgets/MoreGamesButton.h"
#include "PopupScreenshotSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/files/UserDefault.h"
#include "framework/settings/FormatUtils.h"

namespace {

using crumbleton::CRBSettingsManager;
using crumbleton::GameSkin;
using crumbleton::StartGameMenuOwner;
using screenstest::centreOf;
using screenstest::CountedNewGame;
using Setting = StartGameMenuOwner::FieldSetting;

// The generated skin: 3 candy sets (sweets, jellies, bakery), 4 backgrounds (shop, picnic,
// kitchen, night) and 7 shapes (small, medium, large, full, heart, diamond, ring).
constexpr std::uint32_t kShapeCount = 7;

// A skin that shows the lists of another and none of one kind.
class SkinWithout : public GameSkin {
public:
    // Names the one list that is left empty; the other two are passed on from the source skin.
    enum class Missing { SHAPES, BACKGROUNDS, CELL_SETS };

    static SkinWithout* create(GameSkin* from, Missing missing) {
        // The result is autoreleased, so a caller that wants to keep it has to retain it, for
        // instance by putting it into an engine::Vector.
        auto* skin = new SkinWithout(from, missing);
        skin->autorelease();
        return skin;
    }
    const engine::Vector<crumbleton::FieldBackground*>& getBackgrounds() const override {
        // The getters return references, so the empty lists have to be members: a temporary would
        // be gone by the time the caller reads it.
        return _missing == Missing::BACKGROUNDS ? _noBackgrounds : _from->getBackgrounds();
    }
    const engine::Vector<crumbleton::CellsSet*>& getCellSets() const override {
        return _missing == Missing::CELL_SETS ? _noCellSets : _from->getCellSets();
    }
    const engine::Vector<crumbleton::FieldShape*>& getShapes() const override {
        return _missing == Missing::SHAPES ? _noShapes : _from->getShapes();
    }

private:
    SkinWithout(GameSkin* from, Missing missing) : _from(from), _missing(missing) {
        setBasePath(from->getBasePath());
    }
    // Holds the source skin for as long as this one lives, since the getters hand out references
    // to its lists.
    engine::RefPtr<GameSkin> _from;
    Missing _missing;
    engine::Vector<crumbleton::FieldBackground*> _noBackgrounds;
    engine::Vector<crumbleton::CellsSet*> _noCellSets;
    engine::Vector<crumbleton::FieldShape*> _noShapes;
};

class StartGameMenuOwnerTest : public screenstest::NewGameTest {
protected:
    static CRBSettingsManager* settings() { return CRBSettingsManager::getInstance(); }

    // Has to run before the menu is created. An empty identifier matches no item and so stands for
    // the first one.
    static void storeChoice(const std::string& cells, const std::string& background,
                            const std::string& shape) {
        settings()->setString(crumbleton::kSettingsPropertyLastCellsSetId, cells);
        settings()->setString(crumbleton::kSettingsPropertyLastFieldBackgroundId, background);
        settings()->setString(crumbleton::kSettingsPropertyLastFieldShapeId, shape);
    }
    // The fallback "?" is no identifier of the skin, so a setting that was not written cannot pass
    // for a real choice.
    static std::string stored(const char* key) { return settings()->getString(key, "?"); }

    // The number of carousel pages holding a preview.
    static int previewCount(const StartGameMenuOwner* menu) {
        int count = 0;
        for (const auto& page : menu->getPages()) {
            count += page ? 1 : 0;
        }
        return count;
    }
    // The candy pictures of `grid`, square by square.
    static std::vector<int> candiesOf(const crumbleton::CellsGrid* grid) {
        std::vector<int> types;
        const crumbleton::IntegerSize size = grid->getSize();
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            for (int x = 0; x < static_cast<int>(size.width); ++x) {
                const crumbleton::Cell* cell = grid->getCell(crumbleton::IntegerPoint(x, y));
                // A square without a cell is kept as -1, so two lists are equal only when the gaps
                // of the shape are in the same places too.
                types.push_back(cell != nullptr ? cell->getSkinCellType() : -1);
            }
        }
        return types;
    }
    // The tap alone starts nothing yet: the candy reacts first, so callers run the clock before
    // they look at `fieldsStarted`.
    static void tapStart(StartGameMenuOwner* menu) {
        screenstest::tapAt(0, centreOf(menu->getStartNode()));
    }
    // A fast swipe to the left over the carousel: one page forward.
    static void swipeToNextPage(StartGameMenuOwner* menu) {
        // 60 points within one frame make a fling, which goes on a page although the distance is
        // short. The scroll is still running on return, and callers let 0.6 s pass for it to
        // settle.
        engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
        const engine::Vec2 at = centreOf(menu->getScrollNode());
        dispatcher->dispatchTouchBegan(1, at);
        director()->step(kFrame);
        dispatcher->dispatchTouchMoved(1, at - engine::Vec2(60.0f, 0.0f));
        dispatcher->dispatchTouchEnded(1, at - engine::Vec2(60.0f, 0.0f));
    }
    // Positive notches turn away from the user and go to the previous page, negative ones go to
    // the next.
    static void scrollWheel(float notchesAway) {
        director()->getEventDispatcher()->dispatchMouseScroll(engine::Vec2(512.0f, 300.0f), 0.0f,
                                                              notchesAway);
    }
    static void pressKey(engine::KeyCode key) {
        director()->getEventDispatcher()->dispatchKeyPressed(key);
        director()->getEventDispatcher()->dispatchKeyReleased(key);
    }
    // Whether any of the four cakes swings.
    static bool cakesSwing(const StartGameMenuOwner* menu) {
        // The shape cake is read as the sample for the others.
        return menu->getShapeCake()->getNumberOfRunningActions() > 0;
    }
};

// Each identifier is looked up on its own: in the second case the unknown set and the empty
// background fall back to index 0, while "ring" is still found at index 6.
TEST_F(StartGameMenuOwnerTest, StoredIdentifiersChooseTheItemsAndMissingOnesTheFirst) {
    struct Case {
        const char* cells;
        const char* background;
        const char* shape;
        std::uint32_t cellsIndex;
        std::uint32_t backgroundIndex;
        std::uint32_t shapeIndex;
    };
    const Case cases[] = {
        {"jellies", "night", "heart", 1, 3, 4},
        {"gone", "", "ring", 0, 0, 6},
        {"Bakery", "kitchen", "nothing", 0, 2, 0},  // identifiers are case-sensitive
    };
    for (const Case& c : cases) {
        storeChoice(c.cells, c.background, c.shape);
        engine::RefPtr<CountedNewGame> menu(CountedNewGame::create(skins()));
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->getCellsSetIndex(), c.cellsIndex) << c.cells;
        EXPECT_EQ(menu->getBackgroundIndex(), c.backgroundIndex) << c.background;
        EXPECT_EQ(menu->getShapeIndex(), c.shapeIndex) << c.shape;
        // Whatever was stored, a new menu opens on the choice of shapes.
        EXPECT_EQ(menu->getCurrentSetting(), Setting::SHAPE);
    }
    const auto screens = screenstest::analyticsPlugin().callsOf("logEvent");
    ASSERT_FALSE(screens.empty());
    // The last event logged is that of the screen, so creating the menu is enough to report it.
    EXPECT_EQ(screens.back().string(0), crumbleton::kEventScreenNewGame);
}

TEST_F(StartGameMenuOwnerTest, TheMoreGamesJarHangsInTheTopLeftCorner) {
    engine::RefPtr<CountedNewGame> menu(CountedNewGame::create(skins()));
    ASSERT_TRUE(menu);
    crumbleton::MoreGamesButton* jar = menu->getMoreGamesButton();
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ(jar->getParent(), menu->getLayer());
    // The box is in the coordinates of the layer, the jar's parent, where y grows upwards: the top
    // left corner is x = 0 and y = the layer's height.
    const engine::Rect box = jar->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 0.0f);
    EXPECT_FLOAT_EQ(box.getMaxY(), menu->getLayer()->getContentSize().height);
}

// "small" is the first of the seven shapes, "large" lies between the ends and "ring" is the last.
// Half transparent means 128 of 255.
TEST_F(StartGameMenuOwnerTest, ArrowsAreHalfTransparentAndDisabledAtTheEnds) {
    struct Case {
        const char* shape;
        bool prevEnabled;
        bool nextEnabled;
    };
    for (const Case& c : {Case{"small", false, true}, Case{"large", true, true},
                          Case{"ring", true, false}}) {
        storeChoice("", "", c.shape);
        engine::RefPtr<CountedNewGame> menu(CountedNewGame::create(skins()));
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->getPrevButton()->isEnabled(), c.prevEnabled) << c.shape;
        EXPECT_EQ(menu->getPrevButton()->getOpacity(), c.prevEnabled ? 255 : 128) << c.shape;
        EXPECT_EQ(menu->getNextButton()->isEnabled(), c.nextEnabled) << c.shape;
        EXPECT_EQ(menu->getNextButton()->getOpacity(), c.nextEnabled ? 255 : 128) << c.shape;
    }
}

// The argument of createGameField is an offset from the chosen item and not an index. With
// "medium" chosen, at index 1, -1 gives shape 0 and 5 gives shape 6, while -2 and 6 would lead to
// -1 and 7, both outside the list.
TEST_F(StartGameMenuOwnerTest, FieldsOutsideTheListsAreNullAndPagesClampToTheList) {
    storeChoice("", "", "medium");
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->createGameField(-2), nullptr);
    EXPECT_EQ(menu->createGameField(static_cast<int>(kShapeCount) - 1), nullptr);
    ASSERT_NE(menu->createGameField(-1), nullptr);
    EXPECT_EQ(menu->createGameField(-1)->getShapeIndex(), 0u);
    EXPECT_EQ(menu->createGameField(static_cast<int>(kShapeCount) - 2)->getShapeIndex(),
              kShapeCount - 1);

    // An offset beyond the content (as a rubber band leaves it) chooses the last page.
    crumbleton::ScrollNode* carousel = menu->getScrollNode();
    const float width = carousel->getPageFrame().size.width;
    carousel->setContentOffset(engine::Vec2(40.0f * width, 0.0f));
    // The callback is called by hand, so the page is worked out from the offset just set, with no
    // scroll to wait for. 40 pages to the right clamps to index 6 and 3 pages to the left clamps
    // to 0.
    menu->scrollNodeDidEndDecelerating(carousel);
    EXPECT_EQ(menu->getShapeIndex(), kShapeCount - 1);
    carousel->setContentOffset(engine::Vec2(-3.0f * width, 0.0f));
    menu->scrollNodeDidEndDecelerating(carousel);
    EXPECT_EQ(menu->getShapeIndex(), 0u);
}

// A preview is made for the page scrolling in and the one left behind is dropped at rest, so the
// number of live grids does not grow with the number of shapes.
TEST_F(StartGameMenuOwnerTest, AtMostTwoPagesHoldPreviewsWhileScrolling) {
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(previewCount(menu), 1);
    for (int pages = 0; pages < 3; ++pages) {
        menu->actionNext(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
        int most = 0;
        for (int frame = 0; frame < 40; ++frame) {
            director()->step(kFrame);
            // Sampled after each frame, because a third preview could come and go within the
            // scroll. Expecting exactly 2 also proves that the incoming page is filled before it
            // arrives.
            most = std::max(most, previewCount(menu));
        }
        EXPECT_EQ(most, 2);
        EXPECT_EQ(previewCount(menu), 1);
        EXPECT_TRUE(menu->getPages()[menu->getShapeIndex()]);
    }
    EXPECT_EQ(menu->getShapeIndex(), 3u);
}

// Coming to rest is reported after a snap back as well, so the menu has to compare the page with
// the one it had before it sets the cakes swinging.
TEST_F(StartGameMenuOwnerTest, OnlyAChangedPageSwingsTheCakes) {
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    // A slow drag released short of half a page snaps back to the same page.
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    const engine::Vec2 at = centreOf(menu->getScrollNode());
    dispatcher->dispatchTouchBegan(1, at);
    // Ten moves of 10 points, 0.1 s apart, are about 100 points per second: too slow for a fling,
    // so the distance alone decides the page.
    for (int step = 1; step <= 10; ++step) {
        run(0.1f);
        dispatcher->dispatchTouchMoved(1, at - engine::Vec2(10.0f * static_cast<float>(step), 0));
    }
    run(0.1f);
    dispatcher->dispatchTouchEnded(1, at - engine::Vec2(100.0f, 0.0f));
    run(0.6f);
    EXPECT_EQ(menu->getShapeIndex(), 0u);
    EXPECT_FALSE(cakesSwing(menu));

    swipeToNextPage(menu);
    // Long enough for the scroll to arrive and short enough for the swing, which begins at the
    // rest, to be still under way.
    run(0.6f);
    EXPECT_EQ(menu->getShapeIndex(), 1u);
    EXPECT_TRUE(cakesSwing(menu));
    EXPECT_FALSE(menu->getScoresButton()->isEnabled()) << "held until its swing ends";
    run(2.5f);
    EXPECT_FALSE(cakesSwing(menu));
    EXPECT_TRUE(menu->getScoresButton()->isEnabled());
    // The swing has to end upright exactly, or a small tilt would remain and could add up over
    // many pages.
    EXPECT_EQ(menu->getShapeCake()->getRotation(), 0.0f);
}

// Going over to backgrounds must not deal new candies: the player keeps looking at the same field
// while what lies behind it changes.
TEST_F(StartGameMenuOwnerTest, BackgroundsKeepTheCandiesOfTheShapeShown) {
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    menu->actionNext(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    run(0.6f);
    const auto* shown = dynamic_cast<crumbleton::CellsGrid*>(menu->getPages()[1].get());
    ASSERT_NE(shown, nullptr);
    // Copied as plain numbers, so the later comparisons hold even if the menu replaces the grid
    // object.
    const std::vector<int> candies = candiesOf(shown);

    menu->actionBackground(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(menu->getCurrentSetting(), Setting::BACKGROUND);
    EXPECT_TRUE(menu->getShapeButton()->isEnabled());
    EXPECT_FALSE(menu->getBackgroundButton()->isEnabled());
    ASSERT_NE(menu->getFixedCellsGrid(), nullptr);
    // The very grid of the carousel page becomes the fixed one, now drawn at opacity 180 so that
    // the backgrounds scrolling by can be seen through it.
    EXPECT_EQ(menu->getFixedCellsGrid(), shown);
    EXPECT_EQ(menu->getFixedCellsGrid()->getCellsOpacity(), 180.0f);
    EXPECT_EQ(menu->getFixedBackground(), nullptr) << "the background is the chosen page";

    // The same arrow now goes through the backgrounds, as it follows the current setting. The
    // shape stays at index 1.
    menu->actionNext(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    run(0.6f);
    EXPECT_EQ(menu->getBackgroundIndex(), 1u);
    ASSERT_NE(menu->getFixedCellsGrid(), nullptr);
    // The field of the fixed grid has to follow the new background, though its candies stay as
    // they were.
    EXPECT_EQ(menu->getFixedCellsGrid()->getGameField()->getBackgroundIndex(), 1u);
    EXPECT_EQ(candiesOf(menu->getFixedCellsGrid()), candies);

    // Back to shapes: the grid is the chosen page again, over the new background.
    menu->actionShape(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    ASSERT_NE(menu->getFixedBackground(), nullptr);
    EXPECT_EQ(menu->getFixedBackground()->getOpacity(), 180);
    const auto* page = dynamic_cast<crumbleton::CellsGrid*>(menu->getPages()[1].get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(candiesOf(page), candies);
}

// Records belong to a pair of candy set and shape. The menu opens on sweets and small, which
// shares its set with the first row and its shape with the second, so a lookup by one half of the
// pair would wrongly show a score.
TEST_F(StartGameMenuOwnerTest, RecordsOfTheChosenCombinationShowAndNeverPlayedOnesHide) {
    crumbleton::TableOfRecords::getInstance()->updateRecordRow(
        crumbleton::TableOfRecordsRow::create("sweets", "medium", 4321, 125.0));
    crumbleton::TableOfRecords::getInstance()->updateRecordRow(
        crumbleton::TableOfRecordsRow::create("jellies", "small", 77, 0.0));
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->getScoresLabel()->isVisible()) << "sweets on small was never played";
    EXPECT_FALSE(menu->getTimeLabel()->isVisible());

    menu->actionNext(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    run(0.6f);
    EXPECT_TRUE(menu->getScoresLabel()->isVisible());
    EXPECT_EQ(menu->getScoresLabel()->getString(), "4321");
    EXPECT_TRUE(menu->getTimeLabel()->isVisible());
    // The expected text comes from the same formatter, so the test checks which time is shown and
    // not how a time is written.
    EXPECT_EQ(menu->getTimeLabel()->getString(), framework::formatTime(125.0, false));
}

// A time of 0 stands for no time and hides its label, while the score of the same row is shown.
TEST_F(StartGameMenuOwnerTest, ARecordWithoutATimeShowsOnlyTheScore) {
    crumbleton::TableOfRecords::getInstance()->updateRecordRow(
        crumbleton::TableOfRecordsRow::create("jellies", "small", 77, 0.0));
    storeChoice("jellies", "", "small");
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getScoresLabel()->getString(), "77");
    EXPECT_TRUE(menu->getScoresLabel()->isVisible());
    EXPECT_FALSE(menu->getTimeLabel()->isVisible());
}

// The shape is changed from the stored "small" to "medium" before the start, so finding "medium"
// later proves that the start wrote the choice made in the menu.
TEST_F(StartGameMenuOwnerTest, StartStoresTheChoiceWhichANewMenuRemembers) {
    storeChoice("bakery", "picnic", "small");
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    menu->actionNext(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    run(0.6f);
    tapStart(menu);
    run(1.0f);
    ASSERT_EQ(fieldsStarted.size(), 1u);
    const crumbleton::GameField* field = fieldsStarted[0].get();
    EXPECT_EQ(field->getCellsSet()->getIdentifier(), "bakery");
    EXPECT_EQ(field->getBackground()->getIdentifier(), "picnic");
    EXPECT_EQ(field->getShape()->getIdentifier(), "medium");
    EXPECT_EQ(audio->playsOf("lick.wav"), 1);
    // Lets the switch to the game finish before the settings are destroyed.
    run(2.5f);

    // The next launch reads the stored settings back from the disk.
    CRBSettingsManager::destroyInstance();
    // Both objects have to go: the settings manager and the store beneath it could each still hold
    // the values in memory. The next call of `stored` makes them anew.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(stored(crumbleton::kSettingsPropertyLastFieldShapeId), "medium");
    engine::RefPtr<CountedNewGame> next(CountedNewGame::create(skins()));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->getCellsSetIndex(), 2u);
    EXPECT_EQ(next->getBackgroundIndex(), 1u);
    EXPECT_EQ(next->getShapeIndex(), 1u);
}

// The start is held back while the carousel moves. Acting at once would start shape 0, the page
// being left, instead of shape 1, which the player has just swiped to.
TEST_F(StartGameMenuOwnerTest, AStartDuringAScrollStartsWithThePageItComesToRestOn) {
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    tapStart(menu);
    run(0.2f);
    // The swipe's scroll lasts 0.5 s: longer than the rest of either candy tap.
    swipeToNextPage(menu);
    run(0.3f);
    // About 0.3 s into the scroll of 0.5 s. The test would prove nothing if the carousel were
    // already at rest here.
    EXPECT_TRUE(menu->getScrollNode()->isScrollingAnimated());
    run(1.0f);
    ASSERT_EQ(fieldsStarted.size(), 1u);
    EXPECT_EQ(fieldsStarted[0]->getShapeIndex(), 1u);
    EXPECT_EQ(stored(crumbleton::kSettingsPropertyLastFieldShapeId), "medium");
    // The request has been used up, so a later rest of the carousel cannot start a second game.
    EXPECT_FALSE(menu->isStartPending());
}

// Tap and key arrive with no frame between them, so the menu must remember the first decision and
// drop the second, in either order.
TEST_F(StartGameMenuOwnerTest, StartAndEscapeInOneFrameDoOnlyWhatCameFirst) {
    {
        StartGameMenuOwner* menu = showMenu();
        ASSERT_NE(menu, nullptr);
        tapStart(menu);
        screenstest::pressBackKey();
        run(3.0f);
        EXPECT_EQ(fieldsStarted.size(), 1u);
        EXPECT_EQ(mainMenusShown, 0);
    }
    // The second half runs in the same fixture, so the field started by the first is forgotten.
    // `mainMenusShown` needs no reset, as it was just found to be 0.
    fieldsStarted.clear();
    {
        StartGameMenuOwner* menu = showMenu();
        ASSERT_NE(menu, nullptr);
        screenstest::pressBackKey();
        tapStart(menu);
        run(3.0f);
        EXPECT_EQ(fieldsStarted.size(), 0u);
        EXPECT_EQ(mainMenusShown, 1);
    }
}

// Once the field has been handed over, the old menu still exists for the length of the transition
// and must not begin a second switch on top of the first.
TEST_F(StartGameMenuOwnerTest, EscapeDuringTheTransitionToTheGameDoesNothing) {
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    tapStart(menu);
    run(0.8f);
    ASSERT_EQ(fieldsStarted.size(), 1u);
    // Secures the premise: with the switch already over, the key would reach another menu and the
    // test would pass for the wrong reason.
    ASSERT_TRUE(crumbleton::MenuController::isSwitchInProgress());
    screenstest::pressBackKey();
    run(3.0f);
    EXPECT_EQ(mainMenusShown, 0);
    ASSERT_NE(crumbleton::MenuController::getInstance()->getCurrentMenu(), nullptr);
    // The controller and the director must agree on the scene in the end, which a switch
    // interrupted halfway would break.
    EXPECT_EQ(crumbleton::MenuController::getInstance()->getCurrentMenu()->getScene(),
              director()->getRunningScene());
    EXPECT_EQ(log.back(), "game.enterDone");
}

// The two ways back differ in time: the candy plays its tap first, so nothing has happened after
// 0.3 s and the main menu is there by 0.8 s, while the key acts with no frame in between.
TEST_F(StartGameMenuOwnerTest, BackCandyAndBackKeyLeaveForTheMainMenu) {
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    screenstest::tapAt(0, centreOf(menu->getBackNode()));
    run(0.3f);
    EXPECT_EQ(mainMenusShown, 0) << "the candy wobbles first";
    run(0.5f);
    EXPECT_EQ(mainMenusShown, 1);
    // The first switch has to be over before the menu is shown again, as input during a switch is
    // ignored.
    run(2.5f);

    StartGameMenuOwner* again = showMenu();
    ASSERT_NE(again, nullptr);
    screenstest::pressBackKey();
    EXPECT_EQ(mainMenusShown, 2) << "the back key leaves at once";
    run(2.5f);
}

// Each notch or key press is worth one page, and presses during a scroll are dropped instead of
// queued.
TEST_F(StartGameMenuOwnerTest, WheelAndArrowKeysPageOneAtATimeWithinTheEnds) {
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    scrollWheel(+1.0f);  // away from the user at the first page: nothing before it
    pressKey(engine::KeyCode::KEY_LEFT_ARROW);
    run(0.6f);
    EXPECT_EQ(menu->getShapeIndex(), 0u);

    scrollWheel(-1.0f);
    run(0.3f);
    // After 0.3 s of a 0.5 s scroll the ease has covered 0.84 of the way, so the nearest page is
    // already the new one. Counting on from there would end on page 2 instead of page 1.
    scrollWheel(-1.0f);  // while the first notch scrolls (past half the page): ignored
    pressKey(engine::KeyCode::KEY_RIGHT_ARROW);
    run(0.6f);
    EXPECT_EQ(menu->getShapeIndex(), 1u);

    pressKey(engine::KeyCode::KEY_RIGHT_ARROW);
    run(0.6f);
    pressKey(engine::KeyCode::KEY_RIGHT_ARROW);
    run(0.6f);
    EXPECT_EQ(menu->getShapeIndex(), 3u);
    // An event of two notches still moves one page, from 3 to 2.
    scrollWheel(+2.0f);
    run(0.6f);
    EXPECT_EQ(menu->getShapeIndex(), 2u);

    // Nine presses from page 2, where four reach the last page: the other five must change
    // nothing.
    for (std::uint32_t i = 0; i < kShapeCount + 2; ++i) {
        pressKey(engine::KeyCode::KEY_RIGHT_ARROW);
        run(0.6f);
    }
    EXPECT_EQ(menu->getShapeIndex(), kShapeCount - 1);
}

// A field needs a candy set, a background and a shape, so one empty list is enough to leave the
// menu with nothing to preview or start. Paging, tapping and leaving must still work without a
// crash.
TEST_F(StartGameMenuOwnerTest, ASkinMissingAListShowsNothingAndDoesNotStart) {
    using Missing = SkinWithout::Missing;
    for (const Missing missing : {Missing::SHAPES, Missing::BACKGROUNDS, Missing::CELL_SETS}) {
        engine::Vector<GameSkin*> odd;
        odd.pushBack(SkinWithout::create(skins().at(0), missing));
        StartGameMenuOwner* menu = showMenu(odd);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->createGameField(0), nullptr);
        // Both settings are tried, because the carousel may have pages in one of them and none in
        // the other, depending on which list is empty.
        for (const Setting setting : {Setting::BACKGROUND, Setting::SHAPE}) {
            menu->setCurrentSetting(setting);
            menu->actionNext(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
            run(0.6f);
        }
        // Cleared in each round, so the message found below belongs to this tap and not to the
        // round before.
        lines().clear();
        tapStart(menu);
        run(1.0f);
        EXPECT_TRUE(fieldsStarted.empty());
        EXPECT_TRUE(logged("no game to start"));
        // Leaves for the main menu and waits for the switch, so that the next round shows its menu
        // from a settled state.
        screenstest::pressBackKey();
        run(2.5f);
    }
    // With no skins at all there is not even a current one: it is null, there are no pages, and
    // both arrows are disabled as if at either end.
    StartGameMenuOwner* empty = showMenu(engine::Vector<GameSkin*>());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->currentSkin(), nullptr);
    EXPECT_TRUE(empty->getPages().empty());
    EXPECT_FALSE(empty->getNextButton()->isEnabled());
    EXPECT_FALSE(empty->getPrevButton()->isEnabled());
    tapStart(empty);
    run(1.0f);
    EXPECT_TRUE(fieldsStarted.empty());
}

// The listener is registered under a fixed key when the menu is shown and must be gone once it has
// been left, or the ads manager would go on calling a menu that no longer exists.
TEST_F(StartGameMenuOwnerTest, TheBannerIsAskedForOnlyWhileTheMenuIsShown) {
    framework::AdsManager* ads = framework::AdsManager::getInstance();
    StartGameMenuOwner* menu = showMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(ads->getOnChangeState().contains(StartGameMenuOwner::kAdsListenerKey));
    screenstest::pressBackKey();
    // Looked at after the switch is over, by which time the old menu has been taken down.
    run(2.5f);
    EXPECT_FALSE(ads->getOnChangeState().contains(StartGameMenuOwner::kAdsListenerKey));
}

}  // namespace
