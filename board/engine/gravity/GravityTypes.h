#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace BoardEngine {

// The gravity, portal, spawning and shuffle types by name, and their piece components for the
// definition files.
void RegisterGravityTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
