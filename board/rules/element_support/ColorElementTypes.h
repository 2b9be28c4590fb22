#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

class PieceComponentFactories;

// The components of multi-colour blockers, mud and raspberries, and the overlay marker, under the
// names the piece definition files use.
void RegisterColorElementComponents(PieceComponentFactories& components);

namespace LevelJson {
// Their level-data records; the level reader calls it while it fills its state records.
void RegisterColorElementStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

} // namespace BoardEngine
