#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "Pendant" and its parts under the names the piece definition files use.
void RegisterPendantComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem PendantBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule PendantModule{
    .folder = "pendant", .components = &RegisterPendantComponents, .system = &PendantBoardSystem};

} // namespace BoardEngine
