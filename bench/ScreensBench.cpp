// Frames of the game's own screens built from the generated layouts, skin and artwork, drawn
// into a hidden 1024 x 768 offscreen window by the SDL software renderer (0, as the game draws
// without a GPU and headless) and by the accelerated one (1): the main menu at rest, the
// new-game menu while its carousel flies to the next page, the game screen of the full board
// while its candies fly after a shuffle with the pause popup coming up over it, and the win
// popup counting the round's score and time with its confetti and sparkles.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>

#include "OffscreenStage.h"
#include "board/CellsGrid.h"
#include "board/GameField.h"
#include "content/CRBSettingsManager.h"
#include "content/DataProvider.h"
#include "content/TableOfRecords.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "framework/settings/SettingsManager.h"
#include "framework/sound/SoundManager.h"
#include "engine/nodes/Scene.h"
#include "game/Game.h"
#include "screens/GameLayer.h"
#include "screens/MainMenuOwner.h"
#include "screens/MenuController.h"
#include "screens/MenuOwner.h"
#include "screens/PauseMenuOwner.h"
#include "screens/ScrollNode.h"
#include "screens/StartGameMenuOwner.h"
#include "screens/WinMenuOwner.h"

namespace {

using benchsupport::OffscreenStage;

// The offscreen stage with the game's content singletons, which are dropped before the stage
// takes the director down, and the menu shown on it.
class ScreenStage {
public:
    explicit ScreenStage(benchmark::State& state)
        : _stage(state, benchsupport::drawingArgument(state)) {
        // Settings and records go to a folder of their own, a first launch's (no rate popup).
        char folder[] = "/tmp/crumbleton-bench-XXXXXX";
        if (_stage.ready() && mkdtemp(folder) != nullptr) {
            _dataFolder = folder;
            engine::FileUtils::getInstance()->setWritablePath(_dataFolder + "/");
        }
        // The generated sounds, as the game plays them (no device opens without a back end).
        framework::SoundManager::getInstance()->setEffectFilesExtension(".wav");
    }
    ~ScreenStage() {
        crumbleton::MenuController::destroyInstance();
        engine::Director::getInstance()->step(OffscreenStage::kFrame);
        crumbleton::Game::getInstance()->pause();
        crumbleton::TableOfRecords::destroyInstance();
        crumbleton::CRBSettingsManager::destroyInstance();
        framework::SettingsManager::destroyInstance();
        engine::UserDefault::destroyInstance();
        if (!_dataFolder.empty()) {
            engine::FileUtils::getInstance()->setWritablePath("");
            std::error_code ignored;
            std::filesystem::remove_all(_dataFolder, ignored);
        }
    }
    ScreenStage(const ScreenStage&) = delete;
    ScreenStage& operator=(const ScreenStage&) = delete;

    bool ready() const { return _stage.ready(); }
    OffscreenStage& stage() { return _stage; }

    // Shows `menu` at once and lets its entrance play out for `settle` seconds; false (the
    // benchmark skipped) when it could not be built.
    bool show(benchmark::State& state, crumbleton::MenuOwner* menu, float settle) {
        if (menu == nullptr) {
            state.SkipWithError("the screen could not be built");
            return false;
        }
        crumbleton::MenuController::getInstance()->showMenu(menu, false);
        const int frames = static_cast<int>(settle / OffscreenStage::kFrame);
        for (int frame = 0; frame < frames; ++frame) {
            _stage.frame();
        }
        return true;
    }

private:
    OffscreenStage _stage;
    std::string _dataFolder;
};

// The index of the shape called `id` in the skin, or the list's length.
uint32_t shapeNamed(const crumbleton::GameSkin* skin, const std::string& id) {
    uint32_t index = 0;
    while (index < skin->getShapes().size() && skin->getShapes().at(index)->getIdentifier() != id) {
        ++index;
    }
    return index;
}

// The game screen of the generated skin's full board, or null (the benchmark skipped).
crumbleton::GameLayer* fullBoardScreen(benchmark::State& state) {
    const auto& skins = crumbleton::DataProvider::getInstance()->getGameSkins();
    crumbleton::GameSkin* skin = skins.empty() ? nullptr : skins.at(0);
    const uint32_t full = skin != nullptr ? shapeNamed(skin, "full") : 0;
    if (skin == nullptr || full == skin->getShapes().size()) {
        state.SkipWithError("the generated skin or its full shape is missing");
        return nullptr;
    }
    srand48(5);
    crumbleton::GameField* field = crumbleton::GameField::create();
    field->setSkin(skin);
    field->setShapeIndex(full);
    return crumbleton::GameLayer::create(field);
}

// One drawn frame of the main menu with nothing moving (its entrance over).
void BM_MainMenuFrame(benchmark::State& state) {
    ScreenStage screen(state);
    if (!screen.ready() ||
        !screen.show(state, crumbleton::MainMenuOwner::create(), 2.0f)) {
        return;
    }
    for (auto _ : state) {
        screen.stage().drawnFrame();
    }
    state.SetLabel(benchsupport::drawingName(state));
}
BENCHMARK(BM_MainMenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the new-game menu while a swipe flings its carousel to the neighbouring page;
// the next swipe (untimed) starts when the page has come to rest, in alternate directions.
void BM_NewGameCarouselFlingFrame(benchmark::State& state) {
    ScreenStage screen(state);
    crumbleton::StartGameMenuOwner* menu =
        screen.ready() ? crumbleton::StartGameMenuOwner::create() : nullptr;
    if (!screen.ready() || !screen.show(state, menu, 1.0f)) {
        return;
    }
    crumbleton::ScrollNode* carousel = menu->getScrollNode();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const engine::Rect box = carousel->getBoundingBox();
    const engine::Vec2 centre =
        carousel->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    float direction = -1.0f;  // a finger moving left: the next page
    int flings = 0;
    for (auto _ : state) {
        if (!carousel->isScrollingAnimated()) {
            state.PauseTiming();
            engine::Vec2 at = centre - engine::Vec2(direction * 60.0f, 0.0f);
            dispatcher->dispatchTouchBegan(1, at);
            for (int move = 0; move < 3; ++move) {
                screen.stage().frame();
                at += engine::Vec2(direction * 40.0f, 0.0f);
                dispatcher->dispatchTouchMoved(1, at);
            }
            dispatcher->dispatchTouchEnded(1, at);
            direction = -direction;
            ++flings;
            state.ResumeTiming();
        }
        screen.stage().frame();
    }
    state.counters["flings"] = flings;
    state.SetLabel(benchsupport::drawingName(state));
}
BENCHMARK(BM_NewGameCarouselFlingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the game screen (the full board) while its candies fly after a shuffle and the
// pause popup comes up over it; popup and shuffle start again (untimed) when the popup is up.
void BM_GameScreenShufflePauseFrame(benchmark::State& state) {
    ScreenStage screen(state);
    crumbleton::GameLayer* layer = screen.ready() ? fullBoardScreen(state) : nullptr;
    if (layer == nullptr ||
        !screen.show(state, crumbleton::MenuOwner::create(layer), 1.0f)) {
        return;
    }
    crumbleton::Game* game = crumbleton::Game::getInstance();
    float appearing = crumbleton::PopupMenuOwner::kAppearanceDuration;
    for (auto _ : state) {
        if (appearing >= crumbleton::PopupMenuOwner::kAppearanceDuration) {
            state.PauseTiming();
            if (crumbleton::PopupMenuOwner* popup = layer->getShownPopup()) {
                popup->dismiss(false);
                screen.stage().frame();
            }
            layer->getCellsGrid()->animateCellsShake(game->shakeCells());
            layer->actionMenu(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
            appearing = 0.0f;
            state.ResumeTiming();
        }
        screen.stage().frame();
        appearing += OffscreenStage::kFrame;
    }
    state.SetLabel(benchsupport::drawingName(state));
}
BENCHMARK(BM_GameScreenShufflePauseFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the win popup over the cleared round's screen while it counts the score and the
// time, both records set (so the confetti and the sparkles fly); a new popup comes up
// (untimed) when the counting is over.
void BM_WinPopupCountingFrame(benchmark::State& state) {
    ScreenStage screen(state);
    crumbleton::GameLayer* layer = screen.ready() ? fullBoardScreen(state) : nullptr;
    if (layer == nullptr ||
        !screen.show(state, crumbleton::MenuOwner::create(layer), 1.0f)) {
        return;
    }
    engine::RefPtr<crumbleton::WinMenuOwner> popup;
    for (auto _ : state) {
        if (!popup || popup->areCountersFinished()) {
            state.PauseTiming();
            if (popup) {
                popup->dismiss(false);
            }
            popup = crumbleton::WinMenuOwner::create(12840, 201.0f, true, true);
            if (!popup) {
                state.SkipWithError("the win popup could not be built");
                break;
            }
            popup->present(engine::Director::getInstance()->getRunningScene(), true);
            state.ResumeTiming();
        }
        screen.stage().frame();
    }
    if (popup) {
        popup->dismiss(false);
    }
    state.SetLabel(benchsupport::drawingName(state));
}
BENCHMARK(BM_WinPopupCountingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
