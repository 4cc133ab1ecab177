// The shuffle flight against the rules: when the rules needed several attempts to shuffle the
// board, every square of the view still ends up showing the candy the rules put there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CellsGridTestSupport.h"
#include "engine/base/RefPtr.h"
#include "game/Game.h"
#include "tests/game/BoardText.h"

namespace boardtest {
namespace {

using crumbleton::Cell;
using crumbleton::CellsGrid;
using crumbleton::Game;
using crumbleton::IntegerPoint;

struct ShuffleMapCase {
    const char* name;
    const char* board;  ///< as tests/game/BoardText.h draws it
    int32_t types;
    int width;
    int height;
    long seed;  ///< a seed whose first shuffle attempt leaves no joinable pair
};

const ShuffleMapCase kShuffleMapCases[] = {
    {"TwelveTypesInTwoAttempts", "ACEGIK\nACEGIK\nBDFHJL\nBDFHJL", 12, 6, 4, 9},
    {"TwelveTypesInThreeAttempts", "ACEGIK\nACEGIK\nBDFHJL\nBDFHJL", 12, 6, 4, 223},
    {"TwelveTypesOtherSeed", "ACEGIK\nACEGIK\nBDFHJL\nBDFHJL", 12, 6, 4, 12},
};

class CellsGridShuffleMapTest : public CellsGridTest,
                                public ::testing::WithParamInterface<ShuffleMapCase> {};

TEST_P(CellsGridShuffleMapTest, EverySquareShowsTheCandyOfTheRulesAfterTheFlight) {
    const ShuffleMapCase& c = GetParam();
    {
        // The case must need more than one attempt: the first alone leaves no joinable pair.
        engine::RefPtr<Game> probe = Game::create();
        ASSERT_TRUE(crumbleton::test::loadBoard(*probe, c.board, static_cast<uint32_t>(c.types)));
        srand48(c.seed);
        probe->shakeCells(1);
        ASSERT_TRUE(probe->findAvailablePair().isEmpty()) << "the first attempt already joins";
    }

    engine::RefPtr<Game> game = Game::create();
    ASSERT_TRUE(crumbleton::test::loadBoard(*game, c.board, static_cast<uint32_t>(c.types)));
    CellsGrid* grid = gridOn(kPicnicBackground, rectangleLayout(c.width, c.height), c.types, false);
    ASSERT_NE(grid, nullptr);
    auto pictureOfRules = [&](int32_t x, int32_t y) {
        return gameField->gameCellTypeToSkinCellType(game->getCellType(x, y));
    };
    for (int32_t x = 0; x < c.width; ++x) {
        for (int32_t y = 0; y < c.height; ++y) {
            grid->setCellType({x, y}, pictureOfRules(x, y));
        }
    }

    srand48(c.seed);
    grid->animateCellsShake(game->shakeCells());
    ASSERT_FALSE(game->findAvailablePair().isEmpty());
    run(3.3f);
    ASSERT_FALSE(grid->isShaking());

    for (int32_t x = 0; x < c.width; ++x) {
        for (int32_t y = 0; y < c.height; ++y) {
            const Cell* cell = grid->getCell({x, y});
            ASSERT_NE(cell, nullptr) << IntegerPoint(x, y).toString();
            EXPECT_EQ(cell->getSkinCellType(), pictureOfRules(x, y))
                << IntegerPoint(x, y).toString();
            EXPECT_EQ(cell->getPosition(), grid->getPositionOfCell({x, y}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, CellsGridShuffleMapTest, ::testing::ValuesIn(kShuffleMapCases),
                         [](const auto& entry) { return std::string(entry.param.name); });

}  // namespace
}  // namespace boardtest
