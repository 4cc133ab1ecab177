/*
 * Keeps one replaceable set of screen factories and turns each request for a screen into a build
 * followed by a hand-over to MenuController.
 */
#include "screens/GameScreens.h"

#include <utility>

#include "engine/base/Log.h"
#include "screens/MenuController.h"
#include "screens/MenuOwner.h"

namespace crumbleton {

namespace {

// A local static is built on first use, so the set exists however early it is installed.
GameScreens::Factories& factories() {
    static GameScreens::Factories installed;
    return installed;
}

bool show(MenuOwner* menu, const char* what, bool animated) {
    if (menu == nullptr) {
        engine::log("GameScreens: the %s could not be built", what);
        return false;
    }
    MenuController::getInstance()->showMenu(menu, animated);
    return true;
}

}  // namespace

void GameScreens::setFactories(Factories installed) {
    factories() = std::move(installed);
}

const GameScreens::Factories& GameScreens::getFactories() {
    return factories();
}

bool GameScreens::showMainMenu(bool animated) {
    const MenuFactory& make = factories().mainMenu;
    // An empty std::function would throw when called, so a missing factory becomes null and show
    // logs it.
    return show(make ? make() : nullptr, "main menu", animated);
}

bool GameScreens::showNewGameMenu(bool animated) {
    const MenuFactory& make = factories().newGameMenu;
    return show(make ? make() : nullptr, "new-game menu", animated);
}

bool GameScreens::showGameScreen(GameField* field, bool animated) {
    const GameScreenFactory& make = factories().gameScreen;
    // A null field never reaches the factory.
    return show(make && field != nullptr ? make(field) : nullptr, "game screen", animated);
}

}  // namespace crumbleton
