#include "devtools/level_testing/PoolTrackingHooks.h"

#include "foundation/pooling/PersistentObjectPoolTracker.h"

namespace BoardEngineLevelTesting {

PersistentObjectPoolingTrackingStarter::PersistentObjectPoolingTrackingStarter(
    IRaviZezuEvents& events,
    std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolTrackingStatus> status)
    : status_(std::move(status)) {
    created_ = events.RaviZezuCreated().Subscribe([this](RaviZezu*) {
        if (PersistentObjectPoolingTrackerWindowProperties::IsWindowOpen) status_->StartTracking();
    });
}

} // namespace BoardEngineLevelTesting
