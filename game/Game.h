#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "content/FieldShape.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "game/types/CellEntryPoint.h"
#include "game/types/GameCell.h"
#include "game/types/IntegerPoint.h"
#include "game/types/IntegerSize.h"
#include "game/types/RemoveCellPath.h"

namespace crumbleton {

// The headless model of one round: the board dealt from a shape, the joining rule, hints,
// removals and the shuffle, the score, the hint budget and the round clock.
//
// Squares are visited in scan order throughout: column by column with x ascending, within a
// column y ascending. Every random draw is one call of lrand48.
class Game : public engine::Ref {
public:
    // Where the wall-clock time in seconds comes from (for the pair bonus).
    using TimeSource = std::function<double()>;
    // Map from the square a candy stood on before a shuffle to the square it stands on after.
    using ShakeResult = std::unordered_map<IntegerPoint, IntegerPoint>;

    // Key of the round clock's timer on the engine's scheduler.
    static constexpr const char* kTimerKey = "gameTimer";
    // Hints at the start of a round.
    static constexpr int32_t kInitialHints = 8;
    // Points lost for a pair that cannot be joined.
    static constexpr int32_t kWrongPairPenalty = 50;
    // Points a hint costs.
    static constexpr int32_t kHintCost = 200;
    // Shuffle attempts after which shakeCells gives up looking for a joinable pair. A board
    // whose types all come in pairs finds one within a few attempts; the bound only keeps a
    // board that cannot be solved from stalling the game.
    static constexpr uint32_t kMaxShakeAttempts = 10000;

    // The process-wide game, created on first use and never destroyed.
    static Game* getInstance();
    // A separate autoreleased game (for tests and tools); the game screen uses getInstance.
    static Game* create();
    ~Game() override;

    // The shape of the current round, or null before the first reset.
    virtual FieldShape* getShape() const;
    // Seconds of play in the current round.
    virtual float getTime() const;
    // Whether the round clock runs.
    virtual bool getIsActive() const;
    // The round's score, never below 0.
    virtual int32_t getScores() const;
    // The hints left, never below 0.
    virtual int32_t getHints() const;

    // Starts a new round on `shape`: clock stopped, time 0, score 0, 8 hints, board dealt.
    // A null shape or one with no candy types leaves an empty 0 × 0 board (with a log line).
    void reset(FieldShape* shape);
    // Replaces the board with `types`, given row by row (index y × width + x), each
    // GameCell::EMPTY or a type below `cellTypesCount`, and rebuilds the type lists; score,
    // hints, clock and shape stay. False (with a log line, board unchanged) on a size mismatch,
    // a type out of range, or candies of which no two share a type (no pair could ever join,
    // however the board is shuffled). For tools and tests that need a particular board.
    bool setBoard(IntegerSize size, uint32_t cellTypesCount, const std::vector<int32_t>& types);
    // Starts the round clock: a tick every second under "gameTimer" adds 1.0 to the time.
    void resume();
    // Stops the round clock.
    void pause();

    // The type on (x, y); GameCell::EMPTY before a board was dealt and, with a log line, for
    // a square off the board.
    int32_t getCellType(int32_t x, int32_t y) const;
    // The board's size (the shape's size), 0 × 0 before a board was dealt.
    IntegerSize getSize() const;
    // The number of candy types of the round.
    uint32_t getCellTypesCount() const;
    // The squares that hold `type`, in scan order; empty for a type outside the round.
    const std::vector<GameCell*>& getTypeGroupedCells(uint32_t type) const;

    // Adds `delta` to the score, clamps to [0, INT32_MAX] and reports (new, old), also when
    // unchanged. Reaching the upper end is logged.
    void updateScores(int32_t delta);
    // Adds `delta` to the hints, clamps to [0, INT32_MAX] and reports (new, old), also when
    // unchanged. Reaching the upper end is logged.
    void updateHints(int32_t delta);
    // Whether the board holds no candy.
    bool isGameAreaClean() const;
    // Rebuilds the per-type lists of squares from the board, each in scan order.
    void updateTypeGroupedCellsArrays();

    // Whether the straight line from a to b, both ends included, crosses only empty squares
    // or squares outside the board; false when a and b share neither a row nor a column.
    bool checkFreeLine(IntegerPoint a, IntegerPoint b) const;
    // Whether entry points a and b can be connected straight or with one turn (row-first
    // route tried before column-first); on success appends a, the corner and b to `path`.
    bool canJoinEntryPoints(const CellEntryPoint& a, const CellEntryPoint& b,
                            RemoveCellPath& path) const;
    // Whether squares p and q can be joined; on success `path` (empty on entry) receives the
    // line with the fewest points from p to q, the first found on ties. Squares off the board,
    // empty squares and a square given twice never join (with a log line).
    bool canRemoveCells(IntegerPoint p, IntegerPoint q, RemoveCellPath& path) const;
    // The first joinable pair (lowest type, then earliest squares in scan order) with its
    // line, or an empty path when no pair can be joined.
    RemoveCellPath findAvailablePair() const;
    // Removes the pair p, q when it can be joined and returns its line; otherwise (including
    // the squares canRemoveCells refuses) costs 50 points and returns an empty path with the
    // board unchanged. Calls noPairsCallback when no pair is left, and stops the clock and
    // sets `*boardCleared` (when given) when the board is clean.
    RemoveCellPath removeCells(IntegerPoint p, IntegerPoint q, bool awardScores,
                               bool* boardCleared = nullptr);
    // Spends a hint (and 200 points) on the first joinable pair and returns its squares and
    // line; false, with nothing changed, when no hint is left or no pair can be joined.
    bool getHint(IntegerPoint& p, IntegerPoint& q, RemoveCellPath& path);
    // Permutes the candies over the occupied squares until a pair can be joined and returns,
    // for every candy, the square it stood on before the call and the square it stands on
    // now, over all attempts together. A clean board, or one where no two candies share a
    // type, is left as it is (empty map, with a log line). After `maxAttempts` attempts (at
    // least one) without a joinable pair the shuffle stops with a log line; the board stays as
    // the last attempt left it and the map leads to that board.
    ShakeResult shakeCells(uint32_t maxAttempts = kMaxShakeAttempts);

    // Replaces the clock used for the pair bonus; null restores framework::getCurrentTime.
    void setTimeSource(TimeSource source);
    // Wall-clock time of the last pair that earned points; 0 when none yet this round.
    double getLastRemoveTime() const;

    // Called with (new time, old time) on every clock tick.
    std::function<void(float, float)> timeChangedCallback;
    // Called with (new score, old score) on every score change.
    std::function<void(int32_t, int32_t)> scoresChangedCallback;
    // Called with (new hints, old hints) on every change of the hints.
    std::function<void(int32_t, int32_t)> hintsChangedCallback;
    // Called when a removal leaves no joinable pair (the board may be clean or not).
    std::function<void()> noPairsCallback;

protected:
    Game();

private:
    GameCell& cellAt(IntegerPoint point);
    const GameCell& cellAt(IntegerPoint point) const;
    bool isOnBoard(IntegerPoint point) const;
    const char* pairInputFault(IntegerPoint p, IntegerPoint q) const;
    bool isFree(int32_t x, int32_t y) const;
    uint32_t freeEntryMask(IntegerPoint point) const;
    bool joinSameType(IntegerPoint p, IntegerPoint q, uint32_t freeFromP, uint32_t freeFromQ,
                      RemoveCellPath& path) const;
    void dealBoard();
    bool placeCandy(int32_t type);
    void awardPairBonus();
    void tick();

    engine::RefPtr<FieldShape> _shape;
    float _time = 0.0f;
    bool _isActive = false;
    int32_t _scores = 0;
    int32_t _hints = 0;
    IntegerSize _size;
    std::vector<GameCell> _cells;  ///< column-major: (x, y) at x × height + y, scan order
    std::vector<std::vector<GameCell*>> _typeGroupedCells;
    uint32_t _cellTypesCount = 0;
    double _lastRemoveTime = 0.0;
    TimeSource _timeSource;
    mutable std::vector<uint32_t> _entryMasks;  ///< scratch space of findAvailablePair
};

}  // namespace crumbleton
