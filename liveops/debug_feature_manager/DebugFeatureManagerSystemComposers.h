#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/debug_feature_manager/DebugFeatureConfig.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/feature_manager/IFeaturesCloudRequestFactory.h"

#include <memory>

namespace KorvaneModules::DebugFeatureManager {

// The game offers only the activation switch: no local feature sets and no request factory of its
// own, so the container takes the real factory from the feature framework's composer.
class DebugFeatureManagerRequestFactorySystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit DebugFeatureManagerRequestFactorySystemComposer(
        std::shared_ptr<FeatureManager::IFeaturesCloudRequestFactory> featuresCloudRequestFactory);

    const std::shared_ptr<FeatureManager::IFeaturesCloudRequestFactory> featuresCloudRequestFactory;
    const std::shared_ptr<IDebugFeatureConfigProvider> debugFeatureConfigProvider;
    const std::shared_ptr<IDebugFeatureConfigActivationController> debugFeatureConfigActivationController;
};

class DebugFeatureManagerSystemComposer final : public SystemComposition::ISystemComposer {
public:
    DebugFeatureManagerSystemComposer(
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<IDebugFeatureConfigProvider> debugFeatureConfigProvider);
};

void RegisterDebugFeatureManagerTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::DebugFeatureManager
