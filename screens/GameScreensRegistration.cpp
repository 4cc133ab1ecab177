#include "screens/GameScreens.h"

#include <utility>

#include "screens/MainMenuOwner.h"
#include "screens/StartGameMenuOwner.h"

namespace crumbleton {

// The screens are added here as they are built; until then their factories stay empty and
// asking for them is logged.
void registerGameScreens() {
    GameScreens::Factories factories;
    factories.mainMenu = [] { return MainMenuOwner::create(MainMenuOwner::kDefaultLayout); };
    factories.newGameMenu = [] {
        return StartGameMenuOwner::create(StartGameMenuOwner::kDefaultLayout);
    };
    GameScreens::setFactories(std::move(factories));
}

}  // namespace crumbleton
