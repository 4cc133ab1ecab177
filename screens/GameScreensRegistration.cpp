#include "screens/GameScreens.h"

#include <utility>

#include "screens/GameLayer.h"
#include "screens/MainMenuOwner.h"
#include "screens/MenuOwner.h"
#include "screens/StartGameMenuOwner.h"

namespace crumbleton {

// The game's three full screens; the game screen is a plain menu around its layer.
void registerGameScreens() {
    GameScreens::Factories factories;
    factories.mainMenu = [] { return MainMenuOwner::create(MainMenuOwner::kDefaultLayout); };
    factories.newGameMenu = [] {
        return StartGameMenuOwner::create(StartGameMenuOwner::kDefaultLayout);
    };
    factories.gameScreen = [](GameField* field) {
        return MenuOwner::create(GameLayer::create(field));
    };
    GameScreens::setFactories(std::move(factories));
}

}  // namespace crumbleton
