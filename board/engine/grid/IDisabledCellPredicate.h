/*
 * Asks of a board system whether a place is disabled or on the active stage, by cell or by bare
 * coordinate, the latter because a hole has no cell.
 */
#pragma once

#include "board/engine/grid/Coord.h"

namespace BoardEngine {

class ICell;

// Must answer for holes too (IsLocationDisabled).
class IDisabledCellPredicate {
public:
    virtual ~IDisabledCellPredicate() = default;
    virtual bool IsCellDisabled(const ICell* cell) const = 0;
    virtual bool IsLocationDisabled(Coord coord) const = 0;
};

class IActiveStagePredicate {
public:
    virtual ~IActiveStagePredicate() = default;
    virtual bool IsCellOnActiveStage(const ICell* cell) const = 0;
    virtual bool IsLocationOnActiveStage(Coord coord) const = 0;
};

} // namespace BoardEngine
