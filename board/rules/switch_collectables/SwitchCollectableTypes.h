#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// The switch collectable and its blocker under the names the piece definition files use.
void RegisterSwitchCollectableComponents(PieceComponentFactories& components);

} // namespace BoardEngine
