#include "services/assets/AssetLoader.h"

#include "foundation/logging/Log.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/system/Exceptions.h"
#include "services/assets/LogCategory.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::AssetDelivery {

AssetLoader::AssetLoader(std::shared_ptr<IAssetDeliveryPolicy> policy,
                         std::vector<std::shared_ptr<IAssetLocationHandler>> handlers)
    : policy_(std::move(policy)), handlers_(std::move(handlers)) {}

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
    if (loadResult && loadResult->value) ++references_[assetId];
}

void AssetLoader::ReleaseAsset(const std::string& assetId) {
    auto location = Locate(assetId);
    auto found = references_.find(assetId);
    if (found == references_.end()) return; // nothing of it was handed out by this loader
    HandlerFor(*location)->Release(*location);
    if (--found->second == 0) references_.erase(found);
}

Fibers::Routine AssetLoader::UnloadReleasedAssets() {
    for (const auto& handler : handlers_)
        if (handler) co_yield handler->UnloadReleased();
}

Fibers::Routine AssetLoader::ReleaseAndUnloadAllAssets() {
    while (!references_.empty()) {
        const auto id = references_.begin()->first;
        ReleaseAsset(id);
    }
    co_yield UnloadReleasedAssets();
}

int AssetLoader::References(const std::string& assetId) const {
    auto found = references_.find(assetId);
    return found == references_.end() ? 0 : found->second;
}

// ---- shipped bundles ----------------------------------------------------------------------------
bool ShippedBundleHandler::CanHandle(const IAssetLocation& location) const {
    return dynamic_cast<const AutomaticAssetBundleLocation*>(&location) != nullptr;
}

bool ShippedBundleHandler::IsLoadedIntoMemory(const std::string& bundleId) const {
    return loaded_.contains(bundleId);
}

int ShippedBundleHandler::BundleReferences(const std::string& bundleId) const {
    auto found = bundleReferences_.find(bundleId);
    return found == bundleReferences_.end() ? 0 : found->second;
}

Fibers::Routine ShippedBundleHandler::Load(std::shared_ptr<IAssetLocation> location, AssetType type,
                                           IAssetLoader::LoadResult result) {
    const auto& bundle = static_cast<const AutomaticAssetBundleLocation&>(*location);
    if (!IsDownloaded(bundle.BundleId())) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
            return "Asset bundle " + bundle.BundleId() + " is not on the device";
        });
        co_return;
    }
    co_yield nullptr; // a bundle load takes at least a frame
    const std::string templatePath = bundle.BundleId() + "/" + bundle.AssetName();
    std::shared_ptr<void> asset;
    if (Engine::ObjectTemplates::Contains(templatePath)) {
        // Templates live as long as the registry: the pointer owns nothing.
        auto* root = Engine::ObjectTemplates::Load(templatePath);
        if (root) asset = type.View(std::shared_ptr<Engine::Object>(std::shared_ptr<Engine::Object>(), root));
    }
    if (!asset) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
            return "Asset bundle " + bundle.BundleId() + " has no asset " + bundle.AssetName() +
                   " of the type asked for";
        });
        co_return;
    }
    loaded_.insert(bundle.BundleId());
    ++bundleReferences_[bundle.BundleId()];
    if (result) result->value = std::move(asset);
}

void ShippedBundleHandler::Release(const IAssetLocation& location) {
    const auto& bundle = static_cast<const AutomaticAssetBundleLocation&>(location);
    auto found = bundleReferences_.find(bundle.BundleId());
    if (found == bundleReferences_.end()) return;
    if (--found->second == 0) bundleReferences_.erase(found);
}

Fibers::Routine ShippedBundleHandler::UnloadReleased() {
    for (auto it = loaded_.begin(); it != loaded_.end();)
        it = bundleReferences_.contains(*it) ? std::next(it) : loaded_.erase(it);
    co_return;
}

} // namespace KorvaneModules::AssetDelivery
