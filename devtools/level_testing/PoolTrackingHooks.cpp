/*
 * Ties object pool tracking to the level tester's play flows in two separate ways. The composer is
 * registered by name for the container, and its constructor's parameter list is what gets the
 * tracking services and the event source built. The starter listens for new flows and switches
 * tracking on through the status service.
 */
#include "devtools/level_testing/PoolTrackingHooks.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"

namespace BoardEngineLevelTesting {

namespace Pooling = KorvaneModules::PersistentObjectPooling;

PersistentObjectPoolingClientSystemComposer::PersistentObjectPoolingClientSystemComposer(
    std::shared_ptr<Pooling::IPersistentObjectPoolTrackingStatus> /*status*/,
    std::shared_ptr<Pooling::IPersistentObjectPoolTrackingDataMap> /*dataMap*/,
    std::shared_ptr<Pooling::IPersistentObjectPoolTracker> /*tracker*/,
    std::shared_ptr<IRaviZezuEvents> /*playFlowEvents*/) {}

void RegisterPoolTrackingTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IRaviZezuEvents>("BoardEngineLevelTesting.IRaviZezuEvents");
    // The constructor's types and the parameter names pair up by position, so a changed parameter
    // has to be changed in all three lists.
    game.Class<PersistentObjectPoolingClientSystemComposer>(
            "BoardEngineLevelTesting.PersistentObjectPoolingClientSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Pooling::IPersistentObjectPoolTrackingStatus>,
                     std::shared_ptr<Pooling::IPersistentObjectPoolTrackingDataMap>,
                     std::shared_ptr<Pooling::IPersistentObjectPoolTracker>,
                     std::shared_ptr<IRaviZezuEvents>>(
            {.Parameters = {"status", "dataMap", "tracker", "playFlowEvents"}});
}

PersistentObjectPoolingTrackingStarter::PersistentObjectPoolingTrackingStarter(
    IRaviZezuEvents& events,
    std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolTrackingStatus> status)
    : status_(std::move(status)) {
    // The handler captures a raw this, so the starter has to stay at one address while subscribed.
    created_ = events.RaviZezuCreated().Subscribe([this](IRaviZezu*) {
        // The flag is read as each flow is announced, so a window opened later starts nothing
        // until the next flow.
        if (PersistentObjectPoolingTrackerWindowProperties::IsWindowOpen) status_->StartTracking();
    });
}

} // namespace BoardEngineLevelTesting
