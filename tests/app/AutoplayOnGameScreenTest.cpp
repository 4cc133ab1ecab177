// Autoplay finds the round through the menu controller: it plays the running screen when that
// screen is a playable one, and waits while a menu runs or a switch is under way.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/Autoplay.h"
#include "board/BoardPiecesTestSupport.h"
#include "board/CellsGrid.h"
#include "board/GameField.h"
#include "engine/base/RefPtr.h"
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

    engine::RefPtr<FakeGameScreen> screen = FakeGameScreen::create();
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

}  // namespace
}  // namespace crumbleton
