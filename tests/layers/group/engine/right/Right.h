#pragma once

#include "engine/left/Left.h"
