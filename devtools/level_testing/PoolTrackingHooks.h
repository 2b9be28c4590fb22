#pragma once

#include "devtools/level_testing/IRaviZezuEvents.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::PersistentObjectPooling {
class IPersistentObjectPoolTrackingStatus;
class IPersistentObjectPoolTrackingDataMap;
class IPersistentObjectPoolTracker;
} // namespace KorvaneModules::PersistentObjectPooling

namespace BoardEngineLevelTesting {

// What a developer window showing the pools' tracking data reads and sets.
struct PersistentObjectPoolingTrackerWindowProperties {
    static inline std::shared_ptr<
        KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolTrackingDataMap>
        TrackingDataMap;
    static inline std::shared_ptr<
        KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolTrackingStatus>
        TrackingStatus;
    static inline std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolTracker>
        PoolTracker;
    static inline bool IsWindowOpen = false;
};

// Starts pool tracking for each play flow the level tester creates while the window is open.
class PersistentObjectPoolingTrackingStarter {
public:
    PersistentObjectPoolingTrackingStarter(
        IRaviZezuEvents& events,
        std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolTrackingStatus> status);

private:
    std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolTrackingStatus> status_;
    Engine::Subscription created_;
};

} // namespace BoardEngineLevelTesting
