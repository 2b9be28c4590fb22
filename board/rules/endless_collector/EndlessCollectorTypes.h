#pragma once

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "EndlessCollector" under the name the piece definition files use.
void RegisterEndlessCollectorComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem EndlessCollectorBoardSystem;

} // namespace BoardEngine
