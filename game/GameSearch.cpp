// The joining rule of Game: line checks, the connection search, removals and hints.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/base/Log.h"
#include "game/Game.h"

namespace crumbleton {

namespace {

using Side = uint32_t;
constexpr Side kPrevColumn = CellEntryPoint::SIDE_PREVIOUS_COLUMN;
constexpr Side kNextColumn = CellEntryPoint::SIDE_NEXT_COLUMN;
constexpr Side kNextRow = CellEntryPoint::SIDE_NEXT_ROW;
constexpr Side kPrevRow = CellEntryPoint::SIDE_PREVIOUS_ROW;

bool isVertical(Side side) {
    return side == kNextRow || side == kPrevRow;
}

bool isHorizontal(Side side) {
    return side == kPrevColumn || side == kNextColumn;
}

// The four squares beside `point`, in the order the search tries them.
std::array<CellEntryPoint, 4> entryPointsOf(IntegerPoint point) {
    return {{{{point.x - 1, point.y}, kPrevColumn},
             {{point.x + 1, point.y}, kNextColumn},
             {{point.x, point.y - 1}, kPrevRow},
             {{point.x, point.y + 1}, kNextRow}}};
}

bool areNeighbours(IntegerPoint p, IntegerPoint q) {
    const int32_t dx = std::abs(p.x - q.x);
    const int32_t dy = std::abs(p.y - q.y);
    return dx + dy == 1;
}

}  // namespace

bool Game::checkFreeLine(IntegerPoint a, IntegerPoint b) const {
    const auto width = static_cast<int32_t>(_size.width);
    const auto height = static_cast<int32_t>(_size.height);
    if (a.x == b.x) {
        if (a.x < 0 || a.x >= width) {
            return true;
        }
        const int32_t last = std::min(std::max(a.y, b.y), height - 1);
        for (int32_t y = std::max(std::min(a.y, b.y), 0); y <= last; ++y) {
            if (!cellAt({a.x, y}).isEmpty()) {
                return false;
            }
        }
        return true;
    }
    if (a.y == b.y) {
        if (a.y < 0 || a.y >= height) {
            return true;
        }
        const int32_t last = std::min(std::max(a.x, b.x), width - 1);
        for (int32_t x = std::max(std::min(a.x, b.x), 0); x <= last; ++x) {
            if (!cellAt({x, a.y}).isEmpty()) {
                return false;
            }
        }
        return true;
    }
    return false;
}

bool Game::canJoinEntryPoints(const CellEntryPoint& a, const CellEntryPoint& b,
                              RemoveCellPath& path) const {
    const IntegerPoint& pa = a.point;
    const IntegerPoint& pb = b.point;

    // Row first: along a's row to the corner, then along b's column.
    const bool rowFirstRefused =
        (pa.x < pb.x && a.side == kPrevColumn) || (pa.x > pb.x && a.side == kNextColumn) ||
        (pa.y < pb.y && b.side == kNextRow) || (pa.y > pb.y && b.side == kPrevRow) ||
        (isVertical(a.side) && isHorizontal(b.side));
    if (!rowFirstRefused) {
        const IntegerPoint corner{pb.x, pa.y};
        if (checkFreeLine(pa, corner) && checkFreeLine(corner, pb)) {
            path.addLastPoint(pa);
            path.addLastPoint(corner);
            path.addLastPoint(pb);
            return true;
        }
    }

    // Column first: along a's column to the corner, then along b's row.
    const bool columnFirstRefused =
        (pa.y < pb.y && a.side == kPrevRow) || (pa.y > pb.y && a.side == kNextRow) ||
        (pa.x < pb.x && b.side == kNextColumn) || (pa.x > pb.x && b.side == kPrevColumn) ||
        (isHorizontal(a.side) && isVertical(b.side));
    if (!columnFirstRefused) {
        const IntegerPoint corner{pa.x, pb.y};
        if (checkFreeLine(pa, corner) && checkFreeLine(corner, pb)) {
            path.addLastPoint(pa);
            path.addLastPoint(corner);
            path.addLastPoint(pb);
            return true;
        }
    }
    return false;
}

uint32_t Game::freeEntryMask(IntegerPoint point) const {
    // Bit i is set when entry point i (in the order of entryPointsOf) is empty or outside the
    // board. A line through an occupied entry point is never free, so the search may skip it.
    return (isFree(point.x - 1, point.y) ? 1u : 0u) | (isFree(point.x + 1, point.y) ? 2u : 0u) |
           (isFree(point.x, point.y - 1) ? 4u : 0u) | (isFree(point.x, point.y + 1) ? 8u : 0u);
}

const char* Game::pairInputFault(IntegerPoint p, IntegerPoint q) const {
    if (!isOnBoard(p) || !isOnBoard(q)) {
        return "a square off the board";
    }
    if (p == q) {
        return "the same square twice";
    }
    if (cellAt(p).isEmpty() || cellAt(q).isEmpty()) {
        return "an empty square";
    }
    return nullptr;
}

bool Game::canRemoveCells(IntegerPoint p, IntegerPoint q, RemoveCellPath& path) const {
    if (_cells.empty()) {
        return false;
    }
    // Only two distinct candies on the board can be a pair. This comes before the types are
    // compared: two empty squares have equal types (EMPTY), a square given twice would join
    // itself through a free neighbour, and a square off the board has no entry in the table.
    if (const char* fault = pairInputFault(p, q)) {
        engine::log("Game: %s and %s are no pair: %s", p.toString().c_str(), q.toString().c_str(),
                    fault);
        return false;
    }
    if (cellAt(p).type != cellAt(q).type) {
        return false;
    }
    return joinSameType(p, q, freeEntryMask(p), freeEntryMask(q), path);
}

bool Game::joinSameType(IntegerPoint p, IntegerPoint q, uint32_t freeFromP, uint32_t freeFromQ,
                        RemoveCellPath& path) const {
    if (areNeighbours(p, q)) {
        path.addFirstPoint(p);
        path.addLastPoint(q);
        return true;
    }
    if (freeFromP == 0 || freeFromQ == 0) {
        return false;
    }
    const std::array<CellEntryPoint, 4> fromP = entryPointsOf(p);
    const std::array<CellEntryPoint, 4> fromQ = entryPointsOf(q);
    // The fewest points a line can have: two for squares in one row or column, otherwise
    // three (a line of two points is straight, and a turn off the common row or column could
    // not come back to it). Once a line that short is found, later ones can only tie, and
    // ties keep the first found.
    const int32_t fewestPossible = (p.x == q.x || p.y == q.y) ? 2 : 3;
    RemoveCellPath best;
    for (uint32_t i = 0; i < 4; ++i) {
        if ((freeFromP & (1u << i)) == 0) {
            continue;
        }
        for (uint32_t j = 0; j < 4; ++j) {
            if ((freeFromQ & (1u << j)) == 0) {
                continue;
            }
            RemoveCellPath candidate;
            if (!canJoinEntryPoints(fromP[i], fromQ[j], candidate)) {
                continue;
            }
            candidate.addFirstPoint(p);
            candidate.addLastPoint(q);
            if (best.isEmpty() || candidate.count < best.count) {
                best = candidate;
                if (best.count == fewestPossible) {
                    break;
                }
            }
        }
        if (best.count == fewestPossible) {
            break;
        }
    }
    if (best.isEmpty()) {
        return false;
    }
    path = best;
    return true;
}

RemoveCellPath Game::findAvailablePair() const {
    std::vector<uint32_t>& masks = _entryMasks;
    for (const std::vector<GameCell*>& cells : _typeGroupedCells) {
        const std::size_t count = cells.size();
        if (count < 2) {
            continue;
        }
        masks.resize(count);
        for (std::size_t j = 0; j < count; ++j) {
            masks[j] = freeEntryMask(cells[j]->position);
        }
        for (std::size_t j = 0; j + 1 < count; ++j) {
            for (std::size_t k = j + 1; k < count; ++k) {
                RemoveCellPath path;
                if (joinSameType(cells[j]->position, cells[k]->position, masks[j], masks[k],
                                 path)) {
                    return path;
                }
            }
        }
    }
    return {};
}

RemoveCellPath Game::removeCells(IntegerPoint p, IntegerPoint q, bool awardScores,
                                 bool* boardCleared) {
    if (boardCleared != nullptr) {
        *boardCleared = false;
    }
    RemoveCellPath result;
    if (!canRemoveCells(p, q, result)) {
        updateScores(-kWrongPairPenalty);
        return {};
    }
    const int32_t type = cellAt(p).type;
    cellAt(p).type = GameCell::EMPTY;
    cellAt(q).type = GameCell::EMPTY;
    std::vector<GameCell*>& cells = _typeGroupedCells[static_cast<std::size_t>(type)];
    std::erase_if(cells, [](const GameCell* cell) { return cell->isEmpty(); });

    if (awardScores) {
        awardPairBonus();
    }
    if (findAvailablePair().isEmpty()) {
        if (isGameAreaClean()) {
            pause();
            if (boardCleared != nullptr) {
                *boardCleared = true;
            }
        }
        if (noPairsCallback) {
            noPairsCallback();
        }
    }
    return result;
}

bool Game::getHint(IntegerPoint& p, IntegerPoint& q, RemoveCellPath& path) {
    if (_hints == 0) {
        return false;
    }
    path = findAvailablePair();
    if (path.isEmpty()) {
        return false;
    }
    p = path.getFirstPoint();
    q = path.getLastPoint();
    updateHints(-1);
    updateScores(-kHintCost);
    return true;
}

}  // namespace crumbleton
