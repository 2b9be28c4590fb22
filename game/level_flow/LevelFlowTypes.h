#pragma once

#include "base/reflection/Forward.h"

namespace Client::LevelFlow {

// The level flows' composers and products: lives refill, pause, placements, the lives
// consequence and the refill-coins flow.
void RegisterLevelFlowTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LevelFlow
