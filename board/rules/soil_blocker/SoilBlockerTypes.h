#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;
struct ElementCellsFinderClass;

class PieceComponentFactories;

// "SoilBlocker" under the name the piece definition files use.
void RegisterSoilBlockerComponents(PieceComponentFactories& components);

namespace LevelJson {
// The "SoilBlockerState" record, added to the level reader's state records by the board's assembly.
void RegisterSoilBlockerStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem SoilBlockerBoardSystem;

// The class a cells finder's filter names its pieces by.
extern const ElementCellsFinderClass SoilBlockerCellsFinderClass;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule SoilBlockerModule{.folder = "soil_blocker",
                                                      .components = &RegisterSoilBlockerComponents,
                                                      .records = &LevelJson::RegisterSoilBlockerStateRecords,
                                                      .system = &SoilBlockerBoardSystem,
                                                      .cellsFinder = &SoilBlockerCellsFinderClass};

} // namespace BoardEngine
