#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/KeyCode.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "game/types/IntegerPoint.h"

namespace crumbleton {

class CellsGrid;

// The keyboard's cursor on the board: a glowing rounded frame over one square of its grid
// (added as the grid's child above the candies).
//
// It is hidden until the first arrow key, which shows it on its square; later arrows move it
// one square, clamped at the board's edges. It visits every square, empty ones too. Enter or
// Space on a shown cursor reports its square to `selectCallback`; H and P report
// `hintCallback` and `pauseCallback` whether it is shown or not. A touch on the screen hides it
// (the player went back to the mouse) and goes on to the board.
//
// It pulses briefly after showing or moving (kPulseDuration) and is still otherwise, so a
// board at rest with the cursor on it draws no frames.
class BoardCursor : public engine::Node {
public:
    using SquareCallback = std::function<void(const IntegerPoint&)>;

    // Above the candies (CellsGrid::kCellZOrder) and their eating bursts.
    static constexpr int kZOrder = 40;
    // How long the pulse after a move lasts (seconds).
    static constexpr float kPulseDuration = 0.6f;
    // The scale at the top of the pulse.
    static constexpr float kPulseScale = 1.08f;
    // Tag of the pulse action.
    static constexpr int kPulseActionTag = 0x0C5A;

    // A cursor for `grid`, added to it as a child at kZOrder, on square (0, 0) and hidden;
    // null for a null grid.
    static BoardCursor* create(CellsGrid* grid);
    bool init(CellsGrid* grid);

    // The square under the cursor.
    const IntegerPoint& getSquare() const { return _square; }
    // Puts the cursor on `square`, clamped to the board (without showing it or pulsing).
    void setSquare(const IntegerPoint& square);
    // Whether the cursor is shown.
    bool isShown() const { return isVisible(); }
    // Hides the cursor; its square stays for the next arrow key.
    void hide();

    // What a key press does, as described above; false for keys the cursor ignores.
    bool handleKeyPressed(engine::KeyCode key);

    // Called with the cursor's square on Enter or Space.
    SquareCallback selectCallback;
    // Called on H.
    std::function<void()> hintCallback;
    // Called on P.
    std::function<void()> pauseCallback;

    void onEnter() override;
    void onExit() override;

protected:
    BoardCursor() = default;

private:
    using engine::Node::init;

    void move(int dx, int dy);
    void showAndPulse();
    void placeOnSquare();
    static void call(const std::function<void()>& callback);

    CellsGrid* _grid = nullptr;  ///< the parent, which holds the cursor
    IntegerPoint _square{0, 0};
    engine::RefPtr<engine::Sprite> _frame;
    engine::RefPtr<engine::EventListenerKeyboard> _keyListener;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    bool _listenersAdded = false;
};

}  // namespace crumbleton
