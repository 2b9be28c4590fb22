#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "DelayedDeath" under the name the piece definition files use.
void RegisterDelayedDeathComponents(PieceComponentFactories& components);

} // namespace BoardEngine
