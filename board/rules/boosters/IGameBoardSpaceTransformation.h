#pragma once

#include "board/engine/grid/Coord.h"
#include "platform/engine/math/Vector2.h"

namespace BoardEngine {

// Conversions between screen pixels, world space, board space (one unit per cell) and cells, as
// the board's views define them.
class IGameBoardSpaceTransformation {
public:
    virtual ~IGameBoardSpaceTransformation() = default;
    // The nearest cell.
    virtual Coord ScreenPosToCoord(Engine::Vector2 screenPosition) const = 0;
    virtual Engine::Vector2 ScreenPosToBoardPos(Engine::Vector2 screenPosition) const = 0;
    virtual Engine::Vector2 BoardPosToScreenPos(Engine::Vector2 boardPosition) const = 0;
    virtual Engine::Vector2 WorldPosToBoardPos(Engine::Vector2 worldPosition) const = 0;
    virtual Engine::Vector2 BoardPosToWorldPos(Engine::Vector2 boardPosition) const = 0;
};

} // namespace BoardEngine
