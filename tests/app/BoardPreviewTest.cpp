// The playable board of the run command, driven through real touches on the virtual clock
// with the generated content: taps select, deselect and join candies, a wrong pair costs
// points, a stuck board is shuffled with the flight and a cleared board is dealt again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/BoardPreview.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/FakeAudioBackend.h"
#include "board/BoardPiecesTestSupport.h"
#include "content/CRBSettingsManager.h"
#include "content/TableOfRecords.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FilesTestSupport.h"
#include "engine/files/PropertyListReader.h"
#include "engine/files/PropertyListWriter.h"
#include "engine/files/UserDefault.h"
#include "engine/renderer/NullRenderer.h"
#include "game/Game.h"

namespace crumbleton {
namespace {

using boardtest::kFrame;

class BoardPreviewTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        boardtest::useGeneratedAssets();
        // Fixes the seed of the drand48 family before each test, so that whatever is drawn from it
        // repeats from run to run.
        srand48(7);
    }
    void TearDown() override {
        // The game is a singleton that outlives the test, while a launched preview leaves its
        // callback in it. Clearing it keeps the next test from calling into a preview that is
        // gone.
        Game::getInstance()->noPairsCallback = nullptr;
        EngineTest::TearDown();
        boardtest::dropGeneratedAssets();
    }

    // Launching is left to each test, since some of them check the launch itself. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void launch() {
        ASSERT_TRUE(preview.applicationDidFinishLaunching());
        director()->step(kFrame);  // the scene enters
        ASSERT_NE(preview.getGrid(), nullptr);
        ASSERT_TRUE(preview.getGrid()->isRunning());
    }
    static void run(float seconds) {
        // Steps whole frames until their sum reaches `seconds`, so the last one may end slightly
        // past it. Zero or less steps nothing.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            director()->step(kFrame);
        }
    }
    // A tap on the square's candy, delivered through the event dispatcher.
    void tap(const IntegerPoint& square) {
        CellsGrid* grid = preview.getGrid();
        const engine::Vec2 at = grid->convertToWorldSpace(grid->getPositionOfCell(square));
        // Both halves of the tap are sent without a frame between them, so tests can read the
        // selection and the rules right after the call. Animations still need run().
        director()->getEventDispatcher()->dispatchTouchBegan(0, at);
        director()->getEventDispatcher()->dispatchTouchEnded(0, at);
    }
    static void press(engine::KeyCode key) {
        // Sends the press alone, without a release, so the keys tested here must act when they go
        // down.
        director()->getEventDispatcher()->dispatchKeyPressed(key);
    }
    // Moves the shown cursor to `square` with the arrows.
    void cursorTo(const IntegerPoint& square) {
        BoardCursor* cursor = preview.getCursor();
        // Moves along the row first, then along the column; up raises y. Each loop ends only when
        // the cursor arrives, so `square` must be one that the arrows can reach.
        while (cursor->getSquare().x < square.x) {
            press(engine::KeyCode::KEY_RIGHT_ARROW);
        }
        while (cursor->getSquare().x > square.x) {
            press(engine::KeyCode::KEY_LEFT_ARROW);
        }
        while (cursor->getSquare().y < square.y) {
            press(engine::KeyCode::KEY_UP_ARROW);
        }
        while (cursor->getSquare().y > square.y) {
            press(engine::KeyCode::KEY_DOWN_ARROW);
        }
    }
    // The connection lines among the grid's children (fading ones included).
    std::size_t linesOnTheBoard() const {
        std::size_t count = 0;
        for (engine::Node* child : preview.getGrid()->getChildren()) {
            // Looks at the children rather than getPaths(), so a line counts until its node has
            // left the grid.
            count += dynamic_cast<Path*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
    static Game* game() { return Game::getInstance(); }
    // Whether every occupied square of the rules has a candy on the grid and no other does.
    ::testing::AssertionResult gridMatchesRules() const {
        const IntegerSize size = game()->getSize();
        for (uint32_t x = 0; x < size.width; ++x) {
            for (uint32_t y = 0; y < size.height; ++y) {
                const IntegerPoint square(static_cast<int32_t>(x), static_cast<int32_t>(y));
                // The rules change as soon as a pair is joined, but the candies stay on the grid
                // until they are eaten. Calling this in between reports a mismatch, so let the
                // animation finish first.
                const bool occupied = game()->getCellType(square.x, square.y) != GameCell::EMPTY;
                const bool shown = preview.getGrid()->getCell(square) != nullptr;
                if (occupied != shown) {
                    return ::testing::AssertionFailure() << "square " << x << "," << y;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Constructed with the fixture, before SetUp runs, and destroyed after TearDown, so it still
    // exists when the game's callback is cleared. Tests that need other content or settings make a
    // preview of their own.
    BoardPreview preview{CRUMBLETON_ASSETS_DIR};
    // What getSelectedSquare() returns while no candy is selected.
    const IntegerPoint none{-1, -1};
};

TEST_F(BoardPreviewTest, LaunchDealsTheFirstShapeOfTheFirstSkin) {
    launch();
    GameSkin* skin = DataProvider::getInstance()->getGameSkins().at(0);
    // The launch goes through skins and shapes in their listed order, so index 0 is expected in
    // both lists.
    EXPECT_EQ(game()->getShape(), skin->getShapes().at(0));
    EXPECT_TRUE(game()->getIsActive());
    EXPECT_FALSE(game()->isGameAreaClean());
    EXPECT_TRUE(gridMatchesRules());
}

// The sound device opens, the effects decode and the music starts in the frame after the first
// picture, not before it; a preview sent to the background meanwhile starts its music paused.
class BoardPreviewSoundTest : public BoardPreviewTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        BoardPreviewTest::SetUp();
        auto backend = std::make_unique<audiotest::FakeAudioBackend>();
        // Ownership moves into the audio engine on the next line and leaves `backend` null, so the
        // plain pointer is taken first. It must not be used once TearDown has set another backend.
        sound = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
    }
    void TearDown() override {
        engine::AudioEngine::setBackend(nullptr);
        BoardPreviewTest::TearDown();
    }
    audiotest::FakeAudioBackend* sound = nullptr;
};

TEST_P(BoardPreviewSoundTest, SoundStartsInTheFrameAfterTheFirstPicture) {
    // The test runs once for each value. The launch and the first frame must leave the device
    // closed, and the second frame opens it.
    const bool backgrounded = GetParam();
    engine::NullRenderer renderer;
    director()->setRenderer(&renderer);
    ASSERT_TRUE(preview.applicationDidFinishLaunching());
    EXPECT_EQ(sound->opens, 0) << "the device opened before the first frame";
    director()->step(kFrame);
    ASSERT_FALSE(renderer.getDraws().empty()) << "the first frame drew the board";
    EXPECT_EQ(sound->opens, 0) << "the device opened before the first picture was shown";
    if (backgrounded) {
        // Sent between the two frames, so the preview is already in the background when its music
        // starts. The music must then exist but be paused.
        preview.applicationDidEnterBackground();
    }
    director()->step(kFrame);
    EXPECT_EQ(sound->opens, 1);
    EXPECT_EQ(sound->chunks.size(), 7u) << "every effect of the board is decoded";
    EXPECT_NE(sound->playingMusic, 0u);
    EXPECT_EQ(sound->musicPaused, backgrounded);
    // The renderer is local to this test, so the director has to let go of it before the test
    // returns.
    director()->setRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(InForegroundOrBackground, BoardPreviewSoundTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // Names the two runs "Foreground" and "Backgrounded" in the test
                             // output, where they would otherwise be numbered 0 and 1.
                             return std::string(param.param ? "Backgrounded" : "Foreground");
                         });

TEST_F(BoardPreviewTest, LaunchWithoutContentFailsWithALogLine) {
    // Uses its own preview, because the content folder is fixed at construction.
    BoardPreview empty("/nonexistent/assets");
    files_test::LogCapture capture;
    EXPECT_FALSE(empty.applicationDidFinishLaunching());
    EXPECT_TRUE(boardtest::logged("no skin could be loaded"));
}

// A copy of the generated content in a temporary folder whose skin description is changed by
// `change`; the other files of the skin are links to the generated ones.
class ChangedContent {
public:
    explicit ChangedContent(const std::function<void(engine::ValueMap&)>& change) {
        namespace fs = std::filesystem;
        const fs::path from = fs::path(CRUMBLETON_ASSETS_DIR) / "images/hd/skins";
        const fs::path to = fs::path(dir.path()) / "images/hd/skins";
        fs::create_directories(to / "sweetshop");
        fs::copy_file(from / "skins.plist", to / "skins.plist");
        for (const auto& entry : fs::directory_iterator(from / "sweetshop")) {
            if (entry.path().filename() != "sweetshop.plist") {
                fs::create_symlink(entry.path(), to / "sweetshop" / entry.path().filename());
            }
        }
        engine::ValueMap skin = engine::PropertyListReader::readValueMap(
            files_test::readFile((from / "sweetshop/sweetshop.plist").string()), "sweetshop");
        // `change` edits the parsed description in memory and the result is written out as a
        // whole, so a caller touches just the entries it cares about.
        change(skin);
        files_test::writeFile((to / "sweetshop/sweetshop.plist").string(),
                              engine::PropertyListWriter::writeToString(skin));
        files_test::writeFile((to / "sweetshop/shapes/line.csv").string(), "1\r1\r1\r1");
    }
    // The folder to hand to the preview.
    std::string folder() const { return dir.path(); }

private:
    // The content lives in this member's folder, so the object must be kept for as long as a
    // preview reads from it.
    files_test::TempDir dir;
};

// Puts a shape one square wide, which no background can lay out, before the skin's shapes;
// `all` replaces every shape by such a one.
void addLineShape(engine::ValueMap& skin, bool all) {
    // Bound by reference, so the edits below land in `skin` itself and not in a copy.
    engine::ValueVector& shapes = skin["shapes"].asValueVector();
    const engine::Value line(engine::ValueMap{{"id", engine::Value("line")},
                                              {"csv", engine::Value("shapes/line.csv")},
                                              {"used-count", engine::Value(2)}});
    if (all) {
        // assign() drops the skin's own shapes and leaves one entry, so the launch has nothing to
        // fall back on.
        shapes.assign(1, line);
    } else {
        // The unplayable shape takes index 0 and the skin's first shape moves to index 1, which is
        // where the test expects the launch to end up.
        shapes.insert(shapes.begin(), line);
    }
}

TEST_F(BoardPreviewTest, AShapeThatCannotBePlayedIsPassedOverWithALogLine) {
    // Declared before the preview and therefore destroyed after it, so the folder stays available
    // throughout.
    ChangedContent content([](engine::ValueMap& skin) { addLineShape(skin, false); });
    BoardPreview changed(content.folder());
    files_test::LogCapture capture;
    ASSERT_TRUE(changed.applicationDidFinishLaunching());
    GameSkin* skin = DataProvider::getInstance()->getGameSkins().at(0);
    // Makes sure that the changed description was really read; otherwise the check for index 1
    // would say nothing about skipping.
    ASSERT_EQ(skin->getShapes().at(0)->getIdentifier(), "line");
    EXPECT_EQ(game()->getShape(), skin->getShapes().at(1)) << "the first playable shape";
    EXPECT_TRUE(boardtest::logged("\"line\""));
    EXPECT_TRUE(boardtest::logged("too small"));
    EXPECT_FALSE(game()->isGameAreaClean());
}

TEST_F(BoardPreviewTest, LaunchWithoutAPlayableShapeFailsWithALogLine) {
    ChangedContent content([](engine::ValueMap& skin) { addLineShape(skin, true); });
    BoardPreview changed(content.folder());
    files_test::LogCapture capture;
    EXPECT_FALSE(changed.applicationDidFinishLaunching());
    EXPECT_TRUE(boardtest::logged("too small"));
    EXPECT_TRUE(boardtest::logged("no skin offers a playable"));
    // A failed launch must leave no half-built board behind.
    EXPECT_EQ(changed.getGrid(), nullptr);
}

TEST_F(BoardPreviewTest, TapsSelectDeselectAndJoinAPair) {
    launch();
    const RemoveCellPath pair = game()->findAvailablePair();
    // A count above 1 means that a pair was found. Its candies are the two ends of the path: with
    // a count of 3 they are points[0] and points[2].
    ASSERT_GT(pair.count, 1);
    const IntegerPoint p = pair.points[0];
    const IntegerPoint q = pair.points[static_cast<std::size_t>(pair.count - 1)];

    tap(p);
    EXPECT_EQ(preview.getSelectedSquare(), p);
    tap(p);
    EXPECT_EQ(preview.getSelectedSquare(), none) << "a second tap deselects";

    const int32_t scoreBefore = game()->getScores();
    tap(p);
    tap(q);
    EXPECT_EQ(preview.getSelectedSquare(), none);
    // The rules empty both squares at the second tap, before a single frame has run, while the
    // grid still holds the candies.
    EXPECT_EQ(game()->getCellType(p.x, p.y), GameCell::EMPTY);
    EXPECT_EQ(game()->getCellType(q.x, q.y), GameCell::EMPTY);
    EXPECT_GT(game()->getScores(), scoreBefore);
    EXPECT_EQ(preview.getGrid()->getPaths().size(), 1u) << "the line shows while they are eaten";
    EXPECT_NE(preview.getGrid()->getCell(p), nullptr) << "still being eaten";

    // Waits out the removal delay and another second for the eating to end; only then can the grid
    // agree with the rules again.
    run(CellsGrid::kRemovePairDelay + 1.0f);
    EXPECT_EQ(preview.getGrid()->getCell(p), nullptr);
    EXPECT_EQ(preview.getGrid()->getCell(q), nullptr);
    EXPECT_TRUE(gridMatchesRules());
}

TEST_F(BoardPreviewTest, AWrongPairCostsPointsAndKeepsBothCandies) {
    launch();
    // Two squares with different candies.
    const IntegerSize size = game()->getSize();
    IntegerPoint first = none;
    IntegerPoint second = none;
    // Takes the first occupied square, then the first later one with another candy. For types 3,
    // 3, 5 that gives the first and the third square. Both loops stop once `second` is set.
    for (uint32_t x = 0; x < size.width && second == none; ++x) {
        for (uint32_t y = 0; y < size.height && second == none; ++y) {
            const IntegerPoint square(static_cast<int32_t>(x), static_cast<int32_t>(y));
            const int32_t type = game()->getCellType(square.x, square.y);
            if (type == GameCell::EMPTY) {
                continue;
            }
            if (first == none) {
                first = square;
            } else if (type != game()->getCellType(first.x, first.y)) {
                second = square;
            }
        }
    }
    ASSERT_NE(second, none);
    // The balance is read after this top-up, so the check holds whatever the score was before.
    // Starting from 0, the mistake takes it from 500 to 450.
    game()->updateScores(500);  // enough to pay for the mistake
    const int32_t scoreBefore = game()->getScores();
    tap(first);
    tap(second);
    EXPECT_EQ(game()->getScores(), scoreBefore - 50);
    EXPECT_EQ(preview.getSelectedSquare(), none);
    // Leaves time for a removal to play out, so candies that were wrongly eaten would be missing
    // by now.
    run(2.0f);
    EXPECT_NE(preview.getGrid()->getCell(first), nullptr);
    EXPECT_NE(preview.getGrid()->getCell(second), nullptr);
    EXPECT_TRUE(gridMatchesRules());
}

TEST_F(BoardPreviewTest, PlayingTheBoardEmptyDealsANewOne) {
    launch();
    int pairs = 0;
    while (!game()->isGameAreaClean()) {
        // Bounds the loop, so a board that never clears ends in a failure and not in a hang.
        ASSERT_LT(pairs, 1000) << "the board never emptied";
        // Joining a pair may leave a stuck board that gets shuffled. The grid takes no taps during
        // the flight, so the loop waits and then looks at the board afresh.
        if (preview.getGrid()->isShaking()) {
            run(CellsGrid::kShakeInEnd);
            EXPECT_FALSE(preview.getGrid()->isShaking());
            EXPECT_TRUE(gridMatchesRules()) << "every candy landed on its new square";
            continue;
        }
        const RemoveCellPath pair = game()->findAvailablePair();
        ASSERT_GT(pair.count, 1) << "a stuck board must have been shuffled";
        tap(pair.points[0]);
        tap(pair.points[static_cast<std::size_t>(pair.count - 1)]);
        ++pairs;
        // Much shorter than the wait in the single pair test, so the next pair is tapped while
        // earlier candies may still be on their way out.
        run(0.1f);
    }
    // The new board comes only after a delay, and the extra 0.1 s makes sure that the moment has
    // passed.
    run(BoardPreview::kNextBoardDelay + 0.1f);
    EXPECT_FALSE(game()->isGameAreaClean()) << "a new board was dealt";
    EXPECT_TRUE(game()->getIsActive());
    EXPECT_TRUE(gridMatchesRules());
    EXPECT_TRUE(preview.getGrid()->getPaths().empty());
}

TEST_F(BoardPreviewTest, KeepingSettingsStoresThemAndEachWinInTheWritableFolder) {
    files_test::TempDir data;
    // The old instance goes before the writable path changes, so the next one is created when the
    // new folder is already set.
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(data / "store");
    BoardPreview keeping(CRUMBLETON_ASSETS_DIR);
    // Must come before the launch, which is expected to store the launch number already.
    keeping.setKeepsSettings(true);
    ASSERT_TRUE(keeping.applicationDidFinishLaunching());
    director()->step(kFrame);
    EXPECT_NE(files_test::readFile(data / "store/UserDefault.xml").find("settings-launch-number"),
              std::string::npos);

    CellsGrid* grid = keeping.getGrid();
    // Here `continue` still runs ++pairs, so waiting for a shuffle counts towards the limit of
    // 1000 too.
    for (int pairs = 0; !game()->isGameAreaClean(); ++pairs) {
        ASSERT_LT(pairs, 1000) << "the board never emptied";
        if (grid->isShaking()) {
            run(CellsGrid::kShakeInEnd);
            continue;
        }
        const RemoveCellPath pair = game()->findAvailablePair();
        ASSERT_GT(pair.count, 1);
        // Taps go straight to this preview, because the fixture's tap() works on the fixture's own
        // `preview`, which is not launched here.
        keeping.tapSquare(pair.points[0]);
        keeping.tapSquare(pair.points[static_cast<std::size_t>(pair.count - 1)]);
        run(0.1f);
    }
    GameSkin* skin = DataProvider::getInstance()->getGameSkins().at(0);
    const TableOfRecordsRow* row = TableOfRecords::getInstance()->getRecordRow(
        skin->getCellSets().at(0)->getIdentifier(), skin->getShapes().at(0)->getIdentifier());
    ASSERT_NE(row, nullptr) << "the win is recorded";
    // A score can fall below zero, but the record is unsigned. Without the clamp, -50 would turn
    // into 4294967246 where unsigned int has 32 bits; with it, 0 is expected.
    EXPECT_EQ(row->getScores(), static_cast<unsigned int>(std::max(game()->getScores(), 0)));
    EXPECT_NE(files_test::readFile(data / "store/UserDefault.xml").find("tableOfRecords"),
              std::string::npos);

    // These singletons now hold values from this test's temporary folder. Destroying them makes
    // later tests start with new ones.
    TableOfRecords::destroyInstance();
    CRBSettingsManager::destroyInstance();
    engine::UserDefault::destroyInstance();
}

TEST_F(BoardPreviewTest, AStuckBoardIsShuffledWithTheFlight) {
    launch();
    run(1.0f);
    // What the rules call when no pair can be joined on a board that is not empty.
    ASSERT_TRUE(game()->noPairsCallback);
    // Called directly, so the shuffle can be tested without first playing the board into a real
    // dead end.
    game()->noPairsCallback();
    EXPECT_TRUE(preview.getGrid()->isShaking());
    EXPECT_FALSE(preview.getGrid()->getIsInteractive()) << "no taps while the candies fly";
    // Runs one frame beyond the end of the flight, so that the grid has surely landed its candies
    // and takes taps again.
    run(CellsGrid::kShakeInEnd + kFrame);
    EXPECT_FALSE(preview.getGrid()->isShaking());
    EXPECT_TRUE(preview.getGrid()->getIsInteractive());
    EXPECT_TRUE(gridMatchesRules()) << "every candy landed on its new square";
    EXPECT_GT(game()->findAvailablePair().count, 1) << "the shuffled board can be played";
}

TEST_F(BoardPreviewTest, ABoardAtRestDrawsNothingAndWakesOnlyForTheRoundClock) {
    launch();
    // Gives the launch a second to settle; a running animation would ask for further frames.
    run(1.0f);
    ASSERT_TRUE(game()->getIsActive());
    EXPECT_FALSE(director()->needsNextFrame()) << "nothing moves on a dealt board";
    EXPECT_LE(director()->getTimeUntilNextTimer(), 1.0) << "the round clock ticks every second";
    const std::size_t frames = director()->getNullRenderer()->getFrameCount();
    const float timeBefore = game()->getTime();
    run(3.0f);
    // Three seconds hold about three ticks of the round clock. One is allowed to fall outside the
    // window, so two are required.
    EXPECT_GE(game()->getTime(), timeBefore + 2.0f) << "the clock went on";
    // The director was stepped all the while, yet the renderer must not have been given one more
    // frame.
    EXPECT_EQ(director()->getNullRenderer()->getFrameCount(), frames);

    // A tap draws again.
    tap(game()->findAvailablePair().points[0]);
    EXPECT_TRUE(director()->needsNextFrame());
    director()->step(kFrame);
    EXPECT_GT(director()->getNullRenderer()->getFrameCount(), frames);
}

TEST_F(BoardPreviewTest, TheKeyboardSelectsAndJoinsAPair) {
    launch();
    const RemoveCellPath pair = game()->findAvailablePair();
    ASSERT_GT(pair.count, 1);
    const IntegerPoint p = pair.points[0];
    const IntegerPoint q = pair.points[static_cast<std::size_t>(pair.count - 1)];
    ASSERT_NE(preview.getCursor(), nullptr);
    EXPECT_FALSE(preview.getCursor()->isShown());

    // The first arrow press brings the cursor up. Where it appears does not matter, since
    // cursorTo() starts from its current square.
    press(engine::KeyCode::KEY_UP_ARROW);
    ASSERT_TRUE(preview.getCursor()->isShown());
    cursorTo(p);
    press(engine::KeyCode::KEY_ENTER);
    EXPECT_EQ(preview.getSelectedSquare(), p);
    cursorTo(q);
    // The pair is selected with Enter and joined with Space, so one pass covers both keys.
    press(engine::KeyCode::KEY_SPACE);
    EXPECT_EQ(preview.getSelectedSquare(), none);
    EXPECT_EQ(game()->getCellType(p.x, p.y), GameCell::EMPTY);
    EXPECT_EQ(game()->getCellType(q.x, q.y), GameCell::EMPTY);
    run(CellsGrid::kRemovePairDelay + 1.0f);
    EXPECT_EQ(preview.getGrid()->getCell(p), nullptr);
    EXPECT_EQ(preview.getGrid()->getCell(q), nullptr);
    EXPECT_TRUE(gridMatchesRules());

    // Back to the mouse: a tap hides the cursor and still selects.
    const IntegerPoint next = game()->findAvailablePair().points[0];
    tap(next);
    EXPECT_FALSE(preview.getCursor()->isShown());
    EXPECT_EQ(preview.getSelectedSquare(), next);
}

TEST_F(BoardPreviewTest, HShowsAHintLineForAWhileAndSpendsAHint) {
    launch();
    const int32_t hints = game()->getHints();
    press(engine::KeyCode::KEY_H);
    EXPECT_EQ(game()->getHints(), hints - 1);
    EXPECT_EQ(linesOnTheBoard(), 1u) << "the hinted pair's line shows";
    // Checks half a second before the hint ends. The next run stops a full second after it (-0.5 +
    // 1.5), which leaves time for the line to fade, as fading lines are counted too.
    run(BoardPreview::kHintDuration - 0.5f);
    EXPECT_EQ(linesOnTheBoard(), 1u);
    run(1.5f);
    EXPECT_EQ(linesOnTheBoard(), 0u) << "and goes again";

    // With no hints left, H does nothing.
    game()->updateHints(-game()->getHints());
    press(engine::KeyCode::KEY_H);
    EXPECT_EQ(linesOnTheBoard(), 0u);
    EXPECT_EQ(game()->getHints(), 0);
}

TEST_F(BoardPreviewTest, PPausesAndResumesTheRoundClockAndTheForegroundKeepsThePause) {
    launch();
    ASSERT_TRUE(game()->getIsActive());
    press(engine::KeyCode::KEY_P);
    EXPECT_FALSE(game()->getIsActive());
    EXPECT_TRUE(preview.isPausedByPlayer());
    const float time = game()->getTime();
    run(3.0f);
    EXPECT_EQ(game()->getTime(), time) << "the paused clock stands";

    // Going to the background and back would normally set the clock running again, so the player's
    // own pause has to be remembered separately.
    preview.applicationDidEnterBackground();
    preview.applicationWillEnterForeground();
    EXPECT_FALSE(game()->getIsActive()) << "coming back does not undo the player's pause";

    press(engine::KeyCode::KEY_P);
    EXPECT_TRUE(game()->getIsActive());
    EXPECT_FALSE(preview.isPausedByPlayer());
    // Half a second more than the two ticks that are required, because the first one need not come
    // exactly a second after resuming.
    run(2.5f);
    EXPECT_GE(game()->getTime(), time + 2.0f);
}

}  // namespace
}  // namespace crumbleton
