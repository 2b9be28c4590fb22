#pragma once

// The state lives with the board's pieces, where level data can load the states built on it.
#include "board/engine/pieces/PriorityState.h"
