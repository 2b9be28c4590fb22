#pragma once

#include "board/engine/grid/Coord.h"
#include "platform/engine/math/Vector2.h"

namespace BoardEngine {

// The board views' mapping from screen pixels to board cells, as booster placement needs it.
class IGameBoardSpaceTransformation {
public:
    virtual ~IGameBoardSpaceTransformation() = default;
    virtual Coord ScreenPosToCoord(Engine::Vector2 screenPosition) const = 0;
};

} // namespace BoardEngine
