// The shuffle of Game: permutes the remaining candies until a pair can be joined.

#include <cstdlib>

#include "engine/base/Log.h"
#include "game/Game.h"

namespace crumbleton {

Game::ShakeResult Game::shakeCells() {
    ShakeResult result;
    if (isGameAreaClean()) {
        engine::log("Game: a clean board cannot be shuffled");
        return result;
    }
    std::vector<GameCell> occupied;
    std::vector<IntegerPoint> targets;
    do {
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
    } while (findAvailablePair().isEmpty());
    return result;
}

}  // namespace crumbleton
