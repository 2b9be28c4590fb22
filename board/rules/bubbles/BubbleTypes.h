#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// Bubbles, what blows them and what clears them, under the names the piece definition files use.
void RegisterBubbleComponents(PieceComponentFactories& components);

} // namespace BoardEngine
