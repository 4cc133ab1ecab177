/*
 * Plays the board by itself from a repeating timer. Each tick finds the screen, leaves if the
 * board is not ready for taps, asks the rules for a joinable pair and sends two taps through the
 * event dispatcher. It then reads the rules' board again to see whether the taps worked, and
 * counts pairs and boards from that. Nothing is remembered between ticks but the counters, so a
 * skipped tick is simply tried again at the next one.
 */
#include "app/Autoplay.h"

#include <utility>

#include "app/ScriptedInput.h"
#include "board/CellsGrid.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "game/Game.h"
#include "screens/MenuController.h"
#include "screens/PlayableScreen.h"

namespace crumbleton {

namespace {

constexpr const char* kPairKey = "autoplay_pair";

}  // namespace

Autoplay* Autoplay::create(ScreenSource source) {
    auto* autoplay = new Autoplay(std::move(source));
    autoplay->autorelease();
    return autoplay;
}

PlayableScreen* Autoplay::findRunningPlayableScreen() {
    const MenuOwner* menu = MenuController::getInstance()->getCurrentMenu();
    if (menu == nullptr || MenuController::isSwitchInProgress()) {
        return nullptr;
    }
    return dynamic_cast<PlayableScreen*>(menu->getLayer());
}

Autoplay::Autoplay(ScreenSource source) : _source(std::move(source)) {}

Autoplay::~Autoplay() {
    // The timer's function captures a bare this, so it must not outlast the object.
    stop();
}

void Autoplay::start() {
    engine::Director::getInstance()->getScheduler()->schedule([this](float) { playOnePair(); },
                                                              this, kPairInterval, false, kPairKey);
}

void Autoplay::stop() {
    engine::Director::getInstance()->getScheduler()->unschedule(kPairKey, this);
}

void Autoplay::playOnePair() {
    const PlayableScreen* screen = _source ? _source() : nullptr;
    if (screen == nullptr) {
        return;
    }
    const CellsGrid* grid = screen->getCellsGrid();
    Game* game = Game::getInstance();
    if (grid == nullptr || !grid->isRunning() || game->isGameAreaClean() || grid->isShaking() ||
        !grid->getIsInteractive()) {
        return;
    }
    const RemoveCellPath pair = game->findAvailablePair();
    // A pair needs two ends, so fewer than two points means that none was found.
    if (pair.count < 2) {
        engine::log("Autoplay: no pair can be joined; asking for a shuffle");
        if (game->noPairsCallback) {
            game->noPairsCallback();
        }
        return;
    }
    // The squares to join are the two ends of the path: with four points, points[0] and points[3].
    const IntegerPoint first = pair.points[0];
    const IntegerPoint second = pair.points[static_cast<std::size_t>(pair.count - 1)];
    // With a square already selected, the first tap would count as the second half of another
    // pair. The value (-1, -1) stands for no selection.
    if (const IntegerPoint selected = screen->getSelectedCell(); selected != IntegerPoint(-1, -1)) {
        tap(grid, selected);  // a second tap deselects it
    }
    tap(grid, first);
    tap(grid, second);
    // The board decides whether the join happened: a first square that is still filled means it
    // did not, and nothing is counted.
    if (game->getCellType(first.x, first.y) != GameCell::EMPTY) {
        engine::log("Autoplay: the taps on %d,%d and %d,%d did not join them", first.x, first.y,
                    second.x, second.y);
        return;
    }
    ++_pairsJoined;
    if (game->isGameAreaClean()) {
        ++_boardsCleared;
        engine::log("Autoplay: board %d cleared (%d pairs joined in all)", _boardsCleared,
                    _pairsJoined);
    }
}

void Autoplay::tap(const CellsGrid* grid, const IntegerPoint& square) {
    // Touches are dispatched in world coordinates, while the grid gives positions in its own.
    const engine::Vec2 at = grid->convertToWorldSpace(grid->getPositionOfCell(square));
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(ScriptedInput::kTouchId, at);
    dispatcher->dispatchTouchEnded(ScriptedInput::kTouchId, at);
}

}  // namespace crumbleton
