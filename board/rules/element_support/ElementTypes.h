#pragma once

#include "core/json/Value.h"

namespace BoardEngine {

class HittableSpawner;
class PieceComponentFactories;

// The element components under the names the piece definition files use.
void RegisterElementComponents(PieceComponentFactories& components);
// The hittable spawner's settings, read for a component of that kind named `component`.
void ReadHittableSpawnerSettings(const KorvaneModules::JSON::Hashtable& o, const char* component,
                                 HittableSpawner& c);

} // namespace BoardEngine
