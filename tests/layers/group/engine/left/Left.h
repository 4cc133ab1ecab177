#pragma once

// Left and right include each other: declared as one group they make one layer, above low and
// below high; otherwise they are a cycle.
#include "engine/low/Low.h"
#include "engine/right/Right.h"
