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
// layer with its type, colour and busy flag. Out of line, in a file compiled at -O1 in sanitized
// builds: the replays and the views' tests take it after every tick.
std::uint64_t HashBoardPieces(const BoardEngine::GameBoardBase& board, std::int32_t movesLeft);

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
