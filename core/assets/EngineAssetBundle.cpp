/*
 * Adapts an engine bundle to the asset delivery interface, wrapping the text it returns in
 * TextAsset objects. A null engine bundle is tolerated throughout: it holds nothing, counts as not
 * loaded and ignores Unload().
 */
#include "core/assets/EngineAssetBundle.h"

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/storage/TextAsset.h"

namespace KorvaneModules::AssetDelivery {

namespace {
class EngineAssetRequest final : public AssetBundleRequest {
public:
    EngineAssetRequest(std::shared_ptr<Engine::AssetBundle> bundle, std::string name)
        : bundle_(std::move(bundle)), name_(std::move(name)) {}

protected:
    void Advance() override {
        if (bundle_) {
            if (auto text = bundle_->LoadAssetText(name_))
                asset_ = std::make_shared<Engine::TextAsset>(name_, std::move(*text));
        }
        // Completes even when there is no bundle or no such text, so a waiting caller is released
        // and finds a null asset.
        Complete();
    }

private:
    std::shared_ptr<Engine::AssetBundle> bundle_;
    std::string name_;
};
} // namespace

bool EngineAssetBundle::Contains(const std::string& assetName) const {
    return bundle_ && bundle_->Contains(assetName);
}

std::shared_ptr<Engine::TextAsset> EngineAssetBundle::LoadTextAsset(const std::string& assetName) {
    if (!bundle_) return nullptr;
    auto text = bundle_->LoadAssetText(assetName);
    return text ? std::make_shared<Engine::TextAsset>(assetName, std::move(*text)) : nullptr;
}

std::shared_ptr<AssetBundleRequest> EngineAssetBundle::LoadAssetAsync(const std::string& assetName) {
    // The request shares the engine bundle, not this wrapper, so it can outlive the wrapper.
    return std::make_shared<EngineAssetRequest>(bundle_, assetName);
}

void EngineAssetBundle::Unload(bool unloadAllLoadedObjects) {
    // The pointer is kept after unloading, so IsLoaded() goes on asking the engine bundle.
    if (bundle_) bundle_->Unload(unloadAllLoadedObjects);
}

bool EngineAssetBundle::IsLoaded() const {
    return bundle_ && bundle_->IsLoaded();
}

} // namespace KorvaneModules::AssetDelivery
