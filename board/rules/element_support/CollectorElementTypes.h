#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

class PieceComponentFactories;

// The components of hidden compartments, healables, adjacent switch collectables, hit gates and
// endless collectors under the names the piece definition files use.
void RegisterCollectorElementComponents(PieceComponentFactories& components);

namespace LevelJson {
// Their level-data records; the level reader calls it while it fills its state records.
void RegisterCollectorElementStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

} // namespace BoardEngine
