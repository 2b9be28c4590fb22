#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;
struct ElementCellsFinderClass;

class PieceComponentFactories;

// "EndlessCollector" under the name the piece definition files use.
void RegisterEndlessCollectorComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem EndlessCollectorBoardSystem;

// The class a cells finder's filter names its pieces by.
extern const ElementCellsFinderClass EndlessCollectorCellsFinderClass;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule EndlessCollectorModule{.folder = "endless_collector",
                                                           .components = &RegisterEndlessCollectorComponents,
                                                           .system = &EndlessCollectorBoardSystem,
                                                           .cellsFinder = &EndlessCollectorCellsFinderClass};

} // namespace BoardEngine
