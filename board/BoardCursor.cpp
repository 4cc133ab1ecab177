/*
 * Turns arrow keys into a highlighted square on a CellsGrid and a few other keys into callbacks.
 * An arrow goes from the listener to handleKeyPressed, then through move to setSquare, which
 * clamps the square and repositions the node, and to showAndPulse, which makes it visible and
 * restarts the scale animation. Being shown is simply the node's visibility, so hide leaves the
 * square untouched. The listeners are made in init and registered only between onEnter and onExit.
 */
#include "board/BoardCursor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/CellsGrid.h"
#include "board/CursorFramePicture.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/textures/Texture2D.h"

namespace crumbleton {

namespace {

// How far the glow spreads around the frame (points).
constexpr float kGlowPoints = 6.0f;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

BoardCursor* BoardCursor::create(CellsGrid* grid) {
    auto* cursor = new BoardCursor();
    if (cursor->init(grid)) {
        cursor->autorelease();
        return cursor;
    }
    delete cursor;
    return nullptr;
}

// A null grid fails before anything is set up, and create then deletes the cursor. An invalid
// frame picture is not a failure: the cursor has nothing to draw but handles keys as usual.
bool BoardCursor::init(CellsGrid* grid) {
    if (grid == nullptr || !engine::Node::init()) {
        return false;
    }
    _grid = grid;
    const IntegerSize size = grid->getSize();
    const engine::Vec2 step(
        size.width > 0 ? grid->getContentSize().width / static_cast<float>(size.width) : 0.0f,
        size.height > 0 ? grid->getContentSize().height / static_cast<float>(size.height) : 0.0f);
    const float scale = engine::Texture2D::getContentScaleFactor();
    // The frame is drawn in pixels while the grid is measured in points: at a content scale of 2,
    // a 60 point square gives a 120 pixel side and the glow takes 12 pixels.
    const int glow = static_cast<int>(std::lround(kGlowPoints * scale));
    engine::Image picture =
        makeCursorFramePicture(static_cast<int>(std::lround(step.x * scale)),
                               static_cast<int>(std::lround(step.y * scale)), glow);
    if (picture.isValid()) {
        _frame = engine::Sprite::createWithTexture(
            engine::Texture2D::createWithImage("board-cursor-frame", std::move(picture)));
        if (_frame) {
            addChild(_frame.get());
        }
    }

    _keyListener = engine::EventListenerKeyboard::create();
    _keyListener->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
        handleKeyPressed(key);
    };
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        hide();
        return false;  // the touch goes on to the board
    };

    setVisible(false);
    // Comes after the listeners are made, because onEnter registers them once the cursor enters a
    // running scene.
    grid->addChild(this, kZOrder);
    placeOnSquare();
    return true;
}

void BoardCursor::setSquare(const IntegerPoint& square) {
    const IntegerSize size = _grid->getSize();
    // An empty board would give a maximum of -1, and std::clamp needs a lower bound no greater
    // than the upper one, so the limit is held at 0. On a board 8 wide, x = 8 becomes 7.
    const int32_t maxX = std::max<int32_t>(0, static_cast<int32_t>(size.width) - 1);
    const int32_t maxY = std::max<int32_t>(0, static_cast<int32_t>(size.height) - 1);
    _square = IntegerPoint(std::clamp(square.x, 0, maxX), std::clamp(square.y, 0, maxY));
    placeOnSquare();
}

void BoardCursor::placeOnSquare() {
    // The middle of the square in the grid's space (origin at the board's bottom-left corner),
    // whatever the candies' alignment on it.
    const IntegerSize size = _grid->getSize();
    const engine::Size& content = _grid->getContentSize();
    const float stepX = size.width > 0 ? content.width / static_cast<float>(size.width) : 0.0f;
    const float stepY = size.height > 0 ? content.height / static_cast<float>(size.height) : 0.0f;
    // On a board 480 points wide with 8 squares the step is 60, so x = 2 lands at 2.5 * 60 = 150.
    setPosition((static_cast<float>(_square.x) + 0.5f) * stepX,
                (static_cast<float>(_square.y) + 0.5f) * stepY);
}

void BoardCursor::hide() {
    if (!isVisible()) {
        return;
    }
    // A pulse stopped halfway leaves its scale behind, so the scale is put back to 1 by hand.
    stopActionByTag(kPulseActionTag);
    setScale(1.0f);
    setVisible(false);
}

bool BoardCursor::handleKeyPressed(engine::KeyCode key) {
    using engine::KeyCode;
    switch (key) {
        // Square y grows upwards in the grid's space.
        case KeyCode::KEY_LEFT_ARROW:
            move(-1, 0);
            return true;
        case KeyCode::KEY_RIGHT_ARROW:
            move(1, 0);
            return true;
        case KeyCode::KEY_UP_ARROW:
            move(0, 1);
            return true;
        case KeyCode::KEY_DOWN_ARROW:
            move(0, -1);
            return true;
        case KeyCode::KEY_ENTER:
        case KeyCode::KEY_SPACE:
            // While the cursor is hidden these keys count as ignored, so a square the player
            // cannot see is not chosen.
            if (!isShown()) {
                return false;
            }
            if (selectCallback) {
                // A copy: the owner may replace the callback while it runs.
                const SquareCallback callback = selectCallback;
                callback(_square);
            }
            return true;
        case KeyCode::KEY_H:
            call(hintCallback);
            return true;
        case KeyCode::KEY_P:
            call(pauseCallback);
            return true;
        default:
            return false;
    }
}

void BoardCursor::call(const std::function<void()>& callback) {
    if (callback) {
        const std::function<void()> copy = callback;
        copy();
    }
}

void BoardCursor::move(int dx, int dy) {
    // The first arrow only shows the cursor where it is.
    if (isShown()) {
        setSquare(IntegerPoint(_square.x + dx, _square.y + dy));
    }
    showAndPulse();
}

void BoardCursor::showAndPulse() {
    setVisible(true);
    // Quick key presses would otherwise stack pulses that scale the node against each other; each
    // press starts again from scale 1.
    stopActionByTag(kPulseActionTag);
    setScale(1.0f);
    // Half the time goes up to kPulseScale and half comes back: 0.3 seconds each way.
    const float half = kPulseDuration * 0.5f;
    engine::Action* pulse = engine::Sequence::create(engine::ScaleTo::create(half, kPulseScale),
                                                     engine::ScaleTo::create(half, 1.0f));
    pulse->setTag(kPulseActionTag);
    runAction(pulse);
}

void BoardCursor::onEnter() {
    engine::Node::onEnter();
    // The flag pairs each registration with one removal, so neither listener is added twice.
    if (!_listenersAdded) {
        dispatcher()->addEventListenerWithSceneGraphPriority(_keyListener.get(), this);
        dispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
        _listenersAdded = true;
    }
}

void BoardCursor::onExit() {
    if (_listenersAdded) {
        dispatcher()->removeEventListener(_keyListener.get());
        dispatcher()->removeEventListener(_touchListener.get());
        _listenersAdded = false;
    }
    engine::Node::onExit();
}

}  // namespace crumbleton
