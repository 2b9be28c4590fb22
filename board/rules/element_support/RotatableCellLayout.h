#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "board/engine/pieces/PieceComponent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Sollery::BoardEngine {

using ::BoardEngine::Coord;

// A piece's rectangular footprint turned to the direction it faces; the primary cell is the
// footprint's lowest-x, lowest-y corner. Level data stores it as "RotatableCellLayoutState".
class RotatableCellLayoutState final : public ::BoardEngine::MultiCellStateBase {
public:
    enum class Rotation : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
    static constexpr std::int32_t MaxSide = 20;

    // The footprint facing Up or Down: X the width, Y the height.
    Coord Size{1, 1};
    // Set from the level data and fixed for the piece's life.
    Rotation CurrentRotation = Rotation::Up;

    std::int32_t CoordCount() const override { return Size.x * Size.y; }
    // The footprint in board axes: a quarter turn swaps width and height.
    Coord CalculateSize() const override;
    std::vector<Coord> IterateCoords() const override {
        return ::BoardEngine::RectangleCoords(CalculateSize());
    }
    Coord GetDirectionCoord() const;

    // A copy is detached: it keeps the size and rotation only.
    std::shared_ptr<::BoardEngine::IRuntimeState> CreateCopy() const override;
    bool CompareValues(const ::BoardEngine::IRuntimeState* other) const override;
};

// Gives a piece a footprint of several cells that faces one of four directions.
class RotatableCellLayout final : public ::BoardEngine::PieceComponentOf<RotatableCellLayoutState> {
public:
    static constexpr const char* Description =
        "A piece covering a rectangle of cells, turned to face a direction.";

    Coord size{1, 1};
    Coord Size() const { return size; }

protected:
    void SetInitialState(RotatableCellLayoutState& state) const override { state.Size = size; }
};

} // namespace Sollery::BoardEngine
