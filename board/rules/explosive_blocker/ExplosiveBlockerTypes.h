#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// The explosive blocker and the blast shield under the names the piece definition files use.
void RegisterExplosiveBlockerComponents(PieceComponentFactories& components);

} // namespace BoardEngine
