/*
 * Builds the board's node for a game field: a table of cells, each also a child of the grid,
 * placed by the field's step. An animated pair removal waits on a named timer that ends in
 * finishPairRemoval. A shuffle moves cells out of the table into containers, steers them in update
 * and lands them in finishShake. Touches are turned into squares in handleTouchEnded and reach
 * tapCallback. Because removals, fades and flights outlive the call that started them, cleanup and
 * clean have to settle whatever is still under way.
 */
#include "board/CellsGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "content/CellsSet.h"
#include "content/FieldBackground.h"
#include "content/FieldShape.h"
#include "engine/actions/FadeActions.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"

namespace crumbleton {

namespace {

// A random draw as a fraction in [0, 1): lrand48 gives 31 bits.
float unitDraw() {
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

// Starts slowly and speeds up, following the cube of the progress: going from 0 to 80, half the
// time covers 80 * 0.125 = 10. Progress outside 0 to 1 gives exactly the nearer end point.
engine::Vec2 CubicEaseIn(const engine::Vec2& from, const engine::Vec2& to, float progress) {
    if (progress <= 0.0f) {
        return from;
    }
    if (progress >= 1.0f) {
        return to;
    }
    const float p = progress * progress * progress;
    return engine::Vec2(from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p);
}

// The mirror of CubicEaseIn, fast first and slow at the end: at progress 0.5, q is -0.5 and p is
// 0.875, so a way from 0 to 80 has reached 70.
engine::Vec2 CubicEaseOut(const engine::Vec2& from, const engine::Vec2& to, float progress) {
    if (progress <= 0.0f) {
        return from;
    }
    if (progress >= 1.0f) {
        return to;
    }
    const float q = progress - 1.0f;
    const float p = q * q * q + 1.0f;
    return engine::Vec2(from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p);
}

// --- Creation and geometry -------------------------------------------------------------------

CellsGrid* CellsGrid::create(GameField* field) {
    auto* grid = new CellsGrid();
    if (!grid->init(field)) {
        delete grid;
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

bool CellsGrid::init(GameField* field) {
    if (field == nullptr) {
        engine::log("CellsGrid: no board without a game field");
        return false;
    }
    if (!engine::Node::init()) {
        return false;
    }
    _gameField = field;
    const FieldShape* shape = field->getShape();
    _size = shape != nullptr ? shape->getSize() : IntegerSize();
    _step = field->getCellsStep();
    // One slot per square, row after row, as indexOf counts them. The width is widened first so
    // that the product is not formed in 32 bits.
    _cells.assign(static_cast<std::size_t>(_size.width) * _size.height, nullptr);

    const engine::Size content(_step.x * static_cast<float>(_size.width),
                               _step.y * static_cast<float>(_size.height));
    setContentSize(content);
    // Needs _gameField and _step, so both are set above. Used as the anchor, this point makes the
    // grid's own position mean the place of square (0, 0): with 8 columns of 60 points in the
    // centre mode, the anchor's x is 30 / 480 = 0.0625.
    const engine::Vec2 min = getMinCellPosition();
    // A board without extent (refused content) has no square to anchor on: keep (0, 0).
    setAnchorPoint(engine::Vec2(content.width > 0.0f ? min.x / content.width : 0.0f,
                                content.height > 0.0f ? min.y / content.height : 0.0f));

    _touchListener = engine::EventListenerTouchOneByOne::create();
    // A touch claimed by handleTouchBegan goes no further to the listeners behind the board.
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return handleTouchBegan(touch->getLocation());
    };
    _touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        handleTouchEnded(touch->getLocation());
    };
    _touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
        handleTouchEnded(touch->getLocation());
    };
    return true;
}

GameField* CellsGrid::getGameField() const {
    return _gameField.get();
}

IntegerSize CellsGrid::getSize() const {
    return _size;
}

CellAlignmentMode CellsGrid::alignmentMode() const {
    const FieldBackground* background = _gameField->getBackground();
    return background != nullptr ? background->getCellAlignmentMode() : CellAlignmentMode::CENTER;
}

// In the bottom mode a cell's position lies on the lower edge of its square instead of in its
// middle. showRemoveCellPath and handleTouchEnded make up for that half step, so they must change
// together with this method.
engine::Vec2 CellsGrid::getMinCellPosition() const {
    if (alignmentMode() == CellAlignmentMode::BOTTOM) {
        return engine::Vec2(_step.x / 2.0f, 0.0f);
    }
    return engine::Vec2(_step.x / 2.0f, _step.y / 2.0f);
}

// Rounds to whole points. With a step of 60 in the centre mode, square (2, 1) lies at (150, 90);
// with a step of 60.5, x = 1 gives 90.75 and so 91.
engine::Vec2 CellsGrid::getPositionOfCell(const IntegerPoint& square) const {
    const engine::Vec2 min = getMinCellPosition();
    return engine::Vec2(std::round(_step.x * static_cast<float>(square.x) + min.x),
                        std::round(_step.y * static_cast<float>(square.y) + min.y));
}

// The key depends on the order of the squares: (2,3) with (5,3) gives "removePair_2,3-5,3", and
// the swapped pair gives another key. Four 32-bit numbers with their signs fit in the buffer.
std::string CellsGrid::removePairTimerKey(const IntegerPoint& p, const IntegerPoint& q) {
    char key[96];
    std::snprintf(key, sizeof key, "removePair_%d,%d-%d,%d", p.x, p.y, q.x, q.y);
    return key;
}

bool CellsGrid::contains(const IntegerPoint& square) const {
    return square.x >= 0 && square.y >= 0 && static_cast<uint32_t>(square.x) < _size.width &&
           static_cast<uint32_t>(square.y) < _size.height;
}

// The square has to be on the board, so callers check it with contains first. On a board 8 wide,
// (3, 2) has index 2 * 8 + 3 = 19.
std::size_t CellsGrid::indexOf(const IntegerPoint& square) const {
    return static_cast<std::size_t>(square.y) * _size.width + static_cast<std::size_t>(square.x);
}

// --- Squares ---------------------------------------------------------------------------------

Cell* CellsGrid::getCell(const IntegerPoint& square) const {
    return contains(square) ? _cells[indexOf(square)].get() : nullptr;
}

void CellsGrid::setCellType(const IntegerPoint& square, int32_t skinCellType) {
    if (!contains(square)) {
        engine::log("CellsGrid: square %s lies off the board", square.toString().c_str());
        return;
    }
    // A reference into the table, so the assignments below change the slot itself. The old cell
    // leaves without animation before the new one is made; a negative type, or a node that cannot
    // be created, leaves the square empty.
    engine::RefPtr<Cell>& slot = _cells[indexOf(square)];
    if (slot) {
        slot->remove(false);
        slot = nullptr;
    }
    if (skinCellType < 0) {
        return;
    }
    Cell* cell = _gameField->createCellNode(skinCellType);
    if (cell == nullptr) {
        return;
    }
    cell->setPosition(getPositionOfCell(square));
    // The new cell takes the board's present opacity, so one added while the cells are hidden does
    // not show up.
    cell->setOpacity(targetOpacity());
    addChild(cell, kCellZOrder);
    slot = cell;
}

void CellsGrid::setCellSelected(const IntegerPoint& square, bool selected, bool animated) {
    if (Cell* cell = getCell(square)) {
        cell->setSelected(selected, animated);
    }
}

void CellsGrid::removeCell(const IntegerPoint& square, bool animated) {
    if (!contains(square)) {
        return;
    }
    // This reference keeps the cell alive after its slot is cleared. The square counts as empty at
    // once, even while the eating animation still plays.
    engine::RefPtr<Cell> cell = _cells[indexOf(square)];
    _cells[indexOf(square)] = nullptr;
    if (cell) {
        cell->remove(animated);
    }
}

void CellsGrid::removePair(const IntegerPoint& p, const IntegerPoint& q, const RemoveCellPath& path,
                           bool animated) {
    // Without animation no connection line is shown and no timer is started.
    if (!animated) {
        removeCell(p, false);
        removeCell(q, false);
        return;
    }
    const engine::RefPtr<Cell> first = getCell(p);
    const engine::RefPtr<Cell> second = getCell(q);
    for (Cell* cell : {first.get(), second.get()}) {
        if (cell != nullptr) {
            // Both cells stay on the board until the timer fires, and this keeps taps from
            // reaching the callback in the meantime.
            cell->setTouchable(false);
            cell->setSelected(true, true);
        }
    }
    const engine::RefPtr<Path> line = showRemoveCellPath(path, true);
    // The removal goes ahead without a line when none could be made. A line that exists is
    // remembered in _paths so that clean can dismiss it.
    if (line) {
        _paths.pushBack(line.get());
    }
    const std::string key = removePairTimerKey(p, q);
    // The squares keep their cells until they are eaten, so that `clean` still finds them. A
    // second removal under the same key replaces the first, as its timer does.
    std::erase_if(_pendingRemovals,
                  [&key](const PendingRemoval& pending) { return pending.key == key; });
    _pendingRemovals.push_back(PendingRemoval{key, p, q, first, second, line});
    // The lambda captures only the key, not the pending entry, so it finds nothing to do if the
    // entry has gone by the time it runs.
    scheduleOnce([this, key](float) { finishPairRemoval(key, true); }, kRemovePairDelay, key);
    // A repeated removal of the same pair keeps a single entry for its key.
    if (std::find(_removePairTimerKeys.begin(), _removePairTimerKeys.end(), key) ==
        _removePairTimerKeys.end()) {
        _removePairTimerKeys.push_back(key);
    }
}

// `key` is taken by value: it may name the pending removal that is erased below.
void CellsGrid::finishPairRemoval(std::string key, bool animated) {
    const auto found =
        std::find_if(_pendingRemovals.begin(), _pendingRemovals.end(),
                     [&key](const PendingRemoval& pending) { return pending.key == key; });
    // The entry has already been handled or dropped, so a second call for the same key does
    // nothing.
    if (found == _pendingRemovals.end()) {
        return;
    }
    // Copied before the erase, which destroys the entry; the copy's counted references keep both
    // cells and the line alive to the end of the method.
    const PendingRemoval removal = *found;
    _pendingRemovals.erase(found);
    const std::pair<IntegerPoint, Cell*> eaten[] = {{removal.first, removal.firstCell.get()},
                                                    {removal.second, removal.secondCell.get()}};
    for (const auto& [square, cell] : eaten) {
        if (cell == nullptr) {
            continue;
        }
        // The slot is cleared only if it still holds this cell, since setCellType may have put
        // another one there.
        if (getCell(square) == cell) {
            _cells[indexOf(square)] = nullptr;
        }
        // A cell replaced in the meantime was already taken off.
        if (cell->getParent() == this) {
            cell->remove(animated);
        }
    }
    if (Path* line = removal.line.get()) {
        // With animation the line moves from _paths to the fading lines through
        // dismissRemoveCellPath. Without it, as when called from cleanup, no fade could run, so
        // the line goes at once.
        if (animated) {
            dismissRemoveCellPath(line, true);
        } else {
            line->removeFromParent(true);
        }
        _paths.eraseObject(line);
    }
    std::erase(_removePairTimerKeys, key);
}

Path* CellsGrid::showRemoveCellPath(const RemoveCellPath& path, bool animated) {
    Path* line = Path::create(path, _gameField.get());
    if (line == nullptr) {
        return nullptr;
    }
    // The line is placed at the first point of the path. In the bottom mode that is the lower edge
    // of the square, so the line is lifted by half a cell picture to run through the candies.
    engine::Vec2 position = getPositionOfCell(path.getFirstPoint());
    if (alignmentMode() == CellAlignmentMode::BOTTOM) {
        if (const CellsSet* set = _gameField->getCellsSet()) {
            position.y += set->getCellSize().height / 2.0f;
        }
    }
    line->setPosition(position);
    addChild(line, kPathZOrder);
    if (animated) {
        line->animatePresentation();
    }
    return line;
}

void CellsGrid::dismissRemoveCellPath(Path* line, bool animated) {
    if (line == nullptr) {
        return;
    }
    line->remove(animated);
    // Kept so that `cleanup` can take off a line whose fade it stopped.
    engine::Vector<Path*> fading;
    // The list is rebuilt on each call: lines that have finished fading and left the grid drop
    // out, and the line in hand is left out here so that it is not listed twice.
    for (Path* shown : _fadingPaths) {
        if (shown->getParent() == this && shown != line) {
            fading.pushBack(shown);
        }
    }
    // A line that was removed at once no longer has this parent and needs no later care.
    if (line->getParent() == this) {
        fading.pushBack(line);
    }
    _fadingPaths = fading;
}

// --- Shuffle flight --------------------------------------------------------------------------

void CellsGrid::animateCellsShake(const Game::ShakeResult& moves) {
    // Landing the earlier flight first puts its candies back into the table, where the new moves
    // look for them. It also restores the interactive state, which would otherwise be saved below
    // as false.
    if (isShaking()) {
        finishShake();
    }
    _shakeContainers.clear();
    const engine::Size& content = getContentSize();
    const float r = std::max(content.width, content.height) / 2.0f;
    for (const auto& [from, to] : moves) {
        if (!contains(from) || !contains(to)) {
            engine::log("CellsGrid: ignoring a move from %s to %s off the board",
                        from.toString().c_str(), to.toString().c_str());
            continue;
        }
        engine::RefPtr<Cell>& slot = _cells[indexOf(from)];
        if (!slot) {
            continue;
        }
        const float direction = (lrand48() % 2) != 0 ? 1.0f : -1.0f;
        const float u1 = unitDraw();
        const float u2 = unitDraw();
        const float u3 = unitDraw();
        CellShakeContainer* container = CellShakeContainer::create();
        container->setCellNode(slot.get());
        container->setOldPosition(from);
        container->setNewPosition(to);
        // The radius lies between 50 and half the board's longer side. On a 480 by 600 board, r is
        // 300, and a draw of 0.4 gives 50 + 250 * 0.4 = 150.
        container->setRadius(50.0f + (r - 50.0f) * u1);
        container->setAngle(u2 * 360.0f);
        // Between a quarter and a half turn per second, in radians, clockwise or the other way by
        // the drawn sign.
        container->setSpeed(
            direction * (std::numbers::pi_v<float> / 2.0f + u3 * std::numbers::pi_v<float> / 2.0f));
        _shakeContainers.pushBack(container);
        // Every moving cell leaves the table before any lands, so two cells that trade squares
        // cannot overwrite each other. A second move from the same square finds the slot empty and
        // is skipped.
        slot = nullptr;
    }
    if (_shakeContainers.empty()) {
        // Nothing flies (a clean board): the grid stays as interactive as it was.
        return;
    }
    _shakeTime = 0.0;
    // Saved before taps are turned off, for finishShake to put back.
    _interactiveBeforeShake = _isInteractive;
    setIsInteractive(false);
    // The flight runs in the per-frame update; a board at rest has none, so it costs no frames.
    scheduleUpdate();
}

bool CellsGrid::isShaking() const {
    return !_shakeContainers.empty();
}

void CellsGrid::update(float dt) {
    if (_shakeContainers.empty()) {
        return;
    }
    _shakeTime += dt;
    // Landing is the default, so a long frame that jumps past the last limit still ends the flight
    // properly.
    int phase = 3;
    float progress = 1.0f;
    if (_shakeTime < static_cast<double>(kShakeOutEnd)) {
        phase = 0;
        // At 0.45 seconds the progress is 0.5. The numbers here and in the last phase have to
        // agree with the limits being tested, or the candies would jump when the phase changes.
        progress = static_cast<float>(_shakeTime / 0.9);
    } else if (_shakeTime < static_cast<double>(kShakeOrbitEnd)) {
        phase = 1;
    } else if (_shakeTime < static_cast<double>(kShakeInEnd)) {
        phase = 2;
        // The way in starts 1.9 seconds after take-off, so at 2.525 seconds the progress is 0.625
        // / 1.25 = 0.5.
        progress = static_cast<float>((_shakeTime - 0.9 - 1.0) / 1.25);
    }
    const engine::Size& content = getContentSize();
    for (CellShakeContainer* container : _shakeContainers) {
        // The angle turns in all phases, so the eased ways out and in are blended with a moving
        // orbit point. Progress 1 of the way out and progress 0 of the way in both lie exactly on
        // the orbit, which keeps the path unbroken.
        container->setAngle(container->getAngle() + container->getSpeed() * dt);
        const engine::Vec2 orbit(
            content.width / 2.0f + container->getRadius() * std::cos(container->getAngle()),
            content.height / 2.0f + container->getRadius() * std::sin(container->getAngle()));
        engine::Vec2 position;
        switch (phase) {
            case 0:
                position =
                    CubicEaseIn(getPositionOfCell(container->getOldPosition()), orbit, progress);
                break;
            case 1:
                position = orbit;
                break;
            case 2:
                position =
                    CubicEaseOut(orbit, getPositionOfCell(container->getNewPosition()), progress);
                break;
            default:
                position = getPositionOfCell(container->getNewPosition());
                break;
        }
        container->getCellNode()->setPosition(position);
    }
    // Done after the loop, because finishShake empties the list the loop walks through.
    if (phase == 3) {
        finishShake();
    }
}

void CellsGrid::finishShake() {
    // Keep the containers alive while their cells move into the table.
    const engine::Vector<CellShakeContainer*> containers = _shakeContainers;
    // Emptied before the cells land, so isShaking is already false from here on.
    _shakeContainers.clear();
    unscheduleUpdate();
    for (CellShakeContainer* container : containers) {
        Cell* cell = container->getCellNode();
        const IntegerPoint& square = container->getNewPosition();
        // A flight cut short still ends with every candy on its square.
        cell->setPosition(getPositionOfCell(square));
        // No check with contains is needed: animateCellsShake let only moves with both squares on
        // the board through.
        engine::RefPtr<Cell>& slot = _cells[indexOf(square)];
        if (slot && slot.get() != cell) {
            engine::log("CellsGrid: square %s was taken during the shuffle; its cell goes",
                        square.toString().c_str());
            // A cell put on the square during the flight gives way to the landing candy, so a slot
            // and the children on the screen stay in step.
            slot->remove(false);
        }
        slot = cell;
    }
    setIsInteractive(_interactiveBeforeShake);
}

// --- Opacity ---------------------------------------------------------------------------------

std::uint8_t CellsGrid::targetOpacity() const {
    // Hiding wins over the opacity but does not overwrite it, so showing the cells again brings
    // back the value last set.
    if (_cellsHidden) {
        return 0;
    }
    return static_cast<std::uint8_t>(std::clamp(_cellsOpacity, 0.0f, 255.0f));
}

void CellsGrid::applyOpacity(Cell* cell, bool animated) const {
    // An earlier fade still running would keep writing its own opacity, so it is stopped by its
    // tag first, for a direct change as well.
    cell->stopActionByTag(kOpacityActionTag);
    if (animated) {
        engine::FadeTo* fade = engine::FadeTo::create(kOpacityFadeDuration, targetOpacity());
        fade->setTag(kOpacityActionTag);
        cell->runAction(fade);
    } else {
        cell->setOpacity(targetOpacity());
    }
}

void CellsGrid::updateCellsOpacity(bool animated) {
    for (const engine::RefPtr<Cell>& cell : _cells) {
        if (cell) {
            applyOpacity(cell.get(), animated);
        }
    }
    // Candies in flight are off the table but still on the screen.
    for (CellShakeContainer* container : _shakeContainers) {
        applyOpacity(container->getCellNode(), animated);
    }
}

void CellsGrid::setCellsHidden(bool hidden, bool animated) {
    // Asking for the present state again returns here and does not restart a fade under way.
    if (hidden == _cellsHidden) {
        return;
    }
    _cellsHidden = hidden;
    updateCellsOpacity(animated);
}

bool CellsGrid::getCellsHidden() const {
    return _cellsHidden;
}

void CellsGrid::setCellsOpacity(float opacity, bool animated) {
    if (opacity == _cellsOpacity) {
        return;
    }
    // A change made while the cells are hidden is stored, but targetOpacity stays 0 until they are
    // shown.
    _cellsOpacity = opacity;
    updateCellsOpacity(animated);
}

float CellsGrid::getCellsOpacity() const {
    return _cellsOpacity;
}

// --- Touches ---------------------------------------------------------------------------------

void CellsGrid::setIsInteractive(bool interactive) {
    // Stored even when the grid is not running; onEnter reads it and registers the listener then.
    _isInteractive = interactive;
    if (!isRunning()) {
        return;
    }
    if (interactive) {
        addTouchListener();
    } else {
        removeTouchListener();
    }
}

bool CellsGrid::getIsInteractive() const {
    return _isInteractive;
}

void CellsGrid::addTouchListener() {
    // The flag makes repeated calls harmless: the listener is registered once and removed once.
    if (!_listenerAdded) {
        dispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
        _listenerAdded = true;
    }
}

void CellsGrid::removeTouchListener() {
    if (_listenerAdded) {
        dispatcher()->removeEventListener(_touchListener.get());
        _listenerAdded = false;
    }
}

void CellsGrid::onEnter() {
    engine::Node::onEnter();
    // Taking the grid off its parent with cleanup drops its update; a flight still under way
    // needs it again here.
    if (isShaking() && !engine::Director::getInstance()->getScheduler()->isUpdateScheduled(this)) {
        scheduleUpdate();
    }
    if (_isInteractive) {
        addTouchListener();
    }
}

void CellsGrid::onExit() {
    // Only the registration is dropped. _isInteractive keeps its value, so the next onEnter
    // restores it.
    removeTouchListener();
    engine::Node::onExit();
}

bool CellsGrid::handleTouchBegan(const engine::Vec2& location) {
    const engine::Vec2 point = convertToNodeSpace(location);
    const engine::Size& content = getContentSize();
    // The edges belong to the board. A touch outside is not claimed and stays free for other
    // listeners.
    if (point.x < 0.0f || point.y < 0.0f || point.x > content.width || point.y > content.height) {
        return false;
    }
    // Kept in the grid's own space, so the distance in handleTouchEnded is measured in board
    // points whatever the scale of the parents.
    _touchStart = point;
    return true;
}

void CellsGrid::handleTouchEnded(const engine::Vec2& location) {
    const engine::Vec2 end = convertToNodeSpace(location);
    // A finger that ends too far from its start was dragging, not tapping.
    if (end.distance(_touchStart) > kMaxTapDistance) {
        return;
    }
    if (_step.x <= 0.0f || _step.y <= 0.0f) {
        return;  // a board without extent has no squares to tap
    }
    const engine::Vec2 origin = getPositionOfCell(IntegerPoint(0, 0));
    const float yOffset = alignmentMode() == CellAlignmentMode::BOTTOM ? _step.y / 2.0f : 0.0f;
    // Measured from the middle of square (0, 0), rounding gives the nearest square. With a step of
    // 60 in the centre mode, x = 59 gives 0.48 and column 0, while x = 61 gives 0.52 and column 1.
    const IntegerPoint square(
        static_cast<int32_t>(std::lround((end.x - origin.x) / _step.x)),
        static_cast<int32_t>(std::lround((end.y - origin.y - yOffset) / _step.y)));
    // A touch on the far edge can round to a square off the board: 480 on 8 columns gives 7.5 and
    // so column 8. getCell answers null for it.
    Cell* cell = getCell(square);
    if (cell == nullptr || !cell->getTouchable() || !tapCallback) {
        return;
    }
    tapCallback(this, cell, square);
}

void CellsGrid::cleanup() {
    // The base class stops the actions and timers first. Everything below then brings what they
    // left half done to its end state without animation.
    engine::Node::cleanup();
    // Each call erases an entry from the list, so the loop ends; the cells are eaten here because
    // their timers will no longer fire.
    while (!_pendingRemovals.empty()) {
        finishPairRemoval(_pendingRemovals.front().key, false);
    }
    for (Path* line : _fadingPaths) {
        if (line->getParent() == this) {
            line->removeFromParent(true);
        }
    }
    _fadingPaths.clear();
    // A copy, since taking children off changes the grid's own list during the loop.
    const engine::Vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) {
        const auto* cell = dynamic_cast<const Cell*>(child);
        // A cell that is a child but is neither in the table nor in flight was being eaten. Its
        // closing action has been stopped, so it would otherwise stay on the board for good.
        const bool eatenCell = cell != nullptr && !holds(cell);
        if (eatenCell || dynamic_cast<engine::ParticleSystem*>(child) != nullptr) {
            child->removeFromParent(true);
        }
    }
    // Puts a cell whose selection spring or fade was cut off at the scale and opacity it was
    // heading for.
    const auto settle = [this](Cell* cell) {
        cell->setSelected(cell->getSelected(), false);
        applyOpacity(cell, false);
    };
    for (const engine::RefPtr<Cell>& cell : _cells) {
        if (cell) {
            settle(cell.get());
        }
    }
    for (CellShakeContainer* container : _shakeContainers) {
        settle(container->getCellNode());
    }
}

// Looks through the table and the flying cells, since a cell in flight has no slot but still
// belongs to the board.
bool CellsGrid::holds(const Cell* cell) const {
    for (const engine::RefPtr<Cell>& held : _cells) {
        if (held.get() == cell) {
            return true;
        }
    }
    for (CellShakeContainer* container : _shakeContainers) {
        if (container->getCellNode() == cell) {
            return true;
        }
    }
    return false;
}

// --- Cleaning --------------------------------------------------------------------------------

void CellsGrid::clean() {
    // Lands the flying candies first, because the last loop takes off only cells that are in the
    // table.
    if (isShaking()) {
        finishShake();
    }
    for (const std::string& key : _removePairTimerKeys) {
        unschedule(key);
    }
    _removePairTimerKeys.clear();
    // Dropping the entries loses nothing: the cells of waiting removals are still in their slots
    // and their lines are still in _paths, so the loops below take care of both.
    _pendingRemovals.clear();
    for (Path* line : _paths) {
        // The lines fade out while the cells vanish at once. dismissRemoveCellPath leaves _paths
        // alone, so walking through it here works.
        dismissRemoveCellPath(line, true);
    }
    _paths.clear();
    for (engine::RefPtr<Cell>& cell : _cells) {
        if (cell) {
            cell->remove(false);
            cell = nullptr;
        }
    }
}

const engine::Vector<Path*>& CellsGrid::getPaths() const {
    return _paths;
}

const std::vector<std::string>& CellsGrid::getRemovePairTimerKeys() const {
    return _removePairTimerKeys;
}

}  // namespace crumbleton
