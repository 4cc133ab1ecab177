#pragma once

// The game screen on a small board the test lays out, with the generated pictures, the test
// layouts, a fake rewarded-video network and fake full screens to leave for.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PopupScreenshotSupport.h"
#include "ServiceFakes.h"
#include "board/BoardPiecesTestSupport.h"
#include "board/CellsGridTestSupport.h"
#include "content/CellAlignmentMode.h"
#include "content/DataProvider.h"
#include "content/TableOfRecords.h"
#include "engine/events/EventDispatcher.h"
#include "framework/ads/AdProvider.h"
#include "framework/ads/AdsManager.h"
#include "framework/ui/BackButtonManager.h"
#include "game/Game.h"
#include "screens/GameLayer.h"
#include "screens/GameScreens.h"
#include "screens/MenuController.h"

namespace screenstest {

// The rewarded-video network: it records what it is asked and reports what the test says, as
// a network does, through the provider's state list.
class FakeVideoProvider : public framework::AdProvider {
public:
    static FakeVideoProvider* create() {
        auto* provider = new FakeVideoProvider();
        provider->autorelease();
        return provider;
    }

    bool preloadAd(int adType, const std::string& identifier, bool autoshow,
                   framework::AdsPosition /*position*/, const engine::Size& /*size*/,
                   const engine::Vec4& /*margins*/) override {
        preloads.emplace_back(identifier, autoshow);
        recordPreload(identifier, adType, autoshow);
        return answers;
    }
    bool presentAd(int /*adType*/, const std::string& identifier) override {
        presents.push_back(identifier);
        setAdLoaded(identifier, false);
        return answers;
    }
    bool dismissAd(int /*adType*/, const std::string& /*identifier*/) override { return true; }

    // Reports `result` about the rewarded video; "loaded" marks it loaded first (and presents
    // it when it was preloaded to show at once, as a provider does).
    void report(framework::AdResult result) {
        const std::string identifier = crumbleton::GameLayer::kRewardedVideoIdentifier;
        if (result == framework::kAdResultLoaded) {
            setAdLoaded(identifier, true);
            checkAutoshow(result, identifier);
        }
        notifyStateChange(result, identifier);
    }

    // Forgets the loaded video (it expired).
    void forget() { setAdLoaded(crumbleton::GameLayer::kRewardedVideoIdentifier, false); }

    std::vector<std::pair<std::string, bool>> preloads;  ///< (identifier, autoshow)
    std::vector<std::string> presents;
    bool answers = true;

private:
    FakeVideoProvider()
        : AdProvider(crumbleton::GameLayer::kRewardedVideoProvider,
                     {framework::kAdProviderAdTypeRewardedVideo},
                     {crumbleton::GameLayer::kRewardedVideoIdentifier}) {}
};

// The empty square.
inline constexpr int32_t e = crumbleton::GameCell::EMPTY;

// A game screen on a 4 × 3 board of three candy types, shown on the running scene (whose
// transition is over, so the round runs), with the fake network added to the ads manager and
// fake menus to quit to.
class GameLayerTest : public PopupTest {
protected:
    static constexpr uint32_t kWidth = 4;
    static constexpr uint32_t kHeight = 3;
    static constexpr uint32_t kTypes = 3;

    void SetUp() override {
        PopupTest::SetUp();
        useServiceFakes();
        srand48(11);
        crumbleton::DataProvider::destroyInstance();
        crumbleton::TableOfRecords::destroyInstance();
        video = FakeVideoProvider::create();
        framework::AdsManager::getInstance()->addProvider(video.get());
        crumbleton::GameScreens::setFactories({
            [] { return ProbeMenu::create("main", nullptr); },
            [this] {
                ++newGameMenusShown;
                return ProbeMenu::create("new game", nullptr);
            },
            {},
        });
        skin = boardtest::fixtureSkin();
        ASSERT_TRUE(skin);
        const uint32_t shape =
            skin->addShape("board", boardtest::rectangleLayout(kWidth, kHeight), kTypes);
        field = boardtest::field(skin.get(), 0, 0, shape);
    }
    void TearDown() override {
        if (screen) {
            screen->removeFromParent(true);
        }
        screen = nullptr;
        crumbleton::GameScreens::setFactories({});
        crumbleton::MenuController::destroyInstance();
        framework::AdsManager::getInstance()->removeProviderWithName(
            crumbleton::GameLayer::kRewardedVideoProvider);
        video = nullptr;
        field = nullptr;
        skin = nullptr;
        game()->pause();
        crumbleton::TableOfRecords::destroyInstance();
        PopupTest::TearDown();
        crumbleton::DataProvider::destroyInstance();
    }

    static crumbleton::Game* game() { return crumbleton::Game::getInstance(); }

    // Builds the screen, puts it on the running scene and lays out `types` (row by row, as
    // Game::setBoard takes them).
    void showScreen(const std::vector<int32_t>& types) {
        screen = crumbleton::GameLayer::create(field.get());
        ASSERT_TRUE(screen);
        scene->addChild(screen.get());
        deal(types);
    }
    void deal(const std::vector<int32_t>& types) {
        ASSERT_TRUE(game()->setBoard({kWidth, kHeight}, kTypes, types));
        screen->mapGameCellsDataToGrid();
    }
    // Where a tap on the square's candy lands on the screen.
    engine::Vec2 centreOfSquare(const crumbleton::IntegerPoint& square) const {
        crumbleton::CellsGrid* grid = screen->getCellsGrid();
        // Candies standing on the squares' middle lines are drawn half a step above them.
        engine::Vec2 point = grid->getPositionOfCell(square);
        if (field->getBackground()->getCellAlignmentMode() ==
            crumbleton::CellAlignmentMode::BOTTOM) {
            point.y += field->getCellsStep().y / 2.0f;
        }
        return grid->convertToWorldSpace(point);
    }
    void tap(const crumbleton::IntegerPoint& square) { tapAt(1, centreOfSquare(square)); }
    static void press(engine::KeyCode key) {
        director()->getEventDispatcher()->dispatchKeyPressed(key);
        director()->getEventDispatcher()->dispatchKeyReleased(key);
    }
    static void dispatch(const char* event) {
        director()->getEventDispatcher()->dispatchCustomEvent(event);
    }
    // Whether every candy of the rules has a visible cell of its picture on its square and no
    // empty square has one.
    ::testing::AssertionResult viewMatchesRules() const {
        crumbleton::CellsGrid* grid = screen->getCellsGrid();
        for (uint32_t x = 0; x < kWidth; ++x) {
            for (uint32_t y = 0; y < kHeight; ++y) {
                const crumbleton::IntegerPoint square(static_cast<int32_t>(x),
                                                      static_cast<int32_t>(y));
                const int32_t type = game()->getCellType(square.x, square.y);
                const crumbleton::Cell* cell = grid->getCell(square);
                if (type == e) {
                    if (cell != nullptr) {
                        return ::testing::AssertionFailure()
                               << "a cell on the empty square " << x << "," << y;
                    }
                    continue;
                }
                if (cell == nullptr || !cell->isVisible() || cell->getParent() != grid ||
                    cell->getOpacity() == 0 ||
                    cell->getSkinCellType() != field->gameCellTypeToSkinCellType(type)) {
                    return ::testing::AssertionFailure()
                           << "no visible cell of type " << type << " on " << x << "," << y;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
    // Whether the shown popup is of class `Popup`.
    template <class Popup>
    bool shows() const {
        return dynamic_cast<Popup*>(screen->getShownPopup()) != nullptr;
    }
    // The popups (and other layers) on the scene besides the screen.
    std::size_t layersOverTheScreen() const { return scene->getChildren().size() - 1; }
    std::string topBackKey() const {
        std::string name;
        int priority = -1;
        framework::BackButtonManager::getInstance()->getMaxPriority(name, priority);
        return name;
    }
    int playsOf(const char* sound) const { return audio->playsOf(std::string(sound) + ".wav"); }
    std::size_t screenViewsOf(const std::string& name) const {
        std::size_t count = 0;
        for (const servicestest::RecordedCall& call : analyticsPlugin().callsOf("logEvent")) {
            count += call.string(0) == name ? 1 : 0;
        }
        return count;
    }

    engine::RefPtr<boardtest::FixtureSkin> skin;
    engine::RefPtr<crumbleton::GameField> field;
    engine::RefPtr<crumbleton::GameLayer> screen;
    engine::RefPtr<FakeVideoProvider> video;
    int newGameMenusShown = 0;
    const crumbleton::IntegerPoint none{-1, -1};
};

}  // namespace screenstest
