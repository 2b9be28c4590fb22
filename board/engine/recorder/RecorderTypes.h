#pragma once

#include "base/reflection/Forward.h"

namespace BoardEngine {
// The recorder's action records, so that the replay's messages name them.
void RegisterRecorderTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
} // namespace BoardEngine
