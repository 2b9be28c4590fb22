/*
 * Turns asset ids into loaded assets and serves bundles whose content is already registered as
 * object templates. A loader asks its policy for a location, picks a handler for it, and counts
 * per id what it handed out, so that the uses can be given back one by one or all together. The
 * shipped-bundle handler forwards its work to an automatic-bundle handler, feeding it with
 * download requests that open registered templates instead of fetching anything.
 */
#include "services/assets/AssetLoader.h"

#include "base/logging/Log.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/system/Exceptions.h"
#include "services/assets/AutomaticAssetBundleHandler.h"
#include "services/assets/LogCategory.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::AssetDelivery {

AssetLoader::AssetLoader(std::shared_ptr<IAssetDeliveryPolicy> policy,
                         std::vector<std::shared_ptr<IAssetLocationHandler>> handlers)
    : policy_(std::move(policy)), handlers_(std::move(handlers)) {}

// Does not return null: a missing policy and a policy without an answer both end in the exception,
// so callers dereference the result unchecked.
std::shared_ptr<IAssetLocation> AssetLoader::Locate(const std::string& assetId) const {
    auto location = policy_ ? policy_->GetLocationForAsset(assetId) : nullptr;
    if (!location) {
        const auto* policy = policy_.get();
        const std::string policyName =
            policy ? Korvane::SimpleTypeName(typeid(*policy).name()) : std::string("(no policy)");
        throw System::ArgumentException(policyName + " returned a null location for asset " + assetId);
    }
    return location;
}

// The first handler in list order that accepts the location wins, so order matters when two accept
// the same kind. Null entries are skipped.
std::shared_ptr<IAssetLocationHandler> AssetLoader::HandlerFor(const IAssetLocation& location) const {
    for (const auto& handler : handlers_)
        if (handler && handler->CanHandle(location)) return handler;
    throw System::InvalidOperationException("No registered handler can handle asset location of type " +
                                            Korvane::SimpleTypeName(typeid(location).name()));
}

Fibers::Routine AssetLoader::LoadAsset(std::string assetId, std::type_index type, LoadResult loadResult) {
    auto location = Locate(assetId);
    auto handler = HandlerFor(*location);
    co_yield handler->Load(location, AssetType::Exact(type), loadResult);
    // Counted only when the box was filled, so a load that found nothing owes no release.
    if (loadResult && loadResult->value) ++references_[assetId];
}

void AssetLoader::ReleaseAsset(const std::string& assetId) {
    auto location = Locate(assetId);
    auto found = references_.find(assetId);
    if (found == references_.end()) return; // nothing of it was handed out by this loader
    // The handler's count drops by one for each use this loader counted, which keeps the two
    // counts in step.
    HandlerFor(*location)->Release(*location);
    // An id leaves the map at zero; the loop in ReleaseAndUnloadAllAssets ends only because of
    // this.
    if (--found->second == 0) references_.erase(found);
}

Fibers::Routine AssetLoader::UnloadReleasedAssets() {
    for (const auto& handler : handlers_)
        if (handler) co_yield handler->UnloadReleased();
}

Fibers::Routine AssetLoader::ReleaseAndUnloadAllAssets() {
    // Each pass gives back one use: ids counted 2 and 1 take three passes.
    while (!references_.empty()) {
        // A copy, since ReleaseAsset may erase the map entry that owns the key.
        const auto id = references_.begin()->first;
        ReleaseAsset(id);
    }
    // Comes after the releases because handlers drop only what has no uses left. Handlers can be
    // shared between loaders, so a bundle another loader still uses stays.
    co_yield UnloadReleasedAssets();
}

int AssetLoader::References(const std::string& assetId) const {
    auto found = references_.find(assetId);
    return found == references_.end() ? 0 : found->second;
}

// ---- shipped bundles ----------------------------------------------------------------------------
namespace {

// A shipped bundle: its assets are the registered templates under its id.
class RegisteredTemplatesBundle final : public AssetModels::IViewAssetBundle,
                                        public std::enable_shared_from_this<RegisteredTemplatesBundle> {
public:
    explicit RegisteredTemplatesBundle(std::string bundleId) : bundleId_(std::move(bundleId)) {}

    // Bundle "ui" and name "Button" look up the template "ui/Button"; an unregistered path gives
    // null, not an error.
    Engine::Object* LoadAsset(const std::string& name) override {
        const std::string path = bundleId_ + "/" + name;
        return Engine::ObjectTemplates::Contains(path) ? Engine::ObjectTemplates::Load(path) : nullptr;
    }
    // The request receives shared ownership of the bundle. shared_from_this needs an object
    // already owned by a shared_ptr, which holds because Request creates it with make_shared.
    std::shared_ptr<AssetModels::ViewAssetBundleRequest> LoadAssetAsync(const std::string& name) override {
        return std::make_shared<AssetModels::InMemoryAssetRequest>(shared_from_this(), name);
    }

private:
    std::string bundleId_;
};

// Stands in for a downloader: a request succeeds exactly when the bundle's id is in the shipped
// set.
class ShippedBundleRequests final : public IDownloadRequestFactory {
public:
    explicit ShippedBundleRequests(std::shared_ptr<const std::set<std::string>> shipped)
        : shipped_(std::move(shipped)) {}

    std::shared_ptr<IDownloadRequest> CreateRequest(const AssetIdentifier& assetId, BundleLoadStrategy,
                                                    DownloadPriority) override {
        // Only the id decides; tags, load strategy and priority play no part in whether or what
        // the request opens.
        return std::make_shared<Request>(shipped_->contains(assetId.Id()), assetId.Id());
    }

private:
    class Request final : public IDownloadRequest {
    public:
        Request(bool shipped, std::string bundleId) : shipped_(shipped), bundleId_(std::move(bundleId)) {}
        Fibers::Routine Download(std::shared_ptr<Fibers::EnumeratorResult<DownloadResult>> result,
                                 std::function<void(float)> onProgress) override {
            // The callback may be empty, as it is when LoadBundle starts the download.
            if (onProgress) onProgress(0.0f);
            if (!shipped_) {
                // Success keeps its default of false, and LoadBundle puts this text in its log
                // message.
                result->value.error = "not on the device";
                co_return;
            }
            co_yield nullptr; // opening a bundle takes at least a frame
            result->value.Success = true;
            result->value.assetBundle = std::make_shared<RegisteredTemplatesBundle>(bundleId_);
            if (onProgress) onProgress(1.0f);
        }

    private:
        bool shipped_;
        std::string bundleId_;
    };

    // The same set that ShippedBundleHandler answers IsDownloaded from; it is const, so the two
    // cannot drift apart.
    std::shared_ptr<const std::set<std::string>> shipped_;
};

} // namespace

// The second initializer reads shipped_, so shipped_ must stay declared before bundles_ in the
// class: members are initialized in declaration order.
ShippedBundleHandler::ShippedBundleHandler(std::set<std::string> shippedBundles)
    : shipped_(std::make_shared<const std::set<std::string>>(std::move(shippedBundles))),
      bundles_(
          std::make_shared<AutomaticAssetBundleHandler>(std::make_shared<ShippedBundleRequests>(shipped_))) {}

bool ShippedBundleHandler::IsLoadedIntoMemory(const std::string& bundleId) const {
    return bundles_->IsLoadedIntoMemory(AssetIdentifier(bundleId));
}

int ShippedBundleHandler::BundleReferences(const std::string& bundleId) const {
    return bundles_->BundleReferences(AssetIdentifier(bundleId));
}

bool ShippedBundleHandler::CanHandle(const IAssetLocation& location) const {
    return bundles_->CanHandle(location);
}

Fibers::Routine ShippedBundleHandler::Load(std::shared_ptr<IAssetLocation> location, AssetType type,
                                           IAssetLoader::LoadResult result) {
    // Not a coroutine itself: it returns the inner handler's routine directly, so waiting, caching
    // and counting all happen there.
    return bundles_->Load(std::move(location), type, std::move(result));
}

void ShippedBundleHandler::Release(const IAssetLocation& location) {
    bundles_->Release(location);
}

Fibers::Routine ShippedBundleHandler::UnloadReleased() {
    return bundles_->UnloadReleased();
}

} // namespace KorvaneModules::AssetDelivery
