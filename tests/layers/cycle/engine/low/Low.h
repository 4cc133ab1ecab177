#pragma once

// Uses a folder that uses this one back: the layer check must report the cycle.
#include "engine/high/High.h"
