#pragma once

#include "board/engine/grid/Coord.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <string>

namespace BoardEngine {

// What the recorder needs of the board's boosters, which are built above the board core.
class IRecordableBoosters {
public:
    virtual ~IRecordableBoosters() = default;
    // Raised with the booster's id and its target cell when a booster run starts.
    virtual Engine::Signal<std::string, Coord>& OnBoosterUsed() = 0;
    // Ends when the booster of that id has ended, at once for an unknown id.
    virtual Fibers::Routine CheckAndRunBooster(std::string boosterId, Coord target) = 0;
};

} // namespace BoardEngine
