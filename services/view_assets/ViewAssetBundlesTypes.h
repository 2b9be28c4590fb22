#pragma once

#include "base/reflection/Forward.h"

namespace KorvaneModules::ViewAssetBundles {

// The package's interfaces, its composer and its component types.
void RegisterViewAssetBundlesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::ViewAssetBundles
