#pragma once

#include "base/reflection/Forward.h"

namespace KorvaneModules::RuntimeTools {

// The engine and system wrappers that composers take as constructor parameters, each built by
// the container as itself.
void RegisterRuntimeToolsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::RuntimeTools
