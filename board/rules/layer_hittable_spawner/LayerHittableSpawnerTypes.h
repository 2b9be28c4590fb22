#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;
struct ElementCellsFinderClass;

class PieceComponentFactories;

// "LayerHittableSpawner" with the blockers of its layer and of bubbles, under the names the piece
// definition files use.
void RegisterLayerHittableSpawnerComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem LayerHittableSpawnerBoardSystem;

// The class a cells finder's filter names its pieces by.
extern const ElementCellsFinderClass LayerHittableSpawnerCellsFinderClass;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule LayerHittableSpawnerModule{
    .folder = "layer_hittable_spawner",
    .components = &RegisterLayerHittableSpawnerComponents,
    .system = &LayerHittableSpawnerBoardSystem,
    .cellsFinder = &LayerHittableSpawnerCellsFinderClass};

} // namespace BoardEngine
