#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// The healable piece and its blocker under the names the piece definition files use.
void RegisterHealableComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem HealableBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule HealableModule{
    .folder = "healable", .components = &RegisterHealableComponents, .system = &HealableBoardSystem};

} // namespace BoardEngine
