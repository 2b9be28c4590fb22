#pragma once

#include "core/assets/AssetDelivery.h"
#include "services/assets/AssetDeliveryPolicy.h"
#include "services/assets/AssetType.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace KorvaneModules::AssetDelivery {

// Loads the assets of one kind of location and counts their uses.
class IAssetLocationHandler {
public:
    virtual ~IAssetLocationHandler() = default;
    virtual bool CanHandle(const IAssetLocation& location) const = 0;
    // Fills the box with the asset as `type` (see AssetType); leaves it empty when the asset
    // cannot be had.
    virtual Fibers::Routine Load(std::shared_ptr<IAssetLocation> location, AssetType type,
                                 IAssetLoader::LoadResult result) = 0;
    virtual void Release(const IAssetLocation& location) = 0;
    virtual Fibers::Routine UnloadReleased() = 0;

    template <class T>
    Fibers::Routine LoadAsset(std::shared_ptr<IAssetLocation> location,
                              std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>> result) {
        auto box = std::make_shared<Fibers::EnumeratorResult<IAssetLoader::LoadedAsset>>();
        co_yield Load(std::move(location), AssetType::Of<T>(), box);
        if (box->value) result->value = std::static_pointer_cast<T>(box->value);
    }
};

// An asset loader over a policy and the registered handlers; it remembers the uses it handed
// out so that they can all be given back at once.
class AssetLoader final : public IAssetLoader {
public:
    AssetLoader(std::shared_ptr<IAssetDeliveryPolicy> policy,
                std::vector<std::shared_ptr<IAssetLocationHandler>> handlers);

    // Matches the type exactly (see AssetType::Exact): callers that know the type use the typed form.
    Fibers::Routine LoadAsset(std::string assetId, std::type_index type, LoadResult loadResult) override;

    // A component type is taken from the root of the object template of that id; anything else
    // is loaded by the location's handler as that type.
    template <class T>
    Fibers::Routine LoadAsset(std::string assetId,
                              std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>> loadResult) {
        auto location = Locate(assetId);
        auto handler = HandlerFor(*location);
        if constexpr (std::is_base_of_v<Engine::Component, T>)
            co_yield LoadComponentFromGameObject<T>(handler, location, loadResult);
        else
            co_yield handler->template LoadAsset<T>(location, loadResult);
        if (loadResult->value) ++references_[assetId];
    }

    template <class T>
    static Fibers::Routine
    LoadComponentFromGameObject(std::shared_ptr<IAssetLocationHandler> handler,
                                std::shared_ptr<IAssetLocation> location,
                                std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>> loadResult) {
        auto prefab = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::GameObject>>>();
        co_yield handler->template LoadAsset<Engine::GameObject>(location, prefab);
        if (!prefab->value) co_return;
        if (T* component = prefab->value->template GetComponent<T>())
            loadResult->value = std::shared_ptr<T>(prefab->value, component);
        else
            handler->Release(*location); // nothing was handed out, so the template's use goes back
    }

    void ReleaseAsset(const std::string& assetId) override;
    Fibers::Routine UnloadReleasedAssets() override;
    Fibers::Routine ReleaseAndUnloadAllAssets();
    int References(const std::string& assetId) const;

private:
    std::shared_ptr<IAssetLocation> Locate(const std::string& assetId) const;
    std::shared_ptr<IAssetLocationHandler> HandlerFor(const IAssetLocation& location) const;

    std::shared_ptr<IAssetDeliveryPolicy> policy_;
    std::vector<std::shared_ptr<IAssetLocationHandler>> handlers_;
    std::map<std::string, int> references_;
};

class AutomaticAssetBundleHandler;

// Automatic bundles shipped inside the game as registered object templates: every bundle named
// here counts as downloaded, and a bundle's assets are the templates registered under
// "<bundle id>/<asset name>". Loading is the automatic-bundle handler's, over these bundles.
class ShippedBundleHandler final : public IAssetLocationHandler {
public:
    explicit ShippedBundleHandler(std::set<std::string> shippedBundles);

    bool IsDownloaded(const std::string& bundleId) const { return shipped_->contains(bundleId); }
    bool IsLoadedIntoMemory(const std::string& bundleId) const;
    int BundleReferences(const std::string& bundleId) const;

    bool CanHandle(const IAssetLocation& location) const override;
    Fibers::Routine Load(std::shared_ptr<IAssetLocation> location, AssetType type,
                         IAssetLoader::LoadResult result) override;
    void Release(const IAssetLocation& location) override;
    Fibers::Routine UnloadReleased() override;

private:
    std::shared_ptr<const std::set<std::string>> shipped_;
    std::shared_ptr<AutomaticAssetBundleHandler> bundles_;
};

// The delivery service: one asset loader per policy, sharing the service's handlers.
class AssetDeliveryService final : public IAssetDelivery {
public:
    explicit AssetDeliveryService(std::vector<std::shared_ptr<IAssetLocationHandler>> handlers)
        : handlers_(std::move(handlers)) {}
    std::shared_ptr<AssetLoader> CreateAssetLoader(std::shared_ptr<IAssetDeliveryPolicy> policy) const {
        return std::make_shared<AssetLoader>(std::move(policy), handlers_);
    }

private:
    std::vector<std::shared_ptr<IAssetLocationHandler>> handlers_;
};

} // namespace KorvaneModules::AssetDelivery
