#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace BoardEngine {

// The gravity, portal, spawning and shuffle types by name, and their piece components for the
// definition files.
void RegisterGravityTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
// The readers of the gravity piece components (also done by RegisterGravityTypes).
void RegisterGravityComponents();

} // namespace BoardEngine
