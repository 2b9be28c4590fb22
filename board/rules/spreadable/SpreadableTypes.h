#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// The spreading blocker and what stops it under the names the piece definition files use.
void RegisterSpreadableComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem SpreadableBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule SpreadableModule{
    .folder = "spreadable", .components = &RegisterSpreadableComponents, .system = &SpreadableBoardSystem};

} // namespace BoardEngine
