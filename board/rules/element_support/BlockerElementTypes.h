#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

class PieceComponentFactories;

// The components of explosive and chain-link blockers and the space rocket under the names the
// piece definition files use.
void RegisterBlockerElementComponents(PieceComponentFactories& components);

namespace LevelJson {
// Their level-data records, added to the level reader's state records
// by the board's assembly (`AddBoardStateRecords`).
void RegisterBlockerElementStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

} // namespace BoardEngine
