#include "screens/GameScreens.h"

namespace crumbleton {

// The screens are added here as they are built; until then their factories stay empty and
// asking for them is logged.
void registerGameScreens() {
    GameScreens::setFactories({});
}

}  // namespace crumbleton
