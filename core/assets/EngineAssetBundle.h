#pragma once

#include "core/assets/AssetBundle.h"

#include <memory>

namespace Engine {
class AssetBundle;
}

namespace KorvaneModules::AssetDelivery {

// A bundle file loaded into the engine's container, as asset delivery hands it out; readers that
// need the engine's own bundle (the level databases) take it from here.
class EngineAssetBundle : public IAssetBundle {
public:
    explicit EngineAssetBundle(std::shared_ptr<Engine::AssetBundle> bundle) : bundle_(std::move(bundle)) {}

    const std::shared_ptr<Engine::AssetBundle>& Bundle() const { return bundle_; }

    bool Contains(const std::string& assetName) const override;
    std::shared_ptr<Engine::TextAsset> LoadTextAsset(const std::string& assetName) override;
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName) override;
    void Unload(bool unloadAllLoadedObjects) override;
    bool IsLoaded() const override;

private:
    std::shared_ptr<Engine::AssetBundle> bundle_;
};

} // namespace KorvaneModules::AssetDelivery
