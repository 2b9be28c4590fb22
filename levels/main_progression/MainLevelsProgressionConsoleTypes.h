#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::MainLevelsProgression {
// Declares the console commands of main-level progression (group "MainLevels").
void RegisterMainLevelsProgressionConsoleTypes(ReflectionUtilities::TypeRegistry& registry);
} // namespace KorvaneModules::MainLevelsProgression
