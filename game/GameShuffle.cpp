// The shuffle of Game: permutes the remaining candies until a pair can be joined.

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "game/Game.h"

namespace crumbleton {

Game::ShakeResult Game::shakeCells(uint32_t maxAttempts) {
    ShakeResult result;
    if (isGameAreaClean()) {
        engine::log("Game: a clean board cannot be shuffled");
        return result;
    }
    // Two candies of one type can always be shuffled onto the two closest occupied squares,
    // which join; with no type held twice no attempt can ever succeed.
    const bool someTypeTwice =
        std::any_of(_typeGroupedCells.begin(), _typeGroupedCells.end(),
                    [](const std::vector<GameCell*>& cells) { return cells.size() >= 2; });
    if (!someTypeTwice) {
        engine::log("Game: no two candies share a type, so no shuffle can make a pair");
        return result;
    }
    std::vector<GameCell> occupied;
    std::vector<IntegerPoint> targets;
    const uint32_t attempts = std::max(maxAttempts, 1u);
    bool joinable = false;
    for (uint32_t attempt = 0; attempt < attempts && !joinable; ++attempt) {
        result.clear();
        occupied.clear();
        for (const GameCell& cell : _cells) {
            if (!cell.isEmpty()) {
                occupied.push_back(cell);
            }
        }
        targets.clear();
        for (const GameCell& cell : occupied) {
            targets.push_back(cell.position);
        }
        for (const GameCell& source : occupied) {
            const auto index =
                static_cast<std::size_t>(static_cast<unsigned long>(lrand48()) % targets.size());
            const IntegerPoint target = targets[index];
            cellAt(target).type = source.type;
            result[source.position] = target;
            targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(index));
        }
        updateTypeGroupedCellsArrays();
        joinable = !findAvailablePair().isEmpty();
    }
    if (!joinable) {
        engine::log(
            "Game: the shuffle found no joinable pair within %u attempt(s); the board stays as the "
            "last attempt left it",
            attempts);
    }
    return result;
}

}  // namespace crumbleton
