#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/ElementModule.h"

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

// The element as the board's assembly composes it.
inline constexpr BoardElementModule MegaMultiColorBlockerModule{
    .folder = "mega_multi_color_blocker",
    .components = &RegisterMegaMultiColorBlockerComponents,
    .records = &LevelJson::RegisterMegaMultiColorBlockerStateRecords,
    .system = &MegaMultiColorBlockerBoardSystem};

} // namespace BoardEngine
