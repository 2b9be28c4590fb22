#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// The power-piece components under the names the piece definition files use.
void RegisterPowerComponents(PieceComponentFactories& components);

} // namespace BoardEngine
