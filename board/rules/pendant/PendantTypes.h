#pragma once

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "Pendant" and its parts under the names the piece definition files use.
void RegisterPendantComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem PendantBoardSystem;

} // namespace BoardEngine
