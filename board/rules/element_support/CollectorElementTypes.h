#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

class PieceComponentFactories;

// The components of hidden compartments, healables, adjacent switch collectables, hit gates and
// endless collectors under the names the piece definition files use.
void RegisterCollectorElementComponents(PieceComponentFactories& components);

namespace LevelJson {
// Their level-data records, added to the level reader's state records
// by the board's assembly (`AddBoardStateRecords`).
void RegisterCollectorElementStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

} // namespace BoardEngine
