#pragma once

#include "liveops/feature_manager/FeatureDataProviders.h"

namespace KorvaneModules::FeatureManager {

// The feature lists of the back end's last successful answer; empty until the first of the run.
class CloudFeatureProvider final : public IFeatureDataProvider {
public:
    static constexpr const char* SourceName = "cloud";

    // Instances the client started itself have no source and count as the back end's.
    static bool IsCloudFeature(const FeatureData& featureData);

    // Keeps the lists themselves and announces them.
    void UpdateFeatures(Features available, Features upcoming, Features unavailable, Features unsupported);

    Engine::Signal<>& OnUpdated() override { return onUpdated_; }
    const Features* GetAvailableFeatures() const override { return &cloudAvailableFeatures_; }
    const Features* GetUpcomingFeatures() const override { return &cloudUpcomingFeatures_; }
    const Features* GetUnavailableFeatures() const override { return &cloudUnavailableFeatures_; }
    const Features* GetUnsupportedFeatures() const override { return &cloudUnsupportedFeatures_; }
    std::string GetSourceName() const override { return SourceName; }

private:
    Features cloudAvailableFeatures_, cloudUpcomingFeatures_, cloudUnavailableFeatures_,
        cloudUnsupportedFeatures_;
    Engine::Signal<> onUpdated_;
};

} // namespace KorvaneModules::FeatureManager
