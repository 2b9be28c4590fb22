#pragma once

#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"

#include <memory>

namespace BenchSupport {

// The board the game assembles for a level, on a fixed step of its own: benchmarks tick it
// themselves, apart from the engine loop. A thread's boards share their caches, as a level
// session's do: the piece definitions are read once per thread, not once per board.
inline std::unique_ptr<BoardEngine::GameBoard> AssembleBoard(const BoardEngine::LevelData& level) {
    thread_local const auto caches = std::make_shared<BoardEngine::BoardCaches>();
    BoardEngine::BoardCollaborators collaborators;
    collaborators.environment.caches = caches;
    collaborators.gameboardConfig = std::make_shared<BoardEngine::GameboardConfig>();
    collaborators.environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(0.02f);
    BoardEngine::BoardParams params;
    return BoardEngine::RuntimeGameBoardFactory::CreateEngine(level.Seed, &params,
                                                              typeid(BoardEngine::LevelAsset), collaborators);
}

} // namespace BenchSupport
