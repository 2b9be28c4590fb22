#pragma once

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// Mud, the overlay it is, and the raspberry that spreads it, under the names the piece definition
// files use.
void RegisterMudOverlayComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem MudOverlayBoardSystem;

} // namespace BoardEngine
