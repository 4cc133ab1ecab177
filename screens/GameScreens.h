#pragma once

#include <functional>

namespace crumbleton {

class GameField;
class MenuOwner;

// The game's full screens by the part they play: the main menu, the new-game menu and the
// game screen of a field. Screens leave for one another through here, so that no screen
// names the class of the screen it leads to (the main menu leads to the new-game menu, which
// leads to the game screen, which leads back), and tests put their own screens in.
//
// The factories are installed once at start-up (`registerGameScreens`); a screen whose
// factory is missing or fails is logged and not shown. Main thread only.
class GameScreens {
public:
    // Builds a full-screen menu (autoreleased), or null when it cannot be built.
    using MenuFactory = std::function<MenuOwner*()>;
    // Builds the game screen of `field` wrapped in a menu (autoreleased), or null.
    using GameScreenFactory = std::function<MenuOwner*(GameField* field)>;

    struct Factories {
        MenuFactory mainMenu;
        MenuFactory newGameMenu;
        GameScreenFactory gameScreen;
    };

    // Replaces the factories (tests install fakes; an empty set removes them).
    static void setFactories(Factories factories);
    static const Factories& getFactories();

    // Builds the screen and shows it through the menu controller; false (logged) when it
    // could not be built.
    static bool showMainMenu(bool animated);
    static bool showNewGameMenu(bool animated);
    static bool showGameScreen(GameField* field, bool animated);
};

// Installs the game's own screens as the factories of `GameScreens`.
void registerGameScreens();

}  // namespace crumbleton
