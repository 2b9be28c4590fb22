#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::AssetDelivery {
class AssetDeliveryParameters;
class IAutomaticAssetBundlesAccessRepository;
} // namespace KorvaneModules::AssetDelivery

namespace Client::AssetDelivery {

// The game's contribution to asset delivery: automatic bundles, at most 3 downloads at a time.
class AssetDeliveryClientSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    static constexpr int MaxConcurrentDownloads = 3;

    explicit AssetDeliveryClientSystemComposer(
        std::shared_ptr<KorvaneModules::AssetDelivery::IAutomaticAssetBundlesAccessRepository>
            automaticAssetBundlesAccessRepository);

    std::shared_ptr<KorvaneModules::AssetDelivery::AssetDeliveryParameters> assetDeliveryParameters;
};

// The asset-delivery glue of start-up and this composer.
void RegisterAssetDeliveryClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::AssetDelivery
