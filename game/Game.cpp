/*
 * Keeps the board and the bookkeeping of a round: dealing, clock, score, hints and the per-type
 * lists that the pair search reads. The squares live by value in `_cells`, and `_typeGroupedCells`
 * holds pointers into that vector, so code that refills the board or moves types between squares
 * has to rebuild the lists afterwards. A new round leaves the clock stopped until resume schedules
 * tick. Score and hint updates are clamped, stored and then reported through their callbacks,
 * whereas reset writes the fields directly and reports nothing.
 */
#include "game/Game.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "framework/settings/TimeUtils.h"

namespace crumbleton {

namespace {

// getTypeGroupedCells returns a reference, so its answer for an unknown type must be an object
// that outlives the call.
const std::vector<GameCell*> kNoCells;

// `value` + `delta` held to [0, INT32_MAX]. The sum is taken in 64 bits, where no two 32-bit
// values can overflow, so a large delta saturates instead of wrapping to the other sign.
int32_t clampedSum(int32_t value, int32_t delta, const char* what) {
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    const int64_t sum = static_cast<int64_t>(value) + delta;
    // A score of 30 less a penalty of 50 gives -20 and is stored as 0.
    if (sum < 0) {
        return 0;
    }
    if (sum > kLargest) {
        engine::log("Game: %s %d%+d passes %d and stays there", what, value, delta, kLargest);
        return kLargest;
    }
    return static_cast<int32_t>(sum);
}

}  // namespace

Game* Game::getInstance() {
    static Game* instance = new Game();
    return instance;
}

Game* Game::create() {
    auto* game = new Game();
    game->autorelease();
    return game;
}

Game::Game() = default;

Game::~Game() {
    // The timer's lambda holds a bare `this`, so it must be unscheduled before the object goes
    // away.
    pause();
}

FieldShape* Game::getShape() const {
    return _shape.get();
}

float Game::getTime() const {
    return _time;
}

bool Game::getIsActive() const {
    return _isActive;
}

int32_t Game::getScores() const {
    return _scores;
}

int32_t Game::getHints() const {
    return _hints;
}

void Game::reset(FieldShape* shape) {
    // From here until the rebuild at the end, the pointers in `_typeGroupedCells` are stale and
    // must not be followed.
    _cells.clear();
    _size = IntegerSize::ZERO;
    pause();
    _time = 0.0f;
    _shape = shape;

    _cellTypesCount = 0;
    _scores = 0;
    _hints = kInitialHints;
    // Zero means that no pair has earned points yet, so the first one of the round gets the plain
    // 100.
    _lastRemoveTime = 0.0;
    if (shape == nullptr) {
        engine::log("Game: reset without a shape leaves an empty board");
    } else if (shape->getUsedCellsCount() < 1) {
        engine::log("Game: shape \"%s\" deals no candy types; the board stays empty",
                    shape->getIdentifier().c_str());
    } else {
        // At least 1 on this branch, which dealBoard relies on when it takes a random number
        // modulo this count.
        _cellTypesCount = static_cast<uint32_t>(shape->getUsedCellsCount());
        _size = shape->getSize();
        _cells.reserve(static_cast<std::size_t>(_size.width) * _size.height);
        for (uint32_t x = 0; x < _size.width; ++x) {
            for (uint32_t y = 0; y < _size.height; ++y) {
                _cells.emplace_back(IntegerPoint(static_cast<int32_t>(x), static_cast<int32_t>(y)),
                                    GameCell::EMPTY);
            }
        }
        // The deal only writes types into squares that already exist, so size, shape, type count
        // and the full set of empty cells must be in place first.
        dealBoard();
    }
    // Runs for an empty board too: with a type count of 0 it drops the previous round's lists and
    // their stale pointers.
    updateTypeGroupedCellsArrays();
}

bool Game::setBoard(IntegerSize size, uint32_t cellTypesCount, const std::vector<int32_t>& types) {
    if (types.size() != static_cast<std::size_t>(size.width) * size.height) {
        engine::log("Game: a %s board needs %zu types, not %zu", size.toString().c_str(),
                    static_cast<std::size_t>(size.width) * size.height, types.size());
        return false;
    }
    std::vector<std::size_t> typeCounts(cellTypesCount, 0);
    for (const int32_t type : types) {
        // Tested before the range check, so EMPTY is accepted whatever the type count is; a board
        // of nothing but empty squares passes as well.
        if (type == GameCell::EMPTY) {
            continue;
        }
        if (type < 0 || static_cast<uint32_t>(type) >= cellTypesCount) {
            engine::log("Game: type %d is not one of the board's %u types", type, cellTypesCount);
            return false;
        }
        ++typeCounts[static_cast<std::size_t>(type)];
    }
    // A board with candies but no two of one type can never join a pair, and no shuffle can
    // change that.
    const bool hasCandies = std::any_of(typeCounts.begin(), typeCounts.end(),
                                        [](std::size_t count) { return count > 0; });
    if (hasCandies && !std::any_of(typeCounts.begin(), typeCounts.end(),
                                   [](std::size_t count) { return count >= 2; })) {
        engine::log("Game: no type occurs twice on the %s board, so no pair could ever join",
                    size.toString().c_str());
        return false;
    }
    // Every refusal lies above this line, which is what keeps the old board whole when false is
    // returned.
    _size = size;
    _cellTypesCount = cellTypesCount;
    _cells.clear();
    _cells.reserve(types.size());
    for (uint32_t x = 0; x < size.width; ++x) {
        for (uint32_t y = 0; y < size.height; ++y) {
            // Turns row-by-row input into column-by-column storage. On a board 3 wide and 2 high,
            // square (1, 1) is read from types[1 × 3 + 1 = 4] and stored as _cells[1 × 2 + 1 = 3].
            _cells.emplace_back(IntegerPoint(static_cast<int32_t>(x), static_cast<int32_t>(y)),
                                types[static_cast<std::size_t>(y) * size.width + x]);
        }
    }
    updateTypeGroupedCellsArrays();
    return true;
}

void Game::dealBoard() {
    const int32_t width = static_cast<int32_t>(_size.width);
    const int32_t height = static_cast<int32_t>(_size.height);
    // Only marked squares inside the board can be filled; a shape whose count disagrees with
    // its layout must not send the deal looking for squares that do not exist.
    uint32_t markedInside = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            markedInside += _shape->isCellMarked(x, y) ? 1 : 0;
        }
    }
    uint32_t cellsCount = _shape->getCellsCount();
    if (cellsCount > markedInside) {
        engine::log("Game: shape \"%s\" counts %u squares but marks %u on the board",
                    _shape->getIdentifier().c_str(), cellsCount, markedInside);
        cellsCount = markedInside;
    }
    // An odd count rounds down: 7 squares give 3 pairs, and one marked square stays empty.
    const uint32_t pairs = cellsCount / 2;
    for (uint32_t pair = 0; pair < pairs; ++pair) {
        // One type is drawn per pair and placed twice, so each type is dealt an even number of
        // times. A pair takes seven draws, one for the type and three per candy; changing their
        // number or order changes the board that a given seed produces.
        const auto type =
            static_cast<int32_t>(static_cast<unsigned long>(lrand48()) % _cellTypesCount);
        if (!placeCandy(type) || !placeCandy(type)) {
            engine::log("Game: no free square left to deal on; the deal stops");
            return;
        }
    }
}

bool Game::placeCandy(int32_t type) {
    const int32_t width = static_cast<int32_t>(_size.width);
    const int32_t height = static_cast<int32_t>(_size.height);
    // The modulo needs a board of at least 1 × 1. dealBoard ensures this, since it only places
    // candies when marked squares were found inside the board.
    int32_t x = static_cast<int32_t>(lrand48() % width);
    int32_t y = static_cast<int32_t>(lrand48() % height);
    const int32_t step = (lrand48() % 2 == 1) ? 1 : -1;
    // The walk visits every square once per width × height steps, so it ends within that many
    // steps when a free marked square exists.
    const int64_t squares = static_cast<int64_t>(width) * height;
    for (int64_t visited = 0; visited < squares; ++visited) {
        GameCell& cell = cellAt({x, y});
        if (cell.isEmpty() && _shape->isCellMarked(x, y)) {
            cell.type = type;
            return true;
        }
        // Walks along the row and on to the neighbouring one, wrapping at the board's ends. On a 4
        // × 3 board, a step of 1 from (3, 2) leads to (0, 0), and a step of -1 from (0, 0) leads
        // to (3, 2).
        x += step;
        if (x >= width) {
            x = 0;
            y = (y + 1 == height) ? 0 : y + 1;
        } else if (x < 0) {
            x = width - 1;
            y = (y == 0) ? height - 1 : y - 1;
        }
    }
    return false;
}

void Game::resume() {
    _isActive = true;
    engine::Director::getInstance()->getScheduler()->schedule([this](float) { tick(); }, this, 1.0f,
                                                              false, kTimerKey);
}

void Game::pause() {
    _isActive = false;
    // The key and target must match those given in resume, or the timer would not be found.
    engine::Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
}

void Game::tick() {
    if (!_isActive) {
        return;
    }
    const float oldTime = _time;
    // Adds a fixed second and ignores the elapsed time that the scheduler passes. Whole seconds
    // stay exact in a float up to 16,777,216.
    _time += 1.0f;
    if (timeChangedCallback) {
        timeChangedCallback(_time, oldTime);
    }
}

int32_t Game::getCellType(int32_t x, int32_t y) const {
    // An undealt board answers quietly; only a wrong square on an existing board is worth a log
    // line.
    if (_cells.empty()) {
        return GameCell::EMPTY;
    }
    if (!isOnBoard({x, y})) {
        engine::log("Game: no square {%d, %d} on the %s board; answering empty", x, y,
                    _size.toString().c_str());
        return GameCell::EMPTY;
    }
    return cellAt({x, y}).type;
}

IntegerSize Game::getSize() const {
    return _size;
}

uint32_t Game::getCellTypesCount() const {
    return _cellTypesCount;
}

const std::vector<GameCell*>& Game::getTypeGroupedCells(uint32_t type) const {
    // The caller gets the live list: removeCells erases from it, and the next rebuild replaces it,
    // so neither the reference nor its iterators should be kept across those calls.
    return type < _typeGroupedCells.size() ? _typeGroupedCells[type] : kNoCells;
}

void Game::updateScores(int32_t delta) {
    const int32_t oldScores = _scores;
    _scores = clampedSum(oldScores, delta, "score");
    // The new score is already stored, so a callback that calls getScores sees it. The difference
    // reported can be smaller than `delta`: 30 with a delta of -50 reports (0, 30).
    if (scoresChangedCallback) {
        scoresChangedCallback(_scores, oldScores);
    }
}

void Game::updateHints(int32_t delta) {
    const int32_t oldHints = _hints;
    _hints = clampedSum(oldHints, delta, "hints");
    if (hintsChangedCallback) {
        hintsChangedCallback(_hints, oldHints);
    }
}

bool Game::isGameAreaClean() const {
    // Reads the lists and not the squares, so the answer is only as current as the last rebuild or
    // removal.
    for (const auto& cells : _typeGroupedCells) {
        if (!cells.empty()) {
            return false;
        }
    }
    return true;
}

void Game::updateTypeGroupedCellsArrays() {
    _typeGroupedCells.assign(_cellTypesCount, {});
    // Counting first lets each list reserve its exact size. The counts and lists are indexed by
    // type without a check, so every candy's type must be below `_cellTypesCount`.
    std::vector<std::size_t> counts(_cellTypesCount, 0);
    for (const GameCell& cell : _cells) {
        if (!cell.isEmpty()) {
            ++counts[static_cast<std::size_t>(cell.type)];
        }
    }
    for (uint32_t type = 0; type < _cellTypesCount; ++type) {
        _typeGroupedCells[type].reserve(counts[type]);
    }
    for (GameCell& cell : _cells) {
        if (!cell.isEmpty()) {
            _typeGroupedCells[static_cast<std::size_t>(cell.type)].push_back(&cell);
        }
    }
}

void Game::awardPairBonus() {
    const double now = _timeSource ? _timeSource() : framework::getCurrentTime();
    int32_t bonus = 100;
    // A pair within 10 seconds of the last one earns up to 50 extra, shrinking linearly with the
    // gap: after 5 seconds it is 100 + 50 × 0.5 = 125, after 10 or more just 100. Fractions are
    // cut off.
    if (_lastRemoveTime != 0.0 && now - _lastRemoveTime < 10.0) {
        bonus = static_cast<int32_t>(100.0 + 50.0 * (1.0 - (now - _lastRemoveTime) / 10.0));
    }
    _lastRemoveTime = now;
    updateScores(bonus);
}

void Game::setTimeSource(TimeSource source) {
    _timeSource = std::move(source);
}

double Game::getLastRemoveTime() const {
    return _lastRemoveTime;
}

GameCell& Game::cellAt(IntegerPoint point) {
    // No bounds check here: callers must pass a square on the board. With a height of 8, (2, 1) is
    // at index 2 × 8 + 1 = 17.
    return _cells[static_cast<std::size_t>(point.x) * _size.height +
                  static_cast<std::size_t>(point.y)];
}

const GameCell& Game::cellAt(IntegerPoint point) const {
    return _cells[static_cast<std::size_t>(point.x) * _size.height +
                  static_cast<std::size_t>(point.y)];
}

bool Game::isOnBoard(IntegerPoint point) const {
    // Negative coordinates are ruled out before the casts, which would turn them into huge
    // unsigned values. On a 0 × 0 board no point passes.
    return point.x >= 0 && point.y >= 0 && static_cast<uint32_t>(point.x) < _size.width &&
           static_cast<uint32_t>(point.y) < _size.height;
}

bool Game::isFree(int32_t x, int32_t y) const {
    // Squares outside the board count as free, which lets a joining line run around the edge. The
    // board test must come first, because cellAt may not be called for them.
    return !isOnBoard({x, y}) || cellAt({x, y}).isEmpty();
}

}  // namespace crumbleton
