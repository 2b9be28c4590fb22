#pragma once

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "DropCollectible" under the name the piece definition files use.
void RegisterDropCollectorComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem DropCollectorBoardSystem;

} // namespace BoardEngine
