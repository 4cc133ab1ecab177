#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "board/CellShakeContainer.h"
#include "board/GameField.h"
#include "board/Path.h"
#include "content/CellAlignmentMode.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Node.h"
#include "game/Game.h"
#include "game/types/IntegerPoint.h"
#include "game/types/IntegerSize.h"
#include "game/types/RemoveCellPath.h"

namespace crumbleton {

// `from` moved towards `to` with a cubic ease-in of `progress`: `from` at 0 or less, `to` at 1
// or more.
engine::Vec2 CubicEaseIn(const engine::Vec2& from, const engine::Vec2& to, float progress);
// `from` moved towards `to` with a cubic ease-out of `progress`: `from` at 0 or less, `to` at
// 1 or more.
engine::Vec2 CubicEaseOut(const engine::Vec2& from, const engine::Vec2& to, float progress);

// The board on the screen: one cell node per occupied square laid out on the background's grid.
// It turns taps into squares and animates what it is told: a removed pair with its connection
// line, the candies' flight to their squares after a shuffle, and fading the candies. It knows
// nothing of the rules.
//
// The grid's own space has its origin at the board's bottom-left corner; its anchor point is
// the position of square (0, 0), so the grid's position on its parent is that square's.
class CellsGrid : public engine::Node {
public:
    // Listener for taps on touchable cells: the grid, the cell and its square.
    using TapCallback = std::function<void(CellsGrid*, Cell*, const IntegerPoint&)>;

    // Touches that move farther than this between down and up are drags, not taps (points).
    static constexpr float kMaxTapDistance = 100.0f;
    // Z-order of the cells; connection lines lie under them.
    static constexpr int kCellZOrder = 20;
    // Z-order of the connection lines.
    static constexpr int kPathZOrder = 10;
    // Seconds from a pair's selection to its eating.
    static constexpr float kRemovePairDelay = 0.7f;
    // How long the candies take to fade to a new opacity.
    static constexpr float kOpacityFadeDuration = 0.3f;
    // Ends of the shuffle flight's phases (seconds since it began): flying out to the orbit,
    // circling, flying in to the new square.
    static constexpr float kShakeOutEnd = 0.9f;
    static constexpr float kShakeOrbitEnd = 1.9f;
    static constexpr float kShakeInEnd = 3.15f;
    // Tag of the opacity fades run on the cells.
    static constexpr int kOpacityActionTag = 0x0C0A;

    // A grid for `field` (autoreleased), empty until its squares are filled with setCellType;
    // null for a null field.
    static CellsGrid* create(GameField* field);
    // Sets the grid up for `field`; false for a null field.
    virtual bool init(GameField* field);

    // The field drawn.
    GameField* getGameField() const;
    // The board's size in squares (the shape's size; 0 x 0 without a shape).
    IntegerSize getSize() const;

    // The position of square (0, 0) in the grid's space.
    engine::Vec2 getMinCellPosition() const;
    // The position of `square` in the grid's space, each coordinate rounded to a whole point.
    engine::Vec2 getPositionOfCell(const IntegerPoint& square) const;
    // The key under which the removal of the pair p, q waits on the scheduler.
    static std::string removePairTimerKey(const IntegerPoint& p, const IntegerPoint& q);

    // The cell on `square`, or null (also for a square off the board).
    Cell* getCell(const IntegerPoint& square) const;
    // Replaces the square's cell: the old one is taken off at once; a type of 0 or more puts a
    // new candy of that picture there, a negative type leaves the square empty.
    virtual void setCellType(const IntegerPoint& square, int32_t skinCellType);
    // Selects or deselects the square's cell.
    virtual void setCellSelected(const IntegerPoint& square, bool selected, bool animated);
    // Empties the square, eating its candy when `animated`.
    virtual void removeCell(const IntegerPoint& square, bool animated);
    // Removes the pair p, q: at once, or (animated) by selecting both, showing `path` and eating
    // both candies kRemovePairDelay later under the key removePairTimerKey(p, q).
    virtual void removePair(const IntegerPoint& p, const IntegerPoint& q,
                            const RemoveCellPath& path, bool animated);
    // Shows the connection line `path` under the candies (fading in when `animated`); null
    // when it cannot be drawn.
    virtual Path* showRemoveCellPath(const RemoveCellPath& path, bool animated);
    // Fades a shown line out and lets it remove itself.
    virtual void dismissRemoveCellPath(Path* line, bool animated);

    // Starts the flight of the candies from the old squares to the new ones of `moves`
    // (finishing a flight still running first). The grid ignores touches while they fly.
    virtual void animateCellsShake(const Game::ShakeResult& moves);
    // Whether candies are in flight.
    bool isShaking() const;

    // Hides or shows every candy (fading over kOpacityFadeDuration when `animated`).
    virtual void setCellsHidden(bool hidden, bool animated);
    virtual bool getCellsHidden() const;
    // Sets the opacity (0 to 255) of the visible candies.
    virtual void setCellsOpacity(float opacity, bool animated);
    virtual float getCellsOpacity() const;
    // Brings every cell to the current target opacity.
    virtual void updateCellsOpacity(bool animated);

    // Receives touches or not; true after creation.
    virtual void setIsInteractive(bool interactive);
    virtual bool getIsInteractive() const;

    // Empties the board view for a new round: finishes a flight, cancels pending pair removals,
    // fades out the shown lines and takes every cell off at once.
    virtual void clean();

    // The connection lines shown now.
    const engine::Vector<Path*>& getPaths() const;
    // Keys of the pair removals waiting on the scheduler.
    const std::vector<std::string>& getRemovePairTimerKeys() const;

    // Called for taps on touchable cells; set by the game screen.
    TapCallback tapCallback;

    void update(float dt) override;
    // Schedules the per-frame update of a shuffle flight under way and adds the touch listener
    // when interactive. A grid taken off its parent with cleanup and put back again resumes its
    // flight here. The update runs only while candies fly: a board at rest needs no frames.
    void onEnter() override;
    void onExit() override;
    // The engine stops the grid's timers and its children's actions here, so nothing that was on
    // its way would ever end: pending pair removals are completed at once, cells being eaten,
    // fading lines and eating bursts leave, and the remaining cells are put at the end of their
    // selection and opacity animations. A running shuffle flight keeps its state and goes on
    // when the grid enters the stage again.
    void cleanup() override;

protected:
    CellsGrid() = default;

private:
    using engine::Node::init;

    bool contains(const IntegerPoint& square) const;
    std::size_t indexOf(const IntegerPoint& square) const;
    CellAlignmentMode alignmentMode() const;
    std::uint8_t targetOpacity() const;
    void applyOpacity(Cell* cell, bool animated) const;
    bool handleTouchBegan(const engine::Vec2& location);
    void handleTouchEnded(const engine::Vec2& location);
    // A pair waiting to be eaten: its key on the scheduler, its squares, its cells and its line.
    struct PendingRemoval {
        std::string key;
        IntegerPoint first;
        IntegerPoint second;
        engine::RefPtr<Cell> firstCell;
        engine::RefPtr<Cell> secondCell;
        engine::RefPtr<Path> line;
    };

    // Eats the pair waiting under `key` (with the eating animation and a fading line when
    // `animated`, otherwise at once); nothing when no pair waits under it.
    void finishPairRemoval(std::string key, bool animated);
    // Whether `cell` is on the table or in flight.
    bool holds(const Cell* cell) const;
    void finishShake();
    void addTouchListener();
    void removeTouchListener();

    engine::RefPtr<GameField> _gameField;
    IntegerSize _size;
    engine::Vec2 _step;
    std::vector<engine::RefPtr<Cell>> _cells;
    bool _isInteractive = true;
    bool _cellsHidden = false;
    float _cellsOpacity = 255.0f;
    engine::Vec2 _touchStart;
    engine::Vector<CellShakeContainer*> _shakeContainers;
    double _shakeTime = 0.0;
    bool _interactiveBeforeShake = true;
    engine::Vector<Path*> _paths;
    std::vector<std::string> _removePairTimerKeys;
    std::vector<PendingRemoval> _pendingRemovals;
    // Lines dismissed and still fading out on the grid (pruned at each dismissal).
    engine::Vector<Path*> _fadingPaths;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    bool _listenerAdded = false;
};

}  // namespace crumbleton
