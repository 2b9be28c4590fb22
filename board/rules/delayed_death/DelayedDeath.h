#pragma once

#include "board/engine/pieces/IBusyState.h"

namespace BoardEngine {

struct DelayedDeath {
    // Held by a piece whose death waits; views shrink it away as the wait runs.
    class BusyState final : public IBusyState {
    public:
        // 0 to 1 over the element's death delay, in board time.
        float Progress = 0.0f;
    };
};

} // namespace BoardEngine
