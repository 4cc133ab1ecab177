// Sessions without a player on a game screen, on the virtual clock with the generated content.
// Autoplay finds the round through the menu controller: it plays the running screen when that
// screen is a playable one, and waits while a menu runs or a switch is under way; on a stuck
// board it asks for a shuffle. An input script's taps and keys reach the screen through the
// event dispatcher at their frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "app/InputScript.h"
#include "app/ScriptedInput.h"
#include "board/BoardPiecesTestSupport.h"
#include "board/CellsGrid.h"
#include "board/GameField.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/nodes/Layer.h"
#include "game/Game.h"
#include "screens/MenuController.h"
#include "screens/MenuOwner.h"
#include "screens/PlayableScreen.h"
#include "screens/ScreensTestSupport.h"

namespace crumbleton {
namespace {

using boardtest::kFrame;

// A game screen reduced to what the automation needs: the first playable field of the
// generated skin dealt by the rules, taps selecting and joining squares as the real screen
// does, and a count of the taps it was given.
class FakeGameScreen : public engine::Layer, public PlayableScreen {
public:
    static FakeGameScreen* create() {
        auto* screen = new FakeGameScreen();
        if (!screen->init()) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

    bool init() override {
        if (!Layer::init()) {
            return false;
        }
        _field = GameField::create();
        _field->setSkin(boardtest::generatedSkin());
        Game* game = Game::getInstance();
        game->reset(_field->getShape());
        _grid = CellsGrid::create(_field.get());
        const IntegerSize size = game->getSize();
        for (uint32_t x = 0; x < size.width; ++x) {
            for (uint32_t y = 0; y < size.height; ++y) {
                const IntegerPoint square(static_cast<int32_t>(x), static_cast<int32_t>(y));
                _grid->setCellType(square, _field->gameCellTypeToSkinCellType(
                                               game->getCellType(square.x, square.y)));
            }
        }
        _grid->setPosition(_field->getBackground()->getMinCellPosition());
        _grid->tapCallback = [this](CellsGrid*, Cell*, const IntegerPoint& square) { tap(square); };
        addChild(_grid.get());
        return true;
    }

    CellsGrid* getCellsGrid() const override { return _grid.get(); }
    IntegerPoint getSelectedCell() const override { return _selected; }

    int taps = 0;

private:
    void tap(const IntegerPoint& square) {
        ++taps;
        if (_selected == IntegerPoint(-1, -1)) {
            _grid->setCellSelected(square, true, false);
            _selected = square;
            return;
        }
        const IntegerPoint first = _selected;
        _selected = IntegerPoint(-1, -1);
        const RemoveCellPath path = Game::getInstance()->removeCells(first, square, true);
        if (path.count > 0) {
            _grid->removePair(first, square, path, false);
        } else {
            _grid->setCellSelected(first, false, false);
        }
    }

    engine::RefPtr<GameField> _field;
    engine::RefPtr<CellsGrid> _grid;
    IntegerPoint _selected{-1, -1};
};

class AutoplayOnGameScreenTest : public screenstest::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        boardtest::useGeneratedAssets();
        srand48(7);
    }
    void TearDown() override {
        screen = nullptr;
        MenuController::destroyInstance();
        Game::getInstance()->noPairsCallback = nullptr;
        ScreensTest::TearDown();
        boardtest::dropGeneratedAssets();
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director()->step(kFrame);
        }
    }
    // Shows a fresh fake game screen at once and lets it enter.
    FakeGameScreen* showScreen() {
        screen = FakeGameScreen::create();
        MenuController::getInstance()->showMenu(MenuOwner::create(screen.get()), false);
        frames(1);
        return screen.get();
    }
    // Where a tap on the candy of `square` lands, in design coordinates.
    engine::Vec2 pointOf(const IntegerPoint& square) const {
        CellsGrid* grid = screen->getCellsGrid();
        return grid->convertToWorldSpace(grid->getPositionOfCell(square));
    }
    static ScriptStep tapStep(int frame, const engine::Vec2& point) {
        ScriptStep step;
        step.frame = frame;
        step.kind = ScriptStep::Kind::TAP;
        step.point = point;
        return step;
    }
    static Game* game() { return Game::getInstance(); }
    static bool isEmpty(const IntegerPoint& square) {
        return game()->getCellType(square.x, square.y) == GameCell::EMPTY;
    }

    engine::RefPtr<FakeGameScreen> screen;
    const IntegerPoint none{-1, -1};
};

TEST_F(AutoplayOnGameScreenTest, PlaysTheRunningGameScreenAndWaitsWhileAMenuRuns) {
    const engine::RefPtr<Autoplay> autoplay = Autoplay::create();
    autoplay->start();
    frames(60);  // nothing runs yet
    EXPECT_EQ(autoplay->getPairsJoined(), 0);

    MenuController::getInstance()->showMenu(screenstest::ProbeMenu::create("main", nullptr), false);
    frames(60);
    EXPECT_EQ(Autoplay::findRunningPlayableScreen(), nullptr) << "a menu is no round";
    EXPECT_EQ(autoplay->getPairsJoined(), 0);

    screen = FakeGameScreen::create();
    ASSERT_NE(screen, nullptr);
    // Animated: the eat transition runs first, and autoplay waits for it.
    MenuController::getInstance()->showMenu(MenuOwner::create(screen.get()), true);
    frames(60);
    EXPECT_EQ(Autoplay::findRunningPlayableScreen(), nullptr) << "still switching";
    EXPECT_EQ(screen->taps, 0);
    frames(120);
    ASSERT_FALSE(MenuController::isSwitchInProgress());
    EXPECT_EQ(Autoplay::findRunningPlayableScreen(), screen.get());

    const int joined = autoplay->getPairsJoined();
    frames(30);
    EXPECT_EQ(autoplay->getPairsJoined(), joined + 1);
    frames(30);
    EXPECT_EQ(autoplay->getPairsJoined(), joined + 2) << "one pair every half second";
    EXPECT_GE(screen->taps, 4) << "the pairs came as taps through the dispatcher";

    // Back to a menu: the round is left alone.
    MenuController::getInstance()->showMenu(screenstest::ProbeMenu::create("main", nullptr), false);
    frames(2);
    const int afterLeaving = autoplay->getPairsJoined();
    frames(90);
    EXPECT_EQ(autoplay->getPairsJoined(), afterLeaving);
    autoplay->stop();
}

TEST_F(AutoplayOnGameScreenTest, AutoplayAsksForAShuffleWhenTheBoardIsStuck) {
    showScreen();
    // Two pairs that block each other: no line with at most two turns joins either.
    const int32_t a = 0;
    const int32_t b = 1;
    const int32_t e = GameCell::EMPTY;
    ASSERT_TRUE(game()->setBoard({4, 3}, 2, {e, e, e, e, e, e, a, b, e, e, b, a}));
    ASSERT_LT(game()->findAvailablePair().count, 2);
    int shuffles = 0;
    game()->noPairsCallback = [&] { ++shuffles; };
    const engine::RefPtr<Autoplay> autoplay = Autoplay::create();
    autoplay->start();
    files_test::LogCapture capture;
    frames(30);
    EXPECT_EQ(shuffles, 1);
    EXPECT_TRUE(boardtest::logged("asking for a shuffle"));
    EXPECT_EQ(autoplay->getPairsJoined(), 0);
    autoplay->stop();
}

TEST_F(AutoplayOnGameScreenTest, AScriptsTapsAndKeysArriveAtTheirFrames) {
    showScreen();
    const RemoveCellPath pair = game()->findAvailablePair();
    ASSERT_GT(pair.count, 1);
    const IntegerPoint p = pair.points[0];
    const IntegerPoint q = pair.points[static_cast<std::size_t>(pair.count - 1)];

    std::vector<std::pair<engine::KeyCode, bool>> keys;  // (key, pressed)
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](engine::KeyCode key, engine::Event*) {
        keys.emplace_back(key, true);
    };
    listener->onKeyReleased = [&](engine::KeyCode key, engine::Event*) {
        keys.emplace_back(key, false);
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    InputScript script;
    script.steps = {tapStep(3, pointOf(p)), tapStep(5, pointOf(q))};
    ScriptStep key;
    key.frame = 5;
    key.kind = ScriptStep::Kind::KEY;
    key.key = engine::KeyCode::KEY_BACK;
    script.steps.push_back(key);
    const engine::RefPtr<ScriptedInput> input = ScriptedInput::create(script);
    input->start();

    frames(2);
    EXPECT_EQ(screen->getSelectedCell(), none) << "nothing before frame 3";
    frames(1);
    EXPECT_EQ(screen->getSelectedCell(), p) << "the first tap selects";
    frames(1);
    EXPECT_FALSE(isEmpty(q));
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(input->isFinished());
    frames(1);
    EXPECT_TRUE(isEmpty(p)) << "the second tap joins the pair";
    EXPECT_TRUE(isEmpty(q));
    EXPECT_EQ(screen->getSelectedCell(), none);
    const std::vector<std::pair<engine::KeyCode, bool>> pressedAndReleased = {
        {engine::KeyCode::KEY_BACK, true}, {engine::KeyCode::KEY_BACK, false}};
    EXPECT_EQ(keys, pressedAndReleased);
    EXPECT_TRUE(input->isFinished());
    frames(10);
    EXPECT_EQ(keys.size(), 2u) << "every step plays once";
    director()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(AutoplayOnGameScreenTest, AStoppedScriptPlaysNoMoreSteps) {
    showScreen();
    const IntegerPoint p = game()->findAvailablePair().points[0];
    InputScript script;
    script.steps = {tapStep(2, pointOf(p))};
    const engine::RefPtr<ScriptedInput> input = ScriptedInput::create(script);
    input->start();
    frames(1);
    input->stop();
    frames(5);
    EXPECT_EQ(screen->getSelectedCell(), none);
    EXPECT_FALSE(input->isFinished());
}

}  // namespace
}  // namespace crumbleton
