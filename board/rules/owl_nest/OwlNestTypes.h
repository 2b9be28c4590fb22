#pragma once

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// "OwlNest" under the name the piece definition files use: a hittable spawner's settings, read by
// the registered "HittableSpawner" reader.
void RegisterOwlNestComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem OwlNestBoardSystem;

} // namespace BoardEngine
