/*
 * Runs a single playable board in one scene, without the menus. Launch searches the content for a
 * playable field, builds background, grid and cursor from it, and deals. Taps on the grid and
 * choices by the cursor both end in tapSquare, which lets Game decide and then makes the grid show
 * the result. Game reports through its no-pairs callback, which leads either to a win and a new
 * deal or to a shuffle. Pauses by the player and by the platform are tracked apart, so that one
 * does not undo the other.
 */
#include "app/BoardPreview.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/PlatformServices.h"
#include "app/PreviewAds.h"
#include "board/Background.h"
#include "content/CRBSettingsManager.h"
#include "content/DataProvider.h"
#include "content/FieldBackground.h"
#include "content/TableOfRecords.h"
#include "content/TableOfRecordsRow.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "game/Game.h"

namespace crumbleton {

namespace {

// Names without their extension; startSound and playSound both append ".wav".
constexpr const char* kSounds[] = {"sounds/pair",   "sounds/mistake", "sounds/win",   "sounds/fail",
                                   "sounds/bite_1", "sounds/bite_2",  "sounds/bite_3"};
// Both timers are scheduled with the grid as target, so cancelling one takes the same key and the
// grid.
constexpr const char* kNextBoardKey = "preview_next_board";
constexpr const char* kHintKey = "preview_hint";
constexpr const char* kMusic = "music/game_wheel.mp3";

}  // namespace

BoardPreview::BoardPreview(std::string assetsDir) : _assetsDir(std::move(assetsDir)) {}

BoardPreview::~BoardPreview() = default;

void BoardPreview::useAssetsFolder() const {
    std::string root = _assetsDir;
    // The slash is needed because "images/" is appended directly: /a/assets becomes /a/assets/ and
    // /a/assets/images/.
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({root, root + "images/"});
    files->setSearchResolutionsOrder({"hd"});
}

// Settings and services come up before the content is read and the board is built. Returns false
// when there is no skin, no playable combination or no grid.
bool BoardPreview::applicationDidFinishLaunching() {
    useAssetsFolder();
    if (_keepsSettings) {
        // Counts this launch and saves the settings in the writable folder.
        CRBSettingsManager::getInstance();
    }
    if (_services != nullptr) {
        _services->start();
    }
    const auto& skins = DataProvider::getInstance()->getGameSkins();
    if (skins.empty()) {
        engine::log("BoardPreview: no skin could be loaded from \"%s\"", _assetsDir.c_str());
        return false;
    }
    _field = GameField::create();
    if (!choosePlayableField()) {
        engine::log("BoardPreview: no skin offers a playable shape, candy set and background");
        _field = nullptr;
        return false;
    }
    noteLastGameStarted();
    FieldBackground* background = _field->getBackground();

    _scene = engine::Scene::create();
    // The background picture is optional; without it the board is still shown.
    if (Background* picture = _field->createBackgroundNode(false); picture != nullptr) {
        _scene->addChild(picture, 0);
    }
    _grid = CellsGrid::create(_field.get());
    if (_grid == nullptr) {
        return false;
    }
    // The board's first square sits on the background's first square position; on a
    // background drawn for a fixed number of rows the board's rows are centred among them.
    engine::Vec2 position = background->getMinCellPosition();
    // Zero means that the background is not drawn for a fixed number of rows, and the position
    // stays. With 10 rows and a shape 7 high, 3 are spare; half of that, 1.5, rounds to 2, so the
    // board moves by two steps. A shape 10 high on 7 rows gives -3 and moves two steps the other
    // way, as std::round rounds halves away from zero.
    if (const int32_t rows = background->getRowsCount(); rows != 0) {
        // In 64 bits: neither count can make the difference overflow.
        const int64_t spare =
            static_cast<int64_t>(rows) - static_cast<int64_t>(_field->getShape()->getSize().height);
        position.y += std::round(static_cast<float>(spare) * 0.5f) * _field->getCellsStep().y;
    }
    _grid->setPosition(position);
    _grid->tapCallback = [this](CellsGrid*, Cell*, const IntegerPoint& square) {
        tapSquare(square);
    };
    _scene->addChild(_grid.get(), 10);
    _cursor = BoardCursor::create(_grid.get());
    // Without a cursor the board is still playable by taps.
    if (_cursor != nullptr) {
        _cursor->selectCallback = [this](const IntegerPoint& square) { tapSquare(square); };
        _cursor->hintCallback = [this] { showHint(); };
        _cursor->pauseCallback = [this] { togglePause(); };
    }

    // Set before the first deal, so that a report at any point of the round finds its handler.
    Game::getInstance()->noPairsCallback = [this] { onNoPairs(); };
    dealBoard();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(_scene.get());
    // The task at the end of the first drawn frame runs before that picture is presented; the
    // one it queues runs at the start of the next frame, after it.
    const std::weak_ptr<bool> alive = _alive;
    // The weak pointer is checked just before startSound, because the queued task may run after
    // the preview has gone.
    director->runAtEndOfNextDrawnFrame([this, alive](engine::Renderer*) {
        engine::Director::getInstance()->performInMainThread([this, alive] {
            if (!alive.expired()) {
                startSound();
            }
        });
    });
    if (_services != nullptr) {
        // Ads come with the platform services, as the game's screens will ask for them.
        _ads = std::make_unique<PreviewAds>();
        _ads->start();
    }
    return true;
}

// Tries the combinations in place on _field, backgrounds changing fastest, then candy sets, shapes
// and skins. On success _field is left set to the combination found, which the caller goes on to
// use; on failure it holds the last one tried, and the caller drops it.
bool BoardPreview::choosePlayableField() {
    // The first shape that can be played, with the first candy set and background that suit
    // it; every choice passed over is logged by isPlayable.
    for (GameSkin* skin : DataProvider::getInstance()->getGameSkins()) {
        _field->setSkin(skin);
        for (uint32_t shape = 0; shape < skin->getShapes().size(); ++shape) {
            _field->setShapeIndex(shape);
            for (uint32_t set = 0; set < skin->getCellSets().size(); ++set) {
                _field->setCellsSetIndex(set);
                for (uint32_t background = 0; background < skin->getBackgrounds().size();
                     ++background) {
                    _field->setBackgroundIndex(background);
                    if (_field->isPlayable()) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

void BoardPreview::noteLastGameStarted() const {
    if (!_keepsSettings) {
        return;
    }
    // In memory only: the exit hook writes them with the rest of the settings.
    CRBSettingsManager* settings = CRBSettingsManager::getInstance();
    settings->setString(kSettingsPropertyLastCellsSetId, _field->getCellsSet()->getIdentifier());
    settings->setString(kSettingsPropertyLastFieldBackgroundId,
                        _field->getBackground()->getIdentifier());
    settings->setString(kSettingsPropertyLastFieldShapeId, _field->getShape()->getIdentifier());
}

void BoardPreview::applicationWillTerminate() {
    // The ads go before the services they came with are terminated. Saving is last, so it also
    // writes what the earlier steps changed in the settings.
    _ads = nullptr;
    if (_services != nullptr) {
        _services->terminate();
    }
    if (_keepsSettings) {
        CRBSettingsManager::getInstance()->save();
    }
}

void BoardPreview::startSound() const {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const char* sound : kSounds) {
        audio->preloadEffect(std::string(sound) + ".wav");
    }
    // Started even in the background and then paused, since returning to the foreground only
    // resumes music and never starts it.
    audio->playBackgroundMusic(kMusic, true);
    if (_inBackground) {
        // Sent to the background between the first frame and now.
        audio->pauseBackgroundMusic();
    }
}

void BoardPreview::applicationDidEnterBackground() {
    // Remembered for startSound, which may run after this and must then leave the music paused.
    _inBackground = true;
    Game::getInstance()->pause();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    if (_services != nullptr) {
        _services->enterBackground();
    }
}

void BoardPreview::applicationWillEnterForeground() {
    _inBackground = false;
    // A pause chosen by the player outlasts a trip to the background; only the music comes back.
    if (!_pausedByPlayer) {
        Game::getInstance()->resume();
    }
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

// Starts a fresh round: the rules fill their board for the shape, then each square is copied to
// the grid with the game's cell type translated to the skin's.
void BoardPreview::dealBoard() {
    Game* game = Game::getInstance();
    // The hint goes while its line still hangs on the grid, before the grid is cleaned.
    dismissHint();
    _grid->clean();
    // A selection or a player's pause from the old board must not carry over: the squares are new
    // and the clock is started below.
    _selected = IntegerPoint(-1, -1);
    _pausedByPlayer = false;
    game->reset(_field->getShape());
    const IntegerSize size = game->getSize();
    for (uint32_t x = 0; x < size.width; ++x) {
        for (uint32_t y = 0; y < size.height; ++y) {
            const IntegerPoint square(static_cast<int32_t>(x), static_cast<int32_t>(y));
            _grid->setCellType(
                square, _field->gameCellTypeToSkinCellType(game->getCellType(square.x, square.y)));
        }
    }
    game->resume();
}

// The first tap selects a square, a tap on the same square deselects it, and a tap on another
// tries to join the two.
void BoardPreview::tapSquare(const IntegerPoint& square) {
    const IntegerPoint none(-1, -1);
    if (_selected == none) {
        _grid->setCellSelected(square, true, true);
        _selected = square;
        return;
    }
    if (_selected == square) {
        _grid->setCellSelected(square, false, true);
        _selected = none;
        return;
    }
    const IntegerPoint first = _selected;
    // Cleared before the rules are asked, so neither outcome leaves a stale selection behind.
    _selected = none;
    const RemoveCellPath path = Game::getInstance()->removeCells(first, square, true);
    // An empty path means that the rules refused the pair. Then only the first square needs
    // deselecting, as the second was never marked.
    if (path.count > 0) {
        dismissHint();
        _grid->removePair(first, square, path, true);
        playSound("sounds/pair");
    } else {
        _grid->setCellSelected(first, false, true);
        playSound("sounds/mistake");
    }
}

void BoardPreview::showHint() {
    IntegerPoint p;
    IntegerPoint q;
    RemoveCellPath path;
    if (!Game::getInstance()->getHint(p, q, path)) {
        return;
    }
    // Removes the previous line and also its timer, which would otherwise take the new line away
    // too early.
    dismissHint();
    _hintLine = _grid->showRemoveCellPath(path, true);
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [this](float) { dismissHint(); }, _grid.get(), kHintDuration, kHintKey);
}

void BoardPreview::dismissHint() {
    engine::Director::getInstance()->getScheduler()->unschedule(kHintKey, _grid.get());
    if (_hintLine == nullptr) {
        return;
    }
    // The line may already have left the grid; then only the reference is dropped.
    if (_hintLine->getParent() == _grid.get()) {
        _grid->dismissRemoveCellPath(_hintLine.get(), true);
    }
    _hintLine = nullptr;
}

void BoardPreview::togglePause() {
    Game* game = Game::getInstance();
    // Only a pause made here is lifted here. When the clock stands still for another reason, the
    // call does nothing.
    if (_pausedByPlayer) {
        game->resume();
        _pausedByPlayer = false;
    } else if (game->getIsActive()) {
        // A clock stopped by the rules (a finished round) is not the player's to start.
        game->pause();
        _pausedByPlayer = true;
    }
}

void BoardPreview::onNoPairs() {
    Game* game = Game::getInstance();
    // The callback covers two cases: an empty board is a win, and a board with candies left is
    // stuck and gets shuffled.
    if (game->isGameAreaClean()) {
        playSound("sounds/win");
        recordWin();
        // The delay leaves the cleared board on screen for a while before the next deal.
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            [this](float) { dealBoard(); }, _grid.get(), kNextBoardDelay, kNextBoardKey);
        return;
    }
    playSound("sounds/fail");
    // The rules shuffle their board first, and the grid animates the result they return, which
    // keeps the two in step.
    _grid->animateCellsShake(game->shakeCells());
}

void BoardPreview::recordWin() const {
    if (!_keepsSettings) {
        return;
    }
    const Game* game = Game::getInstance();
    // A negative score is recorded as 0, because converting it to unsigned would wrap: -5 would
    // become a number above four billion.
    const int32_t scores = game->getScores();
    TableOfRecords::getInstance()->updateRecordRow(TableOfRecordsRow::create(
        _field->getCellsSet()->getIdentifier(), _field->getShape()->getIdentifier(),
        scores > 0 ? static_cast<unsigned int>(scores) : 0u, static_cast<double>(game->getTime())));
}

void BoardPreview::playSound(const char* name) {
    engine::AudioEngine::getInstance()->playEffect(std::string(name) + ".wav");
}

}  // namespace crumbleton
