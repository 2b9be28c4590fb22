#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "ContiguousBlocker" (a chain link) under the name the piece definition files use.
void RegisterContiguousBlockerComponents(PieceComponentFactories& components);

namespace LevelJson {
// The "CbState" record, added to the level reader's state records by the board's assembly.
void RegisterContiguousBlockerStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem ContiguousBlockerBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule ContiguousBlockerModule{
    .folder = "contiguous_blocker",
    .components = &RegisterContiguousBlockerComponents,
    .records = &LevelJson::RegisterContiguousBlockerStateRecords,
    .system = &ContiguousBlockerBoardSystem};

} // namespace BoardEngine
