/*
 * Describes a piece's footprint as one primary cell plus offsets from it, so a move changes the
 * primary cell and leaves the offsets alone. The single-cell version answers count, offsets and
 * size with constants.
 */
#pragma once

#include "board/engine/grid/Coord.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <vector>

namespace BoardEngine {

class ICell;
class IPiece;

// Which cells a piece covers; the first covered cell is its primary cell.
class ICellOccupancy {
public:
    virtual ~ICellOccupancy() = default;
    virtual std::int32_t CoordCount() const = 0;
    virtual void SetPrimaryCell(ICell* value) = 0;
    virtual ICell* GetPrimaryCell() const = 0;
    // Offsets from the primary cell's location.
    virtual std::vector<Coord> IterateCoords() const = 0;
    virtual Coord CalculateSize() const = 0;
    virtual Engine::Signal<>& PrimaryCellChanged() = 0;
};

class SingleCellOccupancy final : public ICellOccupancy {
public:
    static constexpr Coord Size{1, 1};

    explicit SingleCellOccupancy(IPiece* piece) : piece_(piece) {}
    std::int32_t CoordCount() const override { return 1; }
    void SetPrimaryCell(ICell* value) override;
    ICell* GetPrimaryCell() const override { return cell_; }
    // The one offset is zero: with its primary cell at (3, 4) the piece covers (3, 4) alone. Each
    // call builds a new list.
    std::vector<Coord> IterateCoords() const override { return {Coord::Zero}; }
    Coord CalculateSize() const override { return Size; }
    Engine::Signal<>& PrimaryCellChanged() override { return primaryCellChanged_; }

private:
    IPiece* piece_;
    // Null until a primary cell is set, so GetPrimaryCell can return null. Not owned.
    ICell* cell_ = nullptr;
    Engine::Signal<> primaryCellChanged_;
};

} // namespace BoardEngine
