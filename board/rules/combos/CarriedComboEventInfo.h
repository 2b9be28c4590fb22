#pragma once

#include "board/engine/grid/Coord.h"

#include <memory>

namespace BoardEngine {

class IComboLogic;
class PropellerCarryPayload;

// What the views hear when a carried payload goes off.
struct CarriedComboEventInfo {
    std::shared_ptr<const PropellerCarryPayload> Payload;
    // Null for a single bomb or rocket.
    std::shared_ptr<IComboLogic> InnerLogic;
    Coord Destination;
};

} // namespace BoardEngine
