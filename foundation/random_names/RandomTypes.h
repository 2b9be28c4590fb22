#pragma once

#include "base/reflection/Forward.h"

namespace KorvaneModules::RandomNames {
// The random-names package's types: its composer and the provider it offers.
void RegisterRandomNamesTypes(ReflectionUtilities::TypeRegistry& registry);
} // namespace KorvaneModules::RandomNames
