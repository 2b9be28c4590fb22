#pragma once

#include "base/reflection/Forward.h"

namespace Client::BootStrapping {

// The level-database adapters, the streaming-mode seam and the asset-delivery client composer.
void RegisterAssetGlueTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::BootStrapping
