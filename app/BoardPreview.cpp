#include "app/BoardPreview.h"

#include <cmath>
#include <utility>

#include "board/Background.h"
#include "content/DataProvider.h"
#include "content/FieldBackground.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "game/Game.h"

namespace crumbleton {

namespace {

constexpr const char* kSounds[] = {"sounds/pair",   "sounds/mistake", "sounds/win",   "sounds/fail",
                                   "sounds/bite_1", "sounds/bite_2",  "sounds/bite_3"};
constexpr const char* kNextBoardKey = "preview_next_board";
constexpr const char* kMusic = "music/game_wheel.mp3";

}  // namespace

BoardPreview::BoardPreview(std::string assetsDir) : _assetsDir(std::move(assetsDir)) {}

void BoardPreview::useAssetsFolder() const {
    std::string root = _assetsDir;
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({root, root + "images/"});
    files->setSearchResolutionsOrder({"hd"});
}

bool BoardPreview::applicationDidFinishLaunching() {
    useAssetsFolder();
    const auto& skins = DataProvider::getInstance()->getGameSkins();
    if (skins.empty()) {
        engine::log("BoardPreview: no skin could be loaded from \"%s\"", _assetsDir.c_str());
        return false;
    }
    _field = GameField::create();
    _field->setSkin(skins.at(0));
    FieldBackground* background = _field->getBackground();
    if (background == nullptr || _field->getShape() == nullptr ||
        _field->getCellsSet() == nullptr) {
        engine::log("BoardPreview: the first skin has no background, shape or candy set");
        return false;
    }

    _scene = engine::Scene::create();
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
    if (const int32_t rows = background->getRowsCount(); rows != 0) {
        const auto height = static_cast<int32_t>(_field->getShape()->getSize().height);
        position.y +=
            std::round(static_cast<float>(rows - height) * 0.5f) * _field->getCellsStep().y;
    }
    _grid->setPosition(position);
    _grid->tapCallback = [this](CellsGrid*, Cell*, const IntegerPoint& square) {
        tapSquare(square);
    };
    _scene->addChild(_grid.get(), 10);

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const char* sound : kSounds) {
        audio->preloadEffect(std::string(sound) + ".wav");
    }
    audio->playBackgroundMusic(kMusic, true);

    Game::getInstance()->noPairsCallback = [this] { onNoPairs(); };
    dealBoard();
    engine::Director::getInstance()->runWithScene(_scene.get());
    return true;
}

void BoardPreview::applicationDidEnterBackground() {
    Game::getInstance()->pause();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void BoardPreview::applicationWillEnterForeground() {
    Game::getInstance()->resume();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void BoardPreview::dealBoard() {
    Game* game = Game::getInstance();
    _grid->clean();
    _selected = IntegerPoint(-1, -1);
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
    _selected = none;
    const RemoveCellPath path = Game::getInstance()->removeCells(first, square, true);
    if (path.count > 0) {
        _grid->removePair(first, square, path, true);
        playSound("sounds/pair");
    } else {
        _grid->setCellSelected(first, false, true);
        playSound("sounds/mistake");
    }
}

void BoardPreview::onNoPairs() {
    Game* game = Game::getInstance();
    if (game->isGameAreaClean()) {
        playSound("sounds/win");
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            [this](float) { dealBoard(); }, _grid.get(), kNextBoardDelay, kNextBoardKey);
        return;
    }
    playSound("sounds/fail");
    _grid->animateCellsShake(game->shakeCells());
}

void BoardPreview::playSound(const char* name) {
    engine::AudioEngine::getInstance()->playEffect(std::string(name) + ".wav");
}

}  // namespace crumbleton
