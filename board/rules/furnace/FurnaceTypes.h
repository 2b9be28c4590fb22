#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {
struct ElementBoardSystem;
class PieceComponentFactories;
} // namespace BoardEngine

namespace BoardEngine::Furnace {

// "Furnace", "FireballSpawner" and "Fireball" under the names the piece definition files use.
void RegisterFurnaceComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem FurnaceBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule FurnaceModule{
    .folder = "furnace", .components = &RegisterFurnaceComponents, .system = &FurnaceBoardSystem};

} // namespace BoardEngine::Furnace
