/*
 * Describes a wired progression feature and the registry that holds it. A factory fills a
 * ProgressionFeature and registers it once; from then on it is shared as const and found by id or
 * by walking the list.
 */
#pragma once

#include "liveops/feature_manager/IFeatureManager.h"

#include <memory>
#include <string>
#include <vector>

namespace FeaturesCommon::ProgressionFeature {

class IProgressionFeatureActivator;
class IProgressionFeatureAssets;
class IProgressionFeatureClient;
class IProgressionFeatureInfoViewController;
class IProgressionFeatureIntroViewController;

// One wired progression feature, as its factory made it.
struct ProgressionFeature {
    // The key of the registry, compared exactly and unique within it.
    std::string FeatureId;
    KorvaneModules::FeatureManager::FeatureHandler FeatureTypeHandler;
    std::shared_ptr<IProgressionFeatureActivator> ProgressionFeatureActivator;
    std::shared_ptr<IProgressionFeatureIntroViewController> IntroViewController;
    std::shared_ptr<IProgressionFeatureInfoViewController> InfoViewController;
    std::shared_ptr<IProgressionFeatureClient> Client;
    std::shared_ptr<IProgressionFeatureAssets> Assets;
};

class IProgressionFeaturesRegistry {
public:
    virtual ~IProgressionFeaturesRegistry() = default;
    // In registration order.
    virtual std::vector<std::shared_ptr<const ProgressionFeature>> IterateAllFeatures() = 0;
    virtual std::vector<std::string> IterateAllFeatureIds() = 0;
    // Returns false when the id is unknown; that is an ordinary answer and does not throw.
    virtual bool TryGetFeature(const std::string& featureId,
                               std::shared_ptr<const ProgressionFeature>& feature) = 0;
    // A second feature of one id is a programming error and throws.
    virtual void RegisterFeature(std::shared_ptr<const ProgressionFeature> feature) = 0;
};

class ProgressionFeaturesRegistry final : public IProgressionFeaturesRegistry {
public:
    // Returns a copy of the list, so a caller can go on iterating while further features are
    // registered; it will not see those.
    std::vector<std::shared_ptr<const ProgressionFeature>> IterateAllFeatures() override { return features_; }
    std::vector<std::string> IterateAllFeatureIds() override;
    bool TryGetFeature(const std::string& featureId,
                       std::shared_ptr<const ProgressionFeature>& feature) override;
    void RegisterFeature(std::shared_ptr<const ProgressionFeature> feature) override;

private:
    // A vector keeps registration order, which a map keyed by id would lose. Uniqueness therefore
    // rests on the check in RegisterFeature.
    std::vector<std::shared_ptr<const ProgressionFeature>> features_;
};

} // namespace FeaturesCommon::ProgressionFeature
