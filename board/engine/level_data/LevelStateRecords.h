#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine::LevelJson {

// Fills a registry with the state records of a package above the board core.
using StateRecordsTable = void (*)(Registry<IRuntimeState>&);

// Adds the state records of the elements the board core does not know (chains, windows, compasses
// and the like), so that `States()` reads and writes them too. The board's assembly adds them before
// a board's level is read. Adding a table again does nothing. Each addition after the records were
// first read publishes a new registry; a reader on another thread keeps the one it holds.
void AddStateRecords(StateRecordsTable table);

} // namespace BoardEngine::LevelJson
