#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// The adjacent switch collectable and its blocker under the names the piece definition files use.
void RegisterAdjacentSwitchCollectableComponents(PieceComponentFactories& components);

namespace LevelJson {
// The "AdjacentSwitchCollectableState" record, added to the level reader's state records by the
// board's assembly.
void RegisterAdjacentSwitchCollectableStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem AdjacentSwitchCollectableBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule AdjacentSwitchCollectableModule{
    .folder = "adjacent_switch_collectable",
    .components = &RegisterAdjacentSwitchCollectableComponents,
    .records = &LevelJson::RegisterAdjacentSwitchCollectableStateRecords,
    .system = &AdjacentSwitchCollectableBoardSystem};

} // namespace BoardEngine
