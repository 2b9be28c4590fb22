#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "LayerHittableSpawner" with the blockers of its layer and of bubbles, under the names the piece
// definition files use.
void RegisterLayerHittableSpawnerComponents(PieceComponentFactories& components);

} // namespace BoardEngine
