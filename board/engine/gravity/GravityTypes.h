#pragma once

#include "base/reflection/Forward.h"

namespace BoardEngine {

class PieceComponentFactories;

// The gravity, portal, spawning and shuffle types by name.
void RegisterGravityTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
// The readers of the gravity piece components for the definition files.
void RegisterGravityComponents(PieceComponentFactories& components);

} // namespace BoardEngine
