#pragma once

namespace BoardEngine {
struct ElementBoardSystem;
class PieceComponentFactories;
} // namespace BoardEngine

namespace BoardEngine::Furnace {

// "Furnace", "FireballSpawner" and "Fireball" under the names the piece definition files use.
void RegisterFurnaceComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem FurnaceBoardSystem;

} // namespace BoardEngine::Furnace
