/*
 * Keeps the wired features in a list and finds them by comparing ids one after another, with
 * registration refusing an id that is already there.
 */
#include "liveops/progression_features/ProgressionFeatureRegistry.h"

#include "platform/system/Exceptions.h"

namespace FeaturesCommon::ProgressionFeature {

std::vector<std::string> ProgressionFeaturesRegistry::IterateAllFeatureIds() {
    std::vector<std::string> ids;
    ids.reserve(features_.size());
    for (const auto& feature : features_)
        ids.push_back(feature->FeatureId);
    return ids;
}

bool ProgressionFeaturesRegistry::TryGetFeature(const std::string& featureId,
                                                std::shared_ptr<const ProgressionFeature>& feature) {
    // A linear scan with exact comparison. On a miss the output argument is left untouched, so
    // callers must go by the returned bool.
    for (const auto& registered : features_) {
        if (registered->FeatureId != featureId) continue;
        feature = registered;
        return true;
    }
    return false;
}

void ProgressionFeaturesRegistry::RegisterFeature(std::shared_ptr<const ProgressionFeature> feature) {
    std::shared_ptr<const ProgressionFeature> existing;
    // Checked before the list is changed, so a refused feature leaves the registry as it was.
    if (TryGetFeature(feature->FeatureId, existing))
        throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                        feature->FeatureId);
    features_.push_back(std::move(feature));
}

} // namespace FeaturesCommon::ProgressionFeature
