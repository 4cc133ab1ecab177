#pragma once

// The engine may use nothing of the rest of the project and no SDL outside the back end: the
// layer check must report both includes.
#include <SDL.h>

#include "game/Game.h"
