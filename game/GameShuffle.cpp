// The shuffle of Game: permutes the remaining candies until a pair can be joined.

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "engine/base/Log.h"
#include "game/Game.h"

namespace crumbleton {

Game::ShakeResult Game::shakeCells(uint32_t maxAttempts) {
    if (isGameAreaClean()) {
        engine::log("Game: a clean board cannot be shuffled");
        return {};
    }
    // Two candies of one type can always be shuffled onto the two closest occupied squares,
    // which join; with no type held twice no attempt can ever succeed.
    const bool someTypeTwice =
        std::any_of(_typeGroupedCells.begin(), _typeGroupedCells.end(),
                    [](const std::vector<GameCell*>& cells) { return cells.size() >= 2; });
    if (!someTypeTwice) {
        engine::log("Game: no two candies share a type, so no shuffle can make a pair");
        return {};
    }
    // A shuffle only permutes types, so the occupied squares are the same for every attempt;
    // they are numbered once, in scan order.
    std::vector<GameCell*> occupied;
    for (GameCell& cell : _cells) {
        if (!cell.isEmpty()) {
            occupied.push_back(&cell);
        }
    }
    const std::size_t count = occupied.size();
    // landing[i]: the number of the square on which the candy that stood on square i before
    // the shuffle stands now. Each attempt moves the candies on from where the previous one
    // left them, so the attempts' permutations are chained; the view flies every candy once,
    // from where it was drawn to where the last attempt put it.
    std::vector<std::size_t> landing(count);
    std::iota(landing.begin(), landing.end(), std::size_t{0});
    std::vector<int32_t> types(count);
    std::vector<std::size_t> moveTo(count);
    std::vector<std::size_t> freeTargets;
    const uint32_t attempts = std::max(maxAttempts, 1u);
    bool joinable = false;
    for (uint32_t attempt = 0; attempt < attempts && !joinable; ++attempt) {
        for (std::size_t i = 0; i < count; ++i) {
            types[i] = occupied[i]->type;
        }
        freeTargets.resize(count);
        std::iota(freeTargets.begin(), freeTargets.end(), std::size_t{0});
        for (std::size_t i = 0; i < count; ++i) {
            const auto index = static_cast<std::size_t>(static_cast<unsigned long>(lrand48()) %
                                                        freeTargets.size());
            moveTo[i] = freeTargets[index];
            occupied[moveTo[i]]->type = types[i];
            freeTargets.erase(freeTargets.begin() + static_cast<std::ptrdiff_t>(index));
        }
        for (std::size_t& square : landing) {
            square = moveTo[square];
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
    ShakeResult result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        result.emplace(occupied[i]->position, occupied[landing[i]]->position);
    }
    return result;
}

}  // namespace crumbleton
