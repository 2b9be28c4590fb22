#pragma once

#include "core/fibers/Routine.h"
#include "core/json/Value.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureManager {

// What one fetch of the feature lists sends.
struct FeaturesCloudRequestParameters {
    // Every activated instance of the back end's, of every registered handler.
    std::vector<std::string> RunningFeatureIds;
    // Feature type to the meta-data version its handler understands.
    System::OrderedMap<std::string, std::int32_t> AcceptedMetaDataVersions;
    std::vector<std::string> DeactivatedFeatureIds;
    KorvaneModules::JSON::Hashtable TargetingParameters;
};

// The feature-list answer as the feature manager sees it.
struct FeaturesCloudResponse {
    using Features = std::vector<std::shared_ptr<DataClasses::FeatureData>>;

    bool Succeeded = false;
    // A missing list is an empty one.
    Features Available, Unavailable, Upcoming, Unsupported;
    std::vector<std::string> Ended;
    // On failure.
    std::string ErrorInfo;
};

class IFeaturesCloudRequest {
public:
    virtual ~IFeaturesCloudRequest() = default;
    // Run once inside a fiber.
    virtual Fibers::Routine Execute() = 0;
    // After Execute has ended.
    virtual FeaturesCloudResponse GetResponse() = 0;
};

// Makes the feature-list requests.
class IFeaturesCloudRequestFactory {
public:
    virtual ~IFeaturesCloudRequestFactory() = default;
    virtual std::shared_ptr<IFeaturesCloudRequest>
    CreateRequest(FeaturesCloudRequestParameters parameters) = 0;
};

} // namespace KorvaneModules::FeatureManager
