/*
 * Lets a piece cover several cells, its shape being a rectangle, a list of coords or one of
 * several named sizes. A layout component holds the shape and writes it into the piece's state
 * through SetInitialState. From then on the state answers for the shape and, as an ICellOccupancy,
 * for the cells covered. Piece takes the first such state it finds in place of its own single-cell
 * occupancy.
 */
#pragma once

#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace BoardEngine {

std::vector<Coord> RectangleCoords(Coord size);
// The number of coords RectangleCoords lists, without the list: gravity counts a large piece's
// cells on every scan.
inline std::int32_t RectangleCoordCount(Coord size) {
    // Both sides are tested because two negative ones would multiply to a positive count: -2 by -3
    // gives 0, not 6.
    return size.x > 0 && size.y > 0 ? size.x * size.y : 0;
}

// A piece covering several cells; attaching is all or nothing.
class MultiCellStateBase : public RuntimeState, public ICellOccupancy {
public:
    // The first entry is the primary cell, so order matters; an empty list means there is no
    // primary cell.
    std::vector<ICell*> occupiedCells;

    // Builds the whole list just to count it, which the rectangular states avoid by overriding
    // this.
    std::int32_t CoordCount() const override { return static_cast<std::int32_t>(IterateCoords().size()); }
    void SetPrimaryCell(ICell* value) override;
    ICell* GetPrimaryCell() const override { return occupiedCells.empty() ? nullptr : occupiedCells.front(); }
    Engine::Signal<>& PrimaryCellChanged() override { return primaryCellChanged_; }
    bool IsOccupyingCell(const ICell* cell) const;

protected:
    void Attach(Coord at);
    void Detach();
    bool OccupiesAllOf(const MultiCellStateBase& other) const;

private:
    Engine::Signal<> primaryCellChanged_;
};

class RectangularMultiCellState final : public MultiCellStateBase {
public:
    Coord Size() const { return size_; }
    // Stores the size only: occupiedCells keeps the cells it had.
    void SetSize(Coord size) { size_ = size; }
    std::vector<Coord> IterateCoords() const override { return RectangleCoords(size_); }
    std::int32_t CoordCount() const override { return RectangleCoordCount(size_); }
    Coord CalculateSize() const override { return size_; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    Coord size_{1, 1};
};

class StaticMultiCellState final : public MultiCellStateBase {
public:
    std::vector<Coord> coords;

    void SetCoords(std::vector<Coord> value) { coords = std::move(value); }
    std::vector<Coord> IterateCoords() const override { return coords; }
    // Negative offsets do not widen it.
    Coord CalculateSize() const override;
    Engine::Vector2 CalculateCentroid() const;
    // Attach and Detach are protected in the base; these forwards open them to outside callers for
    // this shape alone.
    void Attach(Coord at) { MultiCellStateBase::Attach(at); }
    void Detach() { MultiCellStateBase::Detach(); }
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;
};

struct MultiCellSizeData {
    std::string name;
    std::int32_t width = 1;
    std::int32_t height = 1;
    const std::string& Name() const { return name; }
    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }
};

// Coords, count and size are all read from the current size entry on each call, so they change
// together.
class DynamicMultiCellState final : public MultiCellStateBase {
public:
    // A plain field: assigning it changes the shape answered from then on, but neither touches
    // occupiedCells nor raises PrimaryCellChanged.
    std::int32_t SizeDataIndex = 0;

    std::vector<Coord> IterateCoords() const override {
        const auto& size = GetCurrentSizeData();
        return RectangleCoords(Coord(size.width, size.height));
    }
    std::int32_t CoordCount() const override { return RectangleCoordCount(CalculateSize()); }
    Coord CalculateSize() const override {
        const auto& size = GetCurrentSizeData();
        return Coord(size.width, size.height);
    }
    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    // Read in place: a copy would copy the size's name with it.
    const MultiCellSizeData& GetCurrentSizeData() const;
};

class RectangularMultiCellLayout final : public PieceComponentOf<RectangularMultiCellState> {
public:
    std::int32_t width = 1;
    std::int32_t height = 1;

protected:
    void SetInitialState(RectangularMultiCellState& state) const override {
        // The sign of a side is dropped, so -2 by 3 becomes 2 by 3. A side of 0 stays 0 and makes
        // CoordCount 0.
        state.SetSize(Coord(std::abs(width), std::abs(height)));
    }
};

class StaticMultiCellLayout final : public PieceComponentOf<StaticMultiCellState> {
public:
    std::vector<Coord> coords;

protected:
    // Each state gets its own copy, so SetCoords on one piece leaves the layout and other pieces
    // alone.
    void SetInitialState(StaticMultiCellState& state) const override { state.coords = coords; }
};

class DynamicMultiCellLayout final : public PieceComponentOf<DynamicMultiCellState> {
public:
    std::vector<MultiCellSizeData> multiCellSizeDatas;
    const std::vector<MultiCellSizeData>& MultiCellSizeDatas() const { return multiCellSizeDatas; }

protected:
    void SetInitialState(DynamicMultiCellState& state) const override { state.SizeDataIndex = 0; }
};

} // namespace BoardEngine
