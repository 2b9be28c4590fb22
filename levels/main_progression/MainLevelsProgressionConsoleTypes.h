#pragma once

#include "base/reflection/Forward.h"

namespace KorvaneModules::MainLevelsProgression {
// Declares the console commands of main-level progression (group "MainLevels").
void RegisterMainLevelsProgressionConsoleTypes(ReflectionUtilities::TypeRegistry& registry);
// The package's composer and its products, then its console commands.
void RegisterMainLevelsProgressionTypes(ReflectionUtilities::TypeRegistry& registry);
} // namespace KorvaneModules::MainLevelsProgression
