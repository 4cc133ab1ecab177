#include "app/Autoplay.h"

#include "app/BoardPreview.h"
#include "app/ScriptedInput.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "game/Game.h"

namespace crumbleton {

namespace {

constexpr const char* kPairKey = "autoplay_pair";

}  // namespace

Autoplay* Autoplay::create(BoardPreview* preview) {
    auto* autoplay = new Autoplay(preview);
    autoplay->autorelease();
    return autoplay;
}

Autoplay::Autoplay(BoardPreview* preview) : _preview(preview) {}

Autoplay::~Autoplay() {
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
    CellsGrid* grid = _preview->getGrid();
    Game* game = Game::getInstance();
    if (grid == nullptr || !grid->isRunning() || game->isGameAreaClean() || grid->isShaking() ||
        !grid->getIsInteractive()) {
        return;
    }
    const RemoveCellPath pair = game->findAvailablePair();
    if (pair.count < 2) {
        engine::log("Autoplay: no pair can be joined; asking for a shuffle");
        if (game->noPairsCallback) {
            game->noPairsCallback();
        }
        return;
    }
    const IntegerPoint first = pair.points[0];
    const IntegerPoint second = pair.points[static_cast<std::size_t>(pair.count - 1)];
    if (const IntegerPoint selected = _preview->getSelectedSquare();
        selected != IntegerPoint(-1, -1)) {
        tap(selected);  // a second tap deselects it
    }
    tap(first);
    tap(second);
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

void Autoplay::tap(const IntegerPoint& square) const {
    CellsGrid* grid = _preview->getGrid();
    const engine::Vec2 at = grid->convertToWorldSpace(grid->getPositionOfCell(square));
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(ScriptedInput::kTouchId, at);
    dispatcher->dispatchTouchEnded(ScriptedInput::kTouchId, at);
}

}  // namespace crumbleton
