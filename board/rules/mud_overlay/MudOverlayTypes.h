#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// Mud, the overlay it is, and the raspberry that spreads it, under the names the piece definition
// files use.
void RegisterMudOverlayComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem MudOverlayBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule MudOverlayModule{
    .folder = "mud_overlay", .components = &RegisterMudOverlayComponents, .system = &MudOverlayBoardSystem};

} // namespace BoardEngine
