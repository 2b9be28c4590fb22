#include "devtools/level_testing/RaviZezuEvents.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"

namespace BoardEngineLevelTesting {

void RegisterRaviZezuFactoryTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IRaviZezuEvents>("BoardEngineLevelTesting.IRaviZezuEvents");
    game.Interface<IRaviZezuEventEmitter>("BoardEngineLevelTesting.IRaviZezuEventEmitter");
    game.Class<RaviZezuFactorySystemComposer>("BoardEngineLevelTesting.RaviZezuFactorySystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("RaviZezuEvents", &RaviZezuFactorySystemComposer::RaviZezuEvents);
}

} // namespace BoardEngineLevelTesting
