#pragma once

#include "board/engine/board/GameBoardBase.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace BoardTest {

// What a replay compares tick by tick: the frame, the moves left and, cell by cell, every piece by
// layer with its type, colour and busy flag.
inline std::uint64_t HashBoardPieces(const BoardEngine::GameBoardBase& board, std::int32_t movesLeft) {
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
            mix(std::hash<std::string>{}(piece->Definition().Id()));
            mix(static_cast<std::uint64_t>(colour != nullptr ? static_cast<std::int32_t>(colour->Colors)
                                                             : -1));
            mix(piece->IsBusy() ? 1u : 0u);
        }
        mix(0xffff);
    }
    return hash;
}

// The first cell, in grid order, whose cluster has two or more pieces: a tap there clears it.
inline std::optional<BoardEngine::Coord> FirstClearableCell(const BoardEngine::ICells& cells,
                                                            const BoardEngine::ClusterSystem& clusters) {
    using namespace BoardEngine;
    for (const ICell* cell : cells.Iterate()) {
        const IPiece* piece = cell->GetPiece();
        const auto* matchable = piece != nullptr ? piece->GetState<MatchableState>() : nullptr;
        if (matchable == nullptr) continue;
        const auto* cluster = clusters.GetCluster(matchable->clusterId);
        if (cluster != nullptr && cluster->size() >= 2) return cell->coord();
    }
    return std::nullopt;
}

} // namespace BoardTest
