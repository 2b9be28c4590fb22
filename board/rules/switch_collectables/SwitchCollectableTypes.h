#pragma once

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// The switch collectable and its blocker under the names the piece definition files use.
void RegisterSwitchCollectableComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem SwitchCollectableBoardSystem;

} // namespace BoardEngine
