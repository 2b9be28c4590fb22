#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace BoardEngine {

// The piece-component readers of every board package; once per process, and before the first
// piece definitions are read, or their components are missing from the cached definitions.
void RegisterBoardComponentFactories();
// Registers the board core's types, so that messages name them by their registered names.
void RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
