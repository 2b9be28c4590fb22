#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

class PieceComponentFactories;

// "WateringCan" under the name the piece definition files use.
void RegisterWateringCanComponents(PieceComponentFactories& components);

namespace LevelJson {
// The "WateringCanState" record, added to the level reader's state records by the board's assembly.
void RegisterWateringCanStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

} // namespace BoardEngine
