/*
 * Creates an engine board through the runtime factory, seeded from the level, with a default
 * gravity configuration and a fixed-step clock, then loads the level into it.
 */
#include "tests/support/board/EngineBoard.h"

#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"

namespace BoardTest {

std::unique_ptr<BoardEngine::GameBoard> LoadEngineBoard(const BoardEngine::LevelData& level) {
    using namespace BoardEngine;
    BoardParams params;
    BoardCollaborators collaborators;
    collaborators.gameboardConfig = std::make_shared<GameboardConfig>();
    collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
    auto board =
        RuntimeGameBoardFactory::CreateEngine(level.Seed, &params, typeid(LevelAsset), collaborators);
    // On failure the new board is destroyed on return, so callers must check for null.
    if (!board->TryLoadBoard(level)) return nullptr;
    return board;
}

} // namespace BoardTest
