#pragma once

#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;
struct ElementCellsFinderClass;

class PieceComponentFactories;

// "Window" under the name the piece definition files use.
void RegisterWindowComponents(PieceComponentFactories& components);

namespace LevelJson {
// The "WindowState" record, added to the level reader's state records by the board's assembly.
void RegisterWindowStateRecords(Registry<IRuntimeState>& registry);
} // namespace LevelJson

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem WindowBoardSystem;

// The class a cells finder's filter names its pieces by.
extern const ElementCellsFinderClass WindowCellsFinderClass;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule WindowModule{.folder = "window",
                                                 .components = &RegisterWindowComponents,
                                                 .records = &LevelJson::RegisterWindowStateRecords,
                                                 .system = &WindowBoardSystem,
                                                 .cellsFinder = &WindowCellsFinderClass};

} // namespace BoardEngine
