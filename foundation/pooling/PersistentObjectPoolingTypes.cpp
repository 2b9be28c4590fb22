/*
 * Describes the pooling types to the reflection registry under their full names, so they can be
 * found and built by name. Interfaces are entered by name alone, while the two classes also state
 * which interface they implement and how they are constructed.
 */
#include "foundation/pooling/PersistentObjectPoolingTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/pooling/PersistentObjectPool.h"

namespace KorvaneModules::PersistentObjectPooling {

void RegisterPersistentObjectPoolingTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.persistent-object-pooling");
    assembly.Interface<IPersistentObjectPoolsCache>(
        "KorvaneModules.PersistentObjectPooling.IPersistentObjectPoolsCache");
    assembly.Interface<IPersistentObjectPoolTrackingStatus>(
        "KorvaneModules.PersistentObjectPooling.IPersistentObjectPoolTrackingStatus");
    assembly.Interface<IPersistentObjectPoolTrackingDataMap>(
        "KorvaneModules.PersistentObjectPooling.IPersistentObjectPoolTrackingDataMap");
    assembly.Interface<IPersistentObjectPoolTracker>(
        "KorvaneModules.PersistentObjectPooling.IPersistentObjectPoolTracker");
    assembly.Interface<IPersistentPoolsSessionInitializer>(
        "KorvaneModules.PersistentObjectPooling.IPersistentPoolsSessionInitializer");
    // The one session initializer entered here does nothing, so a system built with it has a
    // working cache that starts without pools.
    assembly
        .Class<MockedPersistentObjectPoolsSessionInitializer>(
            "KorvaneModules.PersistentObjectPooling.MockedPersistentObjectPoolsSessionInitializer")
        .Implements<IPersistentPoolsSessionInitializer>()
        .Constructor<>();
    // The constructor calls its initializer straight away, so the argument must not be null. The
    // fields are filled by that constructor; poolTrackingDataMap and poolTracker lead to one
    // object.
    assembly
        .Class<PersistentObjectPoolSystem>(
            "KorvaneModules.PersistentObjectPooling.PersistentObjectPoolSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IPersistentPoolsSessionInitializer>>(
            {.Parameters = {"sessionInitializer"}})
        .Field("persistentObjectPoolsCache", &PersistentObjectPoolSystem::persistentObjectPoolsCache)
        .Field("poolTrackingStatus", &PersistentObjectPoolSystem::poolTrackingStatus)
        .Field("poolTrackingDataMap", &PersistentObjectPoolSystem::poolTrackingDataMap)
        .Field("poolTracker", &PersistentObjectPoolSystem::poolTracker);
}

} // namespace KorvaneModules::PersistentObjectPooling
