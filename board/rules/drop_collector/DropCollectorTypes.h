#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "DropCollectible" under the name the piece definition files use.
void RegisterDropCollectorComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem DropCollectorBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule DropCollectorModule{.folder = "drop_collector",
                                                        .components = &RegisterDropCollectorComponents,
                                                        .system = &DropCollectorBoardSystem};

} // namespace BoardEngine
