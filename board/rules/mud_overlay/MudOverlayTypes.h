#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// Mud, the overlay it is, and the raspberry that spreads it, under the names the piece definition
// files use.
void RegisterMudOverlayComponents(PieceComponentFactories& components);

} // namespace BoardEngine
