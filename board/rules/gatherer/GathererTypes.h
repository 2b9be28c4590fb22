#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// The gatherer and its blocker under the names the piece definition files use.
void RegisterGathererComponents(PieceComponentFactories& components);

namespace LevelJson {
// The gatherer's level-data record, added to the level reader's state records
// by the board's assembly (`AddBoardStateRecords`).
void RegisterGathererStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem GathererBoardSystem;

} // namespace BoardEngine
