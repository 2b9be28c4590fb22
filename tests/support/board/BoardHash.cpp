/*
 * Folds the frame count, the moves left and the pieces of every cell into one 64-bit value,
 * disabled cells included. Each step multiplies after the xor, so the order of the values matters
 * as well as the values.
 */
#include "tests/support/board/BoardHash.h"

#include "board/engine/pieces/IPieceDefinition.h"

namespace BoardTest {

std::uint64_t HashBoardPieces(const BoardEngine::GameBoardBase& board, std::int32_t movesLeft) {
    using namespace BoardEngine;
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint64_t v) {
        hash ^= v;
        hash *= 1099511628211ull;
    };
    mix(static_cast<std::uint32_t>(board.FrameCount()));
    mix(static_cast<std::uint32_t>(movesLeft));
    for (const ICell* cell : board.Cells().Iterate(CellsFilter::AllCells)) {
        for (const IPiece* piece : cell->IteratePieces()) {
            const auto* colour = piece->GetState<ColorableState>();
            // The value of std::hash depends on the standard library, so compare these hashes
            // within one build instead of storing them.
            mix(std::hash<std::string>{}(piece->Definition().Id()));
            mix(static_cast<std::uint64_t>(colour != nullptr ? static_cast<std::int32_t>(colour->Colors)
                                                             : -1));
            mix(piece->IsBusy() ? 1u : 0u);
        }
        // Closes each cell, empty ones too. No coordinates are mixed, so this marker is what makes
        // a piece moved to the next cell change the hash.
        mix(0xffff);
    }
    return hash;
}

} // namespace BoardTest
