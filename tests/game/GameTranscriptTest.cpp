// A whole seeded round replayed and compared line by line with a committed transcript, so that
// any change in the deal, the search or the shuffle shows up.
//
// To write the transcript anew after an intended change, run the test with
// CRUMBLETON_WRITE_TRANSCRIPT=1 and review the difference before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "game/Game.h"
#include "tests/game/BoardText.h"

namespace crumbleton {
namespace {

// The path is built from this source file's own location, so the transcript is found next to it.
// If the compiler is given a relative path, the working directory matters again.
const std::filesystem::path kTranscriptPath =
    std::filesystem::path(__FILE__).parent_path() / "data" / "seeded_round_12x8.txt";

void addBoard(std::vector<std::string>& lines, const Game& game) {
    std::string board = test::boardText(game);
    std::size_t start = 0;
    // The `<=` gives an empty board a line of its own. For "AB\nBA", `start` goes 0, 3, 6: the
    // last search finds no line break, `end` becomes the length 5, and 6 ends the loop.
    while (start <= board.size()) {
        const std::size_t end = std::min(board.find('\n', start), board.size());
        lines.push_back("  " + board.substr(start, end - start));
        start = end + 1;
    }
}

std::string pathText(const RemoveCellPath& path) {
    std::string text;
    for (int i = 0; i < path.count; ++i) {
        text += (i > 0 ? " " : "") + path.points[i].toString();
    }
    return text;
}

// Plays a round by always removing the first joinable pair, shuffling when stuck, one line
// per event.
std::vector<std::string> playSeededRound() {
    // The deal and the shuffles draw from one random sequence, so a single extra draw changes the
    // board lines after it.
    srand48(10);
    engine::RefPtr<Game> game = Game::create();
    double now = 1000.0;
    // A simulated clock keeps the time bonus, and so the scores in the transcript, the same on
    // each run.
    game->setTimeSource([&] { return now; });
    std::vector<std::string> lines;
    bool stuck = false;
    game->noPairsCallback = [&] { stuck = true; };

    game->reset(test::makeShape(test::fullLayout(12, 8), 12));
    lines.push_back("deal " + game->getSize().toString() + " types " +
                    std::to_string(game->getCellTypesCount()));
    addBoard(lines, *game);
    // The 96 squares need 48 removals. The limit ends the test even if shuffling should fail to
    // produce a pair.
    for (int move = 0; move < 1000; ++move) {
        const RemoveCellPath pair = game->findAvailablePair();
        if (pair.isEmpty()) {
            if (game->isGameAreaClean()) {
                break;
            }
            const Game::ShakeResult moves = game->shakeCells();
            int moved = 0;
            for (const auto& [from, to] : moves) {
                // The shuffle also lists candies that stay where they were, so only entries with
                // different ends count as moved.
                moved += from == to ? 0 : 1;
            }
            lines.push_back("shuffle " + std::to_string(moves.size()) + " candies, " +
                            std::to_string(moved) + " moved");
            addBoard(lines, *game);
            continue;
        }
        // Shuffles use up a value of `move` too, but leave the clock alone.
        now += 1.0 + move % 12;  // intervals of 1 to 12 seconds
        // The callback can only set the flag, so it is lowered before each removal to speak for
        // that move alone.
        stuck = false;
        bool cleared = false;
        const RemoveCellPath removed =
            game->removeCells(pair.getFirstPoint(), pair.getLastPoint(), true, &cleared);
        lines.push_back("remove " + pathText(removed) + " score " +
                        std::to_string(game->getScores()));
        if (cleared) {
            lines.push_back("cleared");
        } else if (stuck) {
            lines.push_back("no pairs");
        }
    }
    lines.push_back("end score " + std::to_string(game->getScores()) + " clean " +
                    (game->isGameAreaClean() ? "yes" : "no"));
    // The game is released while `now` and `stuck`, which its callbacks hold by reference, still
    // exist. Being declared before them, it would otherwise outlive them.
    game = nullptr;
    return lines;
}

TEST(GameTranscriptTest, ASeededRoundPlaysAsRecorded) {
    engine::Director::getInstance()->reset();
    const std::vector<std::string> lines = playSeededRound();
    engine::Director::getInstance()->reset();

    // Only the variable's presence counts, so setting it to 0 also writes the file. The skip then
    // leaves the test before any comparison.
    if (std::getenv("CRUMBLETON_WRITE_TRANSCRIPT") != nullptr) {
        std::ofstream out(kTranscriptPath);
        for (const std::string& line : lines) {
            out << line << '\n';
        }
        GTEST_SKIP() << "wrote " << kTranscriptPath;
    }

    std::ifstream in(kTranscriptPath);
    ASSERT_TRUE(in) << "missing " << kTranscriptPath;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) {
        expected.push_back(line);
    }
    // The common part is compared first, so a failure names the first line that differs. The
    // lengths are checked only once that part agrees.
    for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i) {
        ASSERT_EQ(lines[i], expected[i]) << "first difference at line " << i + 1;
    }
    EXPECT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines.back(), expected.back());
}

}  // namespace
}  // namespace crumbleton
