#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace BoardEngine {

// Registers the board core's types, so that messages name them by their registered names.
void RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
