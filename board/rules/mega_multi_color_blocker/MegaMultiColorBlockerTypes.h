#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "MegaMultiColorBlocker" under the name the piece definition files use.
void RegisterMegaMultiColorBlockerComponents(PieceComponentFactories& components);

namespace LevelJson {
// The "ColoredItemsState" record, added to the level reader's state records by the board's assembly.
void RegisterMegaMultiColorBlockerStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem MegaMultiColorBlockerBoardSystem;

} // namespace BoardEngine
