#pragma once

#include "platform/engine/storage/AsyncOperation.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class TextAsset;
}

namespace KorvaneModules::AssetDelivery {

// A pending asynchronous load of one asset from a bundle; `asset` is set once it is done (null
// when the bundle has no text asset of that name).
class AssetBundleRequest : public Engine::AsyncOperation {
public:
    std::shared_ptr<Engine::TextAsset> asset() const { return asset_; }

protected:
    std::shared_ptr<Engine::TextAsset> asset_;
};

// A loaded asset bundle as asset delivery hands it out: named assets, loaded synchronously or
// asynchronously, and an unload that can also drop every asset loaded from it.
class IAssetBundle {
public:
    virtual ~IAssetBundle() = default;
    virtual bool Contains(const std::string& assetName) const = 0;
    // Null when the bundle holds no asset of that name.
    virtual std::shared_ptr<Engine::TextAsset> LoadTextAsset(const std::string& assetName) = 0;
    virtual std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName) = 0;
    virtual void Unload(bool unloadAllLoadedObjects) = 0;
    virtual bool IsLoaded() const = 0;
};

// A bundle whose assets are texts in memory: what the download cache gives back once a bundle
// file is read, and what tests build directly.
class MemoryAssetBundle : public IAssetBundle, public std::enable_shared_from_this<MemoryAssetBundle> {
public:
    MemoryAssetBundle() = default;
    explicit MemoryAssetBundle(std::vector<std::pair<std::string, std::string>> assets)
        : assets_(std::move(assets)) {}

    bool Contains(const std::string& assetName) const override;
    std::shared_ptr<Engine::TextAsset> LoadTextAsset(const std::string& assetName) override;
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName) override;
    void Unload(bool unloadAllLoadedObjects) override;
    bool IsLoaded() const override { return loaded_; }
    bool UnloadedAllObjects() const { return unloadedAll_; }

private:
    std::vector<std::pair<std::string, std::string>> assets_;
    bool loaded_ = true;
    bool unloadedAll_ = false;
};

} // namespace KorvaneModules::AssetDelivery
