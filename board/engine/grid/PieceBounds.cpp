/*
 * Works out the rectangle around a multi-cell piece in grid coordinates, from its cell's position
 * and the offsets in its state.
 */
#include "board/engine/grid/PieceBounds.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "platform/system/Format.h"

#include <cstdlib>
#include <limits>

namespace BoardEngine {

// Widened to 64 bits so that neither subtraction overflows. X 2 to 4 and Y 1 to 1 give 2 + 0 + 1 =
// 3.
PieceBounds::PieceBounds(std::int32_t minX, std::int32_t maxX, std::int32_t minY, std::int32_t maxY)
    : size_(static_cast<std::int32_t>(std::llabs(std::int64_t{maxX} - minX) +
                                      std::llabs(std::int64_t{maxY} - minY) + 1)),
      minX_(minX), maxX_(maxX), minY_(minY), maxY_(maxY) {}

std::string PieceBounds::ToString() const {
    return System::Format("Size: {0}, MinX: {1}, MaxX: {2}, MinY: {3}, MaxY: {4}", size_, minX_, maxX_, minY_,
                          maxY_);
}

PieceBounds PieceBoundsUtility::CalculateBoundsFromDynamicMultiCellPiece(const IPiece* piece) const {
    const auto* state = piece->GetState<DynamicMultiCellState>();
    ICell* cell = piece->Cell();
    // The bounds are zero but Size() is 1, as for a single cell at 0, 0.
    if (state == nullptr || cell == nullptr) return PieceBounds(0, 0, 0, 0);
    // Seeded with the opposite extremes, so that the first coordinate replaces all four.
    std::int32_t minX = std::numeric_limits<std::int32_t>::max(), minY = minX;
    std::int32_t maxX = std::numeric_limits<std::int32_t>::min(), maxY = maxX;
    for (Coord offset : state->IterateCoords()) {
        const Coord c = cell->coord() + offset;
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return PieceBounds(minX, maxX, minY, maxY);
}

} // namespace BoardEngine
