/*
 * Decides which features count as the back end's, and swaps in the lists of a new answer.
 */
#include "liveops/feature_manager/cloud/CloudFeatureProvider.h"

namespace KorvaneModules::FeatureManager {

bool CloudFeatureProvider::IsCloudFeature(const FeatureData& featureData) {
    return !featureData.Source || featureData.Source->empty() || *featureData.Source == SourceName;
}

void CloudFeatureProvider::UpdateFeatures(Features available, Features upcoming, Features unavailable,
                                          Features unsupported) {
    // All four lists are replaced before the signal is raised, so a listener never sees old and
    // new lists mixed.
    cloudAvailableFeatures_ = std::move(available);
    cloudUpcomingFeatures_ = std::move(upcoming);
    cloudUnavailableFeatures_ = std::move(unavailable);
    cloudUnsupportedFeatures_ = std::move(unsupported);
    onUpdated_.Raise();
}

} // namespace KorvaneModules::FeatureManager
