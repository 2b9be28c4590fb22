#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// The frog and its two markers under the names the piece definition files use.
void RegisterFrogComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem FrogBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule FrogModule{
    .folder = "frog", .components = &RegisterFrogComponents, .system = &FrogBoardSystem};

} // namespace BoardEngine
