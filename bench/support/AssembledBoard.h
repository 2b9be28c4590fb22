#pragma once

#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardCaches.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"

#include <cstdint>
#include <memory>

namespace BenchSupport {

// The board the game assembles for a level, on a fixed step of its own: benchmarks tick it
// themselves, apart from the engine loop. A thread's boards share their caches, as a level
// session's do: the piece definitions are read once per thread, not once per board. `seed` stands in
// for a level's negative seed, which would have the board draw a fresh one.
inline std::unique_ptr<BoardEngine::GameBoard> AssembleBoard(const BoardEngine::LevelData& level,
                                                             std::int32_t seed = -1) {
    thread_local const auto caches = std::make_shared<BoardEngine::BoardCaches>();
    BoardEngine::BoardCollaborators collaborators;
    collaborators.environment.caches = caches;
    collaborators.gameboardConfig = std::make_shared<BoardEngine::GameboardConfig>();
    collaborators.environment.clock = std::make_shared<BoardEngine::FixedStepBoardClock>(0.02f);
    BoardEngine::BoardParams params;
    return BoardEngine::RuntimeGameBoardFactory::CreateEngine(level.Seed >= 0 || seed < 0 ? level.Seed : seed,
                                                              &params, typeid(BoardEngine::LevelAsset),
                                                              collaborators);
}

} // namespace BenchSupport
