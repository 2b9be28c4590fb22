#pragma once

#include "board/engine/grid/Coord.h"

namespace BoardEngine {

class IGameBoard;

struct PropellerNeighborDamageUtility {
    // One Power hit, in one scope, on each enabled neighbour of `origin` (left, up, right, down);
    // `origin` itself is not hit. The hits resolve in the attack system's next tick.
    static void DealNeighborDamage(IGameBoard& gameBoard, Coord origin);
};

} // namespace BoardEngine
