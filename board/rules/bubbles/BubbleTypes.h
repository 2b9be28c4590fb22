#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// Bubbles, what blows them and what clears them, under the names the piece definition files use.
void RegisterBubbleComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem BubbleBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule BubbleModule{
    .folder = "bubbles", .components = &RegisterBubbleComponents, .system = &BubbleBoardSystem};

} // namespace BoardEngine
