// Sessions without a player on the board preview, on the virtual clock with the generated
// content: an input script's taps and keys reach the board through the event dispatcher at
// their frames, and autoplay joins a pair every half second until the board is cleared, the
// win recorded and the next board played.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "app/BoardPreview.h"
#include "app/InputScript.h"
#include "app/ScriptedInput.h"
#include "board/BoardPiecesTestSupport.h"
#include "content/CRBSettingsManager.h"
#include "content/TableOfRecords.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/files/UserDefault.h"
#include "game/Game.h"

namespace crumbleton {
namespace {

using boardtest::kFrame;

// Plays the board preview by stepping the director a fixed time per frame, so that frame counts
// stand in for seconds. ScriptedInput plays the taps and keys of an InputScript, while Autoplay
// looks up the current board through a callback and joins pairs on its own. The tests compare
// three places: the Game singleton, which holds the cell types, the preview's selected square, and
// the CellsGrid, whose cells go later than the game's. A board has to be launched before its grid
// is used, and the generated assets have to be in place before the launch.
class ScriptedPlayTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        boardtest::useGeneratedAssets();
        // The deal draws on this random sequence. The autoplay test counts on seed 7 giving 12
        // pairs, so another seed would change its numbers.
        srand48(7);
    }
    void TearDown() override {
        // Game is a singleton and outlives the test, while the shuffle test's callback captures a
        // local counter by reference. Clearing it keeps later calls from reaching a variable that
        // is gone.
        Game::getInstance()->noPairsCallback = nullptr;
        EngineTest::TearDown();
        boardtest::dropGeneratedAssets();
    }

    // A failed ASSERT here returns from this helper only, so a test goes on after it.
    void launch(BoardPreview& board) {
        ASSERT_TRUE(board.applicationDidFinishLaunching());
        director()->step(kFrame);  // the scene enters
        ASSERT_NE(board.getGrid(), nullptr);
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director()->step(kFrame);
        }
    }
    // Where a tap on the candy of `square` lands, in design coordinates.
    engine::Vec2 pointOf(const IntegerPoint& square) const {
        // Needs a launched board, because the grid pointer is used unchecked. The cell's position
        // is relative to the grid and has to be converted before it can serve as a tap point.
        CellsGrid* grid = preview.getGrid();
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

    BoardPreview preview{CRUMBLETON_ASSETS_DIR};
    // What getSelectedSquare gives while nothing is selected.
    const IntegerPoint none{-1, -1};
};

TEST_F(ScriptedPlayTest, AScriptsTapsAndKeysArriveAtTheirFrames) {
    launch(preview);
    const RemoveCellPath pair = game()->findAvailablePair();
    // A path holds the squares the joining line passes through, with the pair itself at its two
    // ends. Fewer than two points means that no pair was found, and then the last index taken
    // below would be wrong.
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
    // Step frames count from start(), so the frame already spent in launch does not matter. The
    // second tap and the key share frame 5, and the key is added last to keep the frames in order.
    script.steps = {tapStep(3, pointOf(p)), tapStep(5, pointOf(q))};
    ScriptStep key;
    key.frame = 5;
    key.kind = ScriptStep::Kind::KEY;
    key.key = engine::KeyCode::KEY_BACK;
    script.steps.push_back(key);
    const engine::RefPtr<ScriptedInput> input = ScriptedInput::create(script);
    input->start();

    frames(2);
    EXPECT_EQ(preview.getSelectedSquare(), none) << "nothing before frame 3";
    frames(1);
    EXPECT_EQ(preview.getSelectedSquare(), p) << "the first tap selects";
    frames(1);
    // Frame 4 has no step, so the second tap and the key must both still be waiting.
    EXPECT_FALSE(isEmpty(q));
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(input->isFinished());
    frames(1);
    // The game empties both squares in the same frame as the tap, while the grid's cells stay
    // until the removal delay is over; they are checked further down.
    EXPECT_TRUE(isEmpty(p)) << "the second tap joins the pair";
    EXPECT_TRUE(isEmpty(q));
    EXPECT_EQ(preview.getSelectedSquare(), none);
    // One key step gives both a press and a release within its frame.
    const std::vector<std::pair<engine::KeyCode, bool>> pressedAndReleased = {
        {engine::KeyCode::KEY_BACK, true}, {engine::KeyCode::KEY_BACK, false}};
    EXPECT_EQ(keys, pressedAndReleased);
    EXPECT_TRUE(input->isFinished());

    // The delay is in seconds, turned into frames at sixty a second, with one second more for the
    // removal to end.
    frames(CellsGrid::kRemovePairDelay * 60 + 60);
    EXPECT_EQ(preview.getGrid()->getCell(p), nullptr) << "the pair was eaten on the board";
    EXPECT_EQ(preview.getGrid()->getCell(q), nullptr);
    EXPECT_EQ(keys.size(), 2u) << "every step plays once";
}

TEST_F(ScriptedPlayTest, AStoppedScriptPlaysNoMoreSteps) {
    launch(preview);
    const IntegerPoint p = game()->findAvailablePair().points[0];
    InputScript script;
    script.steps = {tapStep(2, pointOf(p))};
    const engine::RefPtr<ScriptedInput> input = ScriptedInput::create(script);
    input->start();
    frames(1);
    // Stopped after frame 1, one frame before the only step is due. The five frames that follow go
    // well past it, yet the script does not count as finished because the step was never played.
    input->stop();
    frames(5);
    EXPECT_EQ(preview.getSelectedSquare(), none);
    EXPECT_FALSE(input->isFinished());
}

TEST_F(ScriptedPlayTest, AutoplayClearsTheBoardRecordsTheWinAndPlaysTheNextOne) {
    files_test::TempDir data;
    // The store is dropped before the writable path changes, so that the next use opens a new one
    // in the temporary folder instead of keeping values from before.
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(data / "store");
    BoardPreview keeping(CRUMBLETON_ASSETS_DIR);
    // Set before the launch, on a board of this test's own, because the win has to reach the
    // stored records.
    keeping.setKeepsSettings(true);
    launch(keeping);
    const engine::RefPtr<Autoplay> autoplay = Autoplay::create([&keeping]() -> PlayableScreen* { return &keeping; });
    autoplay->start();

    frames(29);
    EXPECT_EQ(autoplay->getPairsJoined(), 0) << "the first pair comes after half a second";
    frames(1);
    EXPECT_EQ(autoplay->getPairsJoined(), 1);
    frames(30);
    EXPECT_EQ(autoplay->getPairsJoined(), 2) << "one pair every half second";

    // Seed 7 deals a board of 12 pairs that needs no shuffle: cleared at the 12th pair.
    frames(10 * 30 - 1);
    // Sixty frames have joined two pairs, and the ten left need 300 more. After 299 of them, frame
    // 359 in all, one pair must still be there; frame 360 takes it.
    EXPECT_FALSE(game()->isGameAreaClean());
    frames(1);
    EXPECT_EQ(autoplay->getPairsJoined(), 12);
    EXPECT_TRUE(game()->isGameAreaClean());
    EXPECT_EQ(autoplay->getBoardsCleared(), 1);
    // The record is looked up by the identifiers of the first skin's first cell set and first
    // shape, so the launched board has to use these for the row to be found.
    GameSkin* skin = DataProvider::getInstance()->getGameSkins().at(0);
    const TableOfRecordsRow* row = TableOfRecords::getInstance()->getRecordRow(
        skin->getCellSets().at(0)->getIdentifier(), skin->getShapes().at(0)->getIdentifier());
    EXPECT_NE(row, nullptr) << "the win is recorded";
    // Reads the file itself, which shows that the record was written out and is not only held in
    // memory.
    EXPECT_NE(files_test::readFile(data / "store/UserDefault.xml").find("tableOfRecords"),
              std::string::npos);

    frames(static_cast<int>(BoardPreview::kNextBoardDelay * 60) + 1);
    EXPECT_FALSE(game()->isGameAreaClean()) << "the next board was dealt";
    const int joined = autoplay->getPairsJoined();
    // Half a second is 30 frames; one more allows for the next board's first pair falling just
    // after a boundary.
    frames(31);
    EXPECT_GT(autoplay->getPairsJoined(), joined) << "and is played too";

    autoplay->stop();
    const int stopped = autoplay->getPairsJoined();
    frames(120);
    EXPECT_EQ(autoplay->getPairsJoined(), stopped);
    // These singletons hold what this test stored. Dropping them makes later tests in the same
    // process start from new ones.
    TableOfRecords::destroyInstance();
    CRBSettingsManager::destroyInstance();
    engine::UserDefault::destroyInstance();
}

TEST_F(ScriptedPlayTest, AutoplayAsksForAShuffleWhenTheBoardIsStuck) {
    launch(preview);
    // Two pairs that block each other: no line with at most two turns joins either.
    const int32_t a = 0;
    const int32_t b = 1;
    const int32_t e = GameCell::EMPTY;
    // Read four squares to a row: the first row is empty and the next two end in "a b" and "b a".
    // One a sits in the board's corner with a b on each open side, so no line reaches it. A line
    // between the two b squares has to go round the other a with three turns, one too many.
    ASSERT_TRUE(game()->setBoard({4, 3}, 2, {e, e, e, e, e, e, a, b, e, e, b, a}));
    ASSERT_LT(game()->findAvailablePair().count, 2);
    int shuffles = 0;
    game()->noPairsCallback = [&] { ++shuffles; };
    const engine::RefPtr<Autoplay> autoplay = Autoplay::create([this]() -> PlayableScreen* { return &preview; });
    autoplay->start();
    files_test::LogCapture capture;
    // Thirty frames hold a single autoplay turn, so exactly one request is expected and no pair is
    // joined.
    frames(30);
    EXPECT_EQ(shuffles, 1);
    EXPECT_TRUE(boardtest::logged("asking for a shuffle"));
    EXPECT_EQ(autoplay->getPairsJoined(), 0);
}

}  // namespace
}  // namespace crumbleton
