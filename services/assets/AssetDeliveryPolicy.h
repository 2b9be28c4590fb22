#pragma once

#include "core/assets/AssetDelivery.h"

#include <memory>
#include <string>

namespace KorvaneModules::AssetDelivery {

// Where an asset is loaded from.
class IAssetDeliveryPolicy {
public:
    virtual ~IAssetDeliveryPolicy() = default;
    virtual std::shared_ptr<IAssetLocation> GetLocationForAsset(const std::string& assetId) const = 0;
};

} // namespace KorvaneModules::AssetDelivery
