#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "devtools/level_testing/IRaviZezuEvents.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::PersistentObjectPooling {
class IPersistentObjectPoolTrackingStatus;
class IPersistentObjectPoolTrackingDataMap;
class IPersistentObjectPoolTracker;
} // namespace KorvaneModules::PersistentObjectPooling

namespace BoardEngineLevelTesting {

// Resolving it makes the container build the pools' tracking services and the tester's play-flow
// events; it keeps nothing and offers nothing.
class PersistentObjectPoolingClientSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    PersistentObjectPoolingClientSystemComposer(
        std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolTrackingStatus> status,
        std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolTrackingDataMap>
            dataMap,
        std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolTracker> tracker,
        std::shared_ptr<IRaviZezuEvents> playFlowEvents);
};

// The composer and the tester's play-flow events, for the container.
void RegisterPoolTrackingTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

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
