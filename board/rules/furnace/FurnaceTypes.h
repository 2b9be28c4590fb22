#pragma once

namespace BoardEngine {
class PieceComponentFactories;
}

namespace BoardEngine::Furnace {

// "Furnace", "FireballSpawner" and "Fireball" under the names the piece definition files use.
void RegisterFurnaceComponents(PieceComponentFactories& components);

} // namespace BoardEngine::Furnace
