#pragma once

#include "board/engine/board/GameBoard.h"
#include "board/engine/level_data/LevelData.h"

#include <memory>

namespace BoardTest {

// A plain engine board for the level (no views, default configuration, ticks of 0.02 s), loaded
// and not yet started; null when the level does not load.
std::unique_ptr<BoardEngine::GameBoard> LoadEngineBoard(const BoardEngine::LevelData& level);

} // namespace BoardTest
