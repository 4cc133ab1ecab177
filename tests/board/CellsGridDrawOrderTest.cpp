// What the board view draws over what, as the null renderer records a frame: connection lines
// under every candy, the eating bursts over every candy.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CellsGridTestSupport.h"
#include "board/Path.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/renderer/NullRenderer.h"

namespace boardtest {
namespace {

using crumbleton::Cell;
using crumbleton::CellsGrid;
using crumbleton::IntegerPoint;
using crumbleton::RemoveCellPath;

// Positions in the last recorded frame of the draws showing one of `textures`.
std::vector<std::size_t> drawsOf(const std::set<std::string>& textures) {
    const auto& draws = engine::Director::getInstance()->getNullRenderer()->getDraws();
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (textures.count(draws[i].textureName) != 0) {
            found.push_back(i);
        }
    }
    return found;
}

// The textures of the cells' squares and candies.
std::set<std::string> candyTextures(const CellsGrid* grid) {
    std::set<std::string> textures;
    for (const Cell* cell : cellsOf(grid)) {
        textures.insert(cell->getTexture()->getName());
        textures.insert(cell->getCandySprite()->getTexture()->getName());
    }
    return textures;
}

struct DrawOrderCase {
    const char* name;
    uint32_t background;
    RemoveCellPath path;  ///< the pair eaten: from the first to the last point
};

class CellsGridDrawOrderTest : public CellsGridTest {};

TEST_F(CellsGridDrawOrderTest, LinesLieUnderTheCandiesAndBurstsOverThem) {
    const DrawOrderCase cases[] = {
        {"straight across, shop", kShopBackground, line({{0, 1}, {2, 1}})},
        {"L, picnic", kPicnicBackground, line({{0, 0}, {0, 2}, {3, 2}})},
        {"U below the board, picnic", kPicnicBackground, line({{1, 0}, {1, -1}, {3, -1}, {3, 0}})},
        {"U left of the board, shop", kShopBackground, line({{0, 0}, {-1, 0}, {-1, 2}, {0, 2}})},
    };
    for (const DrawOrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<CellsGrid> grid = gridOn(c.background, rectangleLayout(4, 3));
        ASSERT_TRUE(grid);
        grid->removePair(c.path.getFirstPoint(), c.path.getLastPoint(), c.path, true);
        ASSERT_EQ(grid->getPaths().size(), 1u);
        std::set<std::string> lineTextures;
        for (const engine::Sprite* piece : grid->getPaths().at(0)->getPieces()) {
            lineTextures.insert(piece->getTexture()->getName());
        }
        const std::set<std::string> candies = candyTextures(grid.get());

        // While the pair is selected: every piece of the line before every candy.
        run(kFrame);
        std::vector<std::size_t> lines = drawsOf(lineTextures);
        std::vector<std::size_t> shown = drawsOf(candies);
        ASSERT_FALSE(lines.empty());
        ASSERT_FALSE(shown.empty());
        EXPECT_LT(lines.back(), shown.front());

        // Being eaten: the line fades under the candies, the bursts spread over them.
        run(CellsGrid::kRemovePairDelay + 3 * kFrame);
        std::set<std::string> burstTextures;
        for (engine::Node* child : grid->getChildren()) {
            if (auto* burst = dynamic_cast<engine::ParticleSystem*>(child)) {
                burstTextures.insert(burst->getTexture()->getName());
            }
        }
        ASSERT_FALSE(burstTextures.empty());
        lines = drawsOf(lineTextures);
        shown = drawsOf(candies);
        const std::vector<std::size_t> bursts = drawsOf(burstTextures);
        ASSERT_FALSE(lines.empty());
        ASSERT_FALSE(shown.empty());
        ASSERT_FALSE(bursts.empty());
        EXPECT_LT(lines.back(), shown.front());
        EXPECT_GT(bursts.front(), shown.back());
        grid->removeFromParent(true);
    }
}

}  // namespace
}  // namespace boardtest
