#pragma once

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// The healable piece and its blocker under the names the piece definition files use.
void RegisterHealableComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem HealableBoardSystem;

} // namespace BoardEngine
