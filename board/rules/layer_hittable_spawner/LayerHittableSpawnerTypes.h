#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "LayerHittableSpawner" with the blockers of its layer and of bubbles, under the names the piece
// definition files use.
void RegisterLayerHittableSpawnerComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem LayerHittableSpawnerBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule LayerHittableSpawnerModule{.folder = "layer_hittable_spawner",
                                                               .components =
                                                                   &RegisterLayerHittableSpawnerComponents,
                                                               .system = &LayerHittableSpawnerBoardSystem};

} // namespace BoardEngine
