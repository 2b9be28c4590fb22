#pragma once

// What a player would tap: a power piece when there is one, else the largest cluster (the first in
// grid order of equals), among the cells the board takes a tap on now (a tutorial step allows
// only its own), or among the cells a caller's rule allows. None when nothing can be tapped.

#include "board/engine/board/GameBoard.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"

#include <cstddef>
#include <optional>

namespace TestSupport {

// The same choice among the cells `takesTap` allows.
template <class TakesTap>
std::optional<BoardEngine::Coord> ChoosePlayerMove(BoardEngine::GameBoard& board,
                                                   const BoardEngine::ClusterSystem& clusters,
                                                   TakesTap takesTap) {
    using namespace BoardEngine;
    std::optional<Coord> best;
    std::size_t bestScore = 0;
    for (const ICell* cell : board.Cells().Iterate()) {
        const IPiece* piece = cell->GetPiece();
        const auto* matchable = piece != nullptr ? piece->GetState<MatchableState>() : nullptr;
        if (matchable == nullptr || !takesTap(cell->coord())) continue;
        const auto* cluster = clusters.GetCluster(matchable->clusterId);
        const std::size_t size = cluster != nullptr ? cluster->size() : 0;
        const bool power = piece->Definition().FindComponentImplementing<IPowerPieceComponent>() != nullptr;
        const std::size_t score = power ? 1000 + size : size >= 2 ? size : 0;
        if (score > bestScore) best = cell->coord(), bestScore = score;
    }
    return best;
}

inline std::optional<BoardEngine::Coord> ChoosePlayerMove(BoardEngine::GameBoard& board,
                                                          const BoardEngine::BoardInput& input,
                                                          const BoardEngine::ClusterSystem& clusters) {
    return ChoosePlayerMove(board, clusters, [&input](BoardEngine::Coord at) {
        return input.IsInputAllowed(BoardEngine::DetectedInput(at));
    });
}

} // namespace TestSupport
