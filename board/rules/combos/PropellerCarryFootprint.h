#pragma once

#include "board/engine/grid/Coord.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace BoardEngine {

class ICell;
class ICells;
class IGameBoard;
class PropellerCarryPayload;

// The cells a carried payload covers when it goes off at a destination.
class IPropellerCarryFootprint {
public:
    virtual ~IPropellerCarryFootprint() = default;
    // Into `out`, emptied first, given the board's enabled cells in their order: a picker weighing
    // every destination lists those once and refills one list.
    virtual void AbsoluteCoordsInto(Coord destination, std::span<ICell* const> enabledCells,
                                    std::vector<Coord>& out) const = 0;
    std::vector<Coord> GetAbsoluteCoords(Coord destination, const ICells& cells) const;
};

// Offsets around the destination, in list order; they may fall off the board.
class FormationCarryFootprint final : public IPropellerCarryFootprint {
public:
    explicit FormationCarryFootprint(std::vector<Coord> relativeCoords)
        : relativeCoords_(std::move(relativeCoords)) {}
    void AbsoluteCoordsInto(Coord destination, std::span<ICell* const> enabledCells,
                            std::vector<Coord>& out) const override;
    const std::vector<Coord>& RelativeCoords() const { return relativeCoords_; }

private:
    std::vector<Coord> relativeCoords_;
};

// Whole rows and columns through the destination: every enabled cell on one of them, once, in the
// board's cell order.
class LinesCarryFootprint final : public IPropellerCarryFootprint {
public:
    LinesCarryFootprint(std::vector<std::int32_t> rowOffsets, std::vector<std::int32_t> columnOffsets)
        : rowOffsets_(std::move(rowOffsets)), columnOffsets_(std::move(columnOffsets)) {}
    void AbsoluteCoordsInto(Coord destination, std::span<ICell* const> enabledCells,
                            std::vector<Coord>& out) const override;
    bool IsOnLines(Coord coord, Coord destination) const;
    const std::vector<std::int32_t>& RowOffsets() const { return rowOffsets_; }
    const std::vector<std::int32_t>& ColumnOffsets() const { return columnOffsets_; }

private:
    std::vector<std::int32_t> rowOffsets_;
    std::vector<std::int32_t> columnOffsets_;
};

struct PropellerCarryFootprintFactory {
    static const std::vector<std::int32_t>& CenterLine();
    static const std::vector<std::int32_t>& TripleLine();
    static const std::vector<std::int32_t>& NoLine();

    static std::unique_ptr<IPropellerCarryFootprint> Create(const PropellerCarryPayload& payload,
                                                            const IGameBoard& board);
    // The first rocket of the payload decides; a payload without a rocket counts as horizontal.
    static bool IsRocketHorizontal(const PropellerCarryPayload& payload);
};

} // namespace BoardEngine
