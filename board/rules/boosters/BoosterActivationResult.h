#pragma once

#include "board/engine/grid/Coord.h"

#include <cstdint>
#include <limits>

namespace BoardEngine {

// The outcome of one placement attempt.
struct BoosterActivationResult {
    enum class ResultCode : std::int32_t { Success = 0, Cancelled = 1, InvalidLocation = 2 };

    // A target that means "no cell": the booster picks its own cells.
    static Coord NoCell() {
        return Coord(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min());
    }

    Coord activationPoint = NoCell();
    ResultCode resultCode = ResultCode::Cancelled;
};

} // namespace BoardEngine
