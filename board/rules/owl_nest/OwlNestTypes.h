#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "OwlNest" under the name the piece definition files use: a hittable spawner's settings, read by
// the registered "HittableSpawner" reader.
void RegisterOwlNestComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem OwlNestBoardSystem;

// Its own calculator of the proximity estimate, right after the cages'.
extern const ElementProximityCalculator OwlNestProximityCalculator;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule OwlNestModule{.folder = "owl_nest",
                                                  .components = &RegisterOwlNestComponents,
                                                  .system = &OwlNestBoardSystem,
                                                  .proximity = &OwlNestProximityCalculator};

} // namespace BoardEngine
