#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "MultiColorBlocker" under the name the piece definition files use.
void RegisterMultiColorBlockerComponents(PieceComponentFactories& components);

namespace LevelJson {
// The "MultiColorBlockerState" record, added to the level reader's state records by the board's
// assembly.
void RegisterMultiColorBlockerStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem MultiColorBlockerBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule MultiColorBlockerModule{
    .folder = "multi_color_blocker",
    .components = &RegisterMultiColorBlockerComponents,
    .records = &LevelJson::RegisterMultiColorBlockerStateRecords,
    .system = &MultiColorBlockerBoardSystem};

} // namespace BoardEngine
