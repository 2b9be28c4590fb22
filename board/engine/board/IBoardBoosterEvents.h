#pragma once

#include "platform/engine/core/Signal.h"

namespace BoardEngine {

// What the board core hears of the boosters, which are built above it.
class IBoardBoosterEvents {
public:
    virtual ~IBoardBoosterEvents() = default;
    // Raised when a booster run ends: it closes a turn, as a move does.
    virtual Engine::Signal<>& OnBoosterRunEnded() = 0;
};

} // namespace BoardEngine
