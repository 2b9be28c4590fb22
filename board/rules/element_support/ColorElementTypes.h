#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

class PieceComponentFactories;

// The components of multi-colour blockers, mud and raspberries, and the overlay marker, under the
// names the piece definition files use.
void RegisterColorElementComponents(PieceComponentFactories& components);

namespace LevelJson {
// Their level-data records, added to the level reader's state records
// by the board's assembly (`AddBoardStateRecords`).
void RegisterColorElementStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

} // namespace BoardEngine
