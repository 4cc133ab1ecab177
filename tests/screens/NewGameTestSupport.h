/*
 * Puts a new-game menu on screen and lets a test observe what comes of it. The menu is built
 * through a subclass that counts its live instances, while the fixture installs screen factories
 * whose lambdas note a request and return a probe menu. Two of these lambdas write to members of
 * the fixture, so teardown clears the factories before those members go. The live count is checked
 * last, after the singletons, the kept fields and the base fixture have let go of what they held.
 */
#pragma once

// The new-game menu on the generated skin, shown through the menu controller, with fake main
// menu and game screens that record what they were asked for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "ServiceFakes.h"
#include "board/GameField.h"
#include "content/CRBSettingsManager.h"
#include "content/DataProvider.h"
#include "content/TableOfRecords.h"
#include "framework/ads/AdsManager.h"
#include "screens/GameScreens.h"
#include "screens/MenuController.h"
#include "screens/StartGameMenuOwner.h"

namespace screenstest {

// A new-game menu that counts live instances.
class CountedNewGame : public crumbleton::StartGameMenuOwner {
public:
    static int alive;

    static CountedNewGame* create(const engine::Vector<crumbleton::GameSkin*>& skins) {
        auto* menu = new CountedNewGame(skins);
        // A constructor cannot return a failure, so the layout is loaded in this second step.
        // Until autorelease() nobody else owns the object, hence the delete on failure, which also
        // brings the count down again.
        if (!menu->init(kDefaultLayout)) {
            delete menu;
            return nullptr;
        }
        menu->autorelease();
        return menu;
    }
    ~CountedNewGame() override { --alive; }

private:
    explicit CountedNewGame(const engine::Vector<crumbleton::GameSkin*>& skins)
        : StartGameMenuOwner(skins) {
        ++alive;
    }
};

inline int CountedNewGame::alive = 0;

class NewGameTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        useServiceFakes();
        // Starts from zero, so a leak in an earlier test does not fail this one too.
        CountedNewGame::alive = 0;
        crumbleton::DataProvider::destroyInstance();
        crumbleton::GameScreens::setFactories({
            [this] {
                ++mainMenusShown;
                return ProbeMenu::create("main", &log);
            },
            [this] { return ProbeMenu::create("new game", &log); },
            [this](crumbleton::GameField* field) {
                // Holds a reference, so a test can still look at the field after the menu that
                // asked for it has gone.
                fieldsStarted.emplace_back(field);
                return ProbeMenu::create("game", &log);
            },
        });
    }
    void TearDown() override {
        crumbleton::GameScreens::setFactories({});
        crumbleton::MenuController::destroyInstance();
        director()->step(kFrame);
        fieldsStarted.clear();
        crumbleton::TableOfRecords::destroyInstance();
        crumbleton::CRBSettingsManager::destroyInstance();
        crumbleton::DataProvider::destroyInstance();
        PopupTest::TearDown();
        EXPECT_EQ(CountedNewGame::alive, 0) << "a new-game menu leaked";
    }

    // The generated skins.
    static const engine::Vector<crumbleton::GameSkin*>& skins() {
        return crumbleton::DataProvider::getInstance()->getGameSkins();
    }

    // A new menu over `withSkins` shown at once through the menu controller.
    CountedNewGame* showMenu(const engine::Vector<crumbleton::GameSkin*>& withSkins) {
        CountedNewGame* menu = CountedNewGame::create(withSkins);
        // ASSERT_NE needs a function returning void, so this only records the failure and the
        // check below keeps null from the controller.
        EXPECT_NE(menu, nullptr);
        if (menu != nullptr) {
            crumbleton::MenuController::getInstance()->showMenu(menu, false);
            director()->step(kFrame);
        }
        return menu;
    }
    CountedNewGame* showMenu() { return showMenu(skins()); }

    std::vector<std::string> log;
    int mainMenusShown = 0;
    std::vector<engine::RefPtr<crumbleton::GameField>> fieldsStarted;
};

}  // namespace screenstest
