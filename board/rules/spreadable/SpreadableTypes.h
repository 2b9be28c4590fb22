#pragma once

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// The spreading blocker and what stops it under the names the piece definition files use.
void RegisterSpreadableComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem SpreadableBoardSystem;

} // namespace BoardEngine
