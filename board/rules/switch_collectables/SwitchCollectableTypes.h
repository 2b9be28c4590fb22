#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// The switch collectable and its blocker under the names the piece definition files use.
void RegisterSwitchCollectableComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem SwitchCollectableBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule SwitchCollectableModule{.folder = "switch_collectables",
                                                            .components =
                                                                &RegisterSwitchCollectableComponents,
                                                            .system = &SwitchCollectableBoardSystem};

} // namespace BoardEngine
