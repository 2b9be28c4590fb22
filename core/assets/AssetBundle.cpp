/*
 * Serves text assets from a list in memory, directly or through a request that does the same
 * lookup when polled. Unloading keeps the list but makes lookups fail.
 */
#include "core/assets/AssetBundle.h"

#include "platform/engine/storage/TextAsset.h"

#include <algorithm>

namespace KorvaneModules::AssetDelivery {

namespace {
// Completes on its first poll, as engine loads do in headless runs.
class MemoryAssetRequest final : public AssetBundleRequest {
public:
    MemoryAssetRequest(std::shared_ptr<MemoryAssetBundle> bundle, std::string name)
        : bundle_(std::move(bundle)), name_(std::move(name)) {}

protected:
    void Advance() override {
        // The lookup happens at the poll, so a bundle unloaded after the request was made yields a
        // null asset.
        asset_ = bundle_->LoadTextAsset(name_);
        Complete();
    }

private:
    std::shared_ptr<MemoryAssetBundle> bundle_;
    std::string name_;
};
} // namespace

bool MemoryAssetBundle::Contains(const std::string& assetName) const {
    return loaded_ &&
           std::any_of(assets_.begin(), assets_.end(), [&](const auto& a) { return a.first == assetName; });
}

std::shared_ptr<Engine::TextAsset> MemoryAssetBundle::LoadTextAsset(const std::string& assetName) {
    if (!loaded_) return nullptr;
    // With duplicate names the first entry wins, and each call makes a new TextAsset.
    for (const auto& [name, text] : assets_)
        if (name == assetName) return std::make_shared<Engine::TextAsset>(name, text);
    return nullptr;
}

std::shared_ptr<AssetBundleRequest> MemoryAssetBundle::LoadAssetAsync(const std::string& assetName) {
    // shared_from_this() needs the bundle to be owned by a shared_ptr already.
    return std::make_shared<MemoryAssetRequest>(shared_from_this(), assetName);
}

void MemoryAssetBundle::Unload(bool unloadAllLoadedObjects) {
    loaded_ = false;
    // Once true it stays true, even if a later unload passes false.
    unloadedAll_ = unloadedAll_ || unloadAllLoadedObjects;
}

} // namespace KorvaneModules::AssetDelivery
