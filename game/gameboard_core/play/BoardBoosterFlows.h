#pragma once

// The board-side booster services the board screen works with (the game core's booster package
// implements them).

#include "core/fibers/Routine.h"
#include "game/gameboard_core/boosters/BoardBoosterInterfaces.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BrisevaleGameboardGameCore {} // namespace BrisevaleGameboardGameCore
