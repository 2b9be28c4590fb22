#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "Popsicles" under the name the piece definition files use: a two-stage container's settings, read by
// the registered "TwoStageItemsContainer" reader.
void RegisterPopsiclesComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem PopsiclesBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule PopsiclesModule{
    .folder = "popsicles", .components = &RegisterPopsiclesComponents, .system = &PopsiclesBoardSystem};

} // namespace BoardEngine
