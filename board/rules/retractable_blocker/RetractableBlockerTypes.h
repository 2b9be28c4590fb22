#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;
struct ElementCellsFinderClass;

class PieceComponentFactories;

// "RetractableBlocker" (a chain) under the name the piece definition files use.
void RegisterRetractableBlockerComponents(PieceComponentFactories& components);

namespace LevelJson {
// The "RbState" record, added to the level reader's state records by the board's assembly.
void RegisterRetractableBlockerStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem RetractableBlockerBoardSystem;

// The class a cells finder's filter names its pieces by.
extern const ElementCellsFinderClass RetractableBlockerCellsFinderClass;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule RetractableBlockerModule{
    .folder = "retractable_blocker",
    .components = &RegisterRetractableBlockerComponents,
    .records = &LevelJson::RegisterRetractableBlockerStateRecords,
    .system = &RetractableBlockerBoardSystem,
    .cellsFinder = &RetractableBlockerCellsFinderClass};

} // namespace BoardEngine
