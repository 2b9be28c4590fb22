#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

class PieceComponentFactories;

// The components of owl nests, popsicles, watering cans, rotatable layouts and spreading blockers
// under the names the piece definition files use. Registered after the element components, whose
// spawner and container readers the nest and the popsicle share.
void RegisterNestElementComponents(PieceComponentFactories& components);

namespace LevelJson {
// Their level-data records, added to the level reader's state records
// by the board's assembly (`AddBoardStateRecords`).
void RegisterNestElementStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

} // namespace BoardEngine
