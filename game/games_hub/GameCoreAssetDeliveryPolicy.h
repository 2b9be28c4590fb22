/*
 * Maps any asset id of one game core to a location in that core's single bundle.
 */
#pragma once

#include "services/assets/AssetDeliveryPolicy.h"

#include <string>
#include <vector>

namespace KorvaneModules::GamesHub::GameCore {

// Places a game core's assets inside its automatic asset bundle.
class GameCoreAssetDeliveryPolicy final : public AssetDelivery::IAssetDeliveryPolicy {
public:
    GameCoreAssetDeliveryPolicy(std::string bundleId, std::string editorAssetsFolder,
                                std::vector<std::string> bundleTags)
        : bundleId_(std::move(bundleId)), editorAssetsFolder_(std::move(editorAssetsFolder)),
          bundleTags_(std::move(bundleTags)) {}

    // Makes a new location on every call and does not check that the asset exists. With the bundle
    // id "chess", the assets "board" and "pieces" both get a location in "chess" with the same
    // tags.
    std::shared_ptr<AssetDelivery::IAssetLocation>
    GetLocationForAsset(const std::string& assetId) const override {
        return std::make_shared<AssetDelivery::AutomaticAssetBundleLocation>(assetId, bundleId_, bundleTags_);
    }
    // For the authoring tools only.
    const std::string& EditorAssetsFolder() const { return editorAssetsFolder_; }

private:
    std::string bundleId_;
    // Plays no part in the location returned above.
    std::string editorAssetsFolder_;
    std::vector<std::string> bundleTags_;
};

} // namespace KorvaneModules::GamesHub::GameCore
