#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// "OwlNest" under the name the piece definition files use: a hittable spawner's settings, read by
// the registered "HittableSpawner" reader.
void RegisterOwlNestComponents(PieceComponentFactories& components);

} // namespace BoardEngine
