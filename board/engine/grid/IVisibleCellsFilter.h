#pragma once

#include "board/engine/grid/Coord.h"

namespace BoardEngine {

// A board system that hides cells from the board's views (none of the game's systems does yet).
class IVisibleCellsFilter {
public:
    virtual ~IVisibleCellsFilter() = default;
    virtual bool IsCellVisible(Coord cell) const = 0;
};

} // namespace BoardEngine
