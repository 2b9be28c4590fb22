#pragma once

namespace KorvaneModules::FeatureManager {

// Makes the feature-list requests. Its operations arrive with the feature framework.
class IFeaturesCloudRequestFactory {
public:
    virtual ~IFeaturesCloudRequestFactory() = default;
};

} // namespace KorvaneModules::FeatureManager
