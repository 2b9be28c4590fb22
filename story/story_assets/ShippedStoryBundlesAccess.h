#pragma once

#include "core/assets/AssetDelivery.h"

#include <map>
#include <memory>
#include <string>

namespace Client::Story {

// The automatic bundles, with the story's shipped bundle files counting as downloaded: opening
// one reads its file under the resources. Other bundles are the inner repository's.
class ShippedStoryBundlesAccessRepository final
    : public KorvaneModules::AssetDelivery::IAutomaticAssetBundlesAccessRepository {
public:
    explicit ShippedStoryBundlesAccessRepository(
        std::shared_ptr<KorvaneModules::AssetDelivery::IAutomaticAssetBundlesAccessRepository> inner)
        : inner_(std::move(inner)) {}
    std::shared_ptr<KorvaneModules::AssetDelivery::IAutomaticAssetBundleAccess>
    Get(const KorvaneModules::AssetDelivery::IAssetIdentifier& identifier) override;

private:
    std::shared_ptr<KorvaneModules::AssetDelivery::IAutomaticAssetBundlesAccessRepository> inner_;
    std::map<std::string, std::shared_ptr<KorvaneModules::AssetDelivery::IAutomaticAssetBundleAccess>>
        shipped_;
};

} // namespace Client::Story
