#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureManager {

class IFeatureManager;

// What one fetch of the feature lists reports.
struct SynchronizationData {
    using Features = std::vector<std::shared_ptr<DataClasses::FeatureData>>;

    // The running ids the fetch sent, on success and on failure.
    std::vector<std::string> reportedRunningFeatureInstances;
    Features cloudAvailableFeatures, cloudUnavailableFeatures, cloudUpcomingFeatures,
        cloudUnsupportedFeatures;
    std::vector<std::string> cloudEnded;
    // "Failed to get upcoming features: " and the answer's error; none on success.
    std::optional<std::string> cloudError;
};

using SynchronizationResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<SynchronizationData>>>;

// Fetches the feature lists from the back end, one fetch at a time.
class ICloudFeaturesRequester {
public:
    virtual ~ICloudFeaturesRequester() = default;
    // After a successful fetch only.
    virtual Engine::Signal<const SynchronizationData&>& Done() = 0;
    // Ends at once, leaving `result` empty, without a registered handler or while a fetch runs;
    // otherwise leaves the fetch's data in `result`, a failure's error text included. The manager is
    // taken by reference because it runs this in its own fiber, which its destructor ends; any other
    // caller holds the manager for as long as the routine runs.
    virtual Fibers::Routine Run(IFeatureManager& featureManager, SynchronizationResult result) = 0;
};

} // namespace KorvaneModules::FeatureManager
