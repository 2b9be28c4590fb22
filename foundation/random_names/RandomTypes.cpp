/*
 * Describes the random-names package to the reflection registry: the provider interface and the
 * composer whose field offers it.
 */
#include "foundation/random_names/RandomTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/random_names/RandomNamesProvider.h"

namespace KorvaneModules::RandomNames {

void RegisterRandomNamesTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.random-names");
    assembly.Interface<IRandomNamesProvider>("KorvaneModules.RandomNames.IRandomNamesProvider");
    // The composer is registered with a constructor without arguments, so it has to build its
    // provider by itself.
    assembly.Class<RandomNamesSystem>("KorvaneModules.RandomNames.RandomNamesSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("randomNamesProvider", &RandomNamesSystem::randomNamesProvider);
}

} // namespace KorvaneModules::RandomNames
