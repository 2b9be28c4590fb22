/*
 * Opens bundle files from the resources folder and serves them both directly and through the
 * download-request interface. CanGetBundle, Get and the requests all go through Open, which keeps
 * opened bundles by file name, so later calls reuse the loaded one.
 */
#include "services/view_assets/ShippedViewAssetBundles.h"

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Exceptions.h"

#include <filesystem>

namespace KorvaneModules::ViewAssetBundles {

namespace {

class ShippedBundleRequest final : public AssetDelivery::IDownloadRequest {
public:
    ShippedBundleRequest(std::shared_ptr<ShippedViewAssetBundles> bundles, AssetIdentifier identifier)
        : bundles_(std::move(bundles)), identifier_(std::move(identifier)) {}

    Fibers::Routine Download(std::shared_ptr<Fibers::EnumeratorResult<AssetDelivery::DownloadResult>> result,
                             std::function<void(float)> onProgress) override {
        if (onProgress) onProgress(0.0f);
        co_yield nullptr;
        // Checked first because Get throws for a missing bundle; here that must end as an error
        // text in the result, with progress left at 0.
        if (!bundles_->CanGetBundle(identifier_)) {
            result->value.error = "No shipped bundle " + AssetDelivery::BundleFileName(identifier_);
            co_return;
        }
        result->value.assetBundle = bundles_->Get(identifier_);
        result->value.Success = true;
        if (onProgress) onProgress(1.0f);
    }

private:
    std::shared_ptr<ShippedViewAssetBundles> bundles_;
    AssetIdentifier identifier_;
};

} // namespace

std::shared_ptr<AssetModels::ViewAssetBundle>
ShippedViewAssetBundles::Open(const AssetIdentifier& assetIdentifier) {
    const std::string fileName = AssetDelivery::BundleFileName(assetIdentifier);
    // Successes alone are stored, so a file that was missing is looked for again on the next call.
    if (const auto it = opened_.find(fileName); it != opened_.end()) return it->second;
    if (Engine::Resources::Root().empty() || !Engine::AssetBundle::IsValidAssetName(fileName)) return nullptr;
    const auto path = Engine::Resources::Root() / std::string(Folder) / fileName;
    std::error_code error;
    // The error_code overload returns false on a file system error instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    const auto engineBundle = Engine::AssetBundle::LoadFromFile(path.string());
    if (!engineBundle) return nullptr;
    auto bundle = AssetModels::ViewAssetBundle::FromEngineBundle(*engineBundle);
    opened_[fileName] = bundle;
    return bundle;
}

bool ShippedViewAssetBundles::CanGetBundle(const AssetIdentifier& assetIdentifier) {
    return Open(assetIdentifier) != nullptr;
}

std::shared_ptr<AssetModels::IViewAssetBundle>
ShippedViewAssetBundles::Get(const AssetIdentifier& assetIdentifier) {
    auto bundle = Open(assetIdentifier);
    if (!bundle) {
        throw System::Exception("Tried to get an asset before the asset bundle was downloaded for '" +
                                assetIdentifier.Id() + "'.");
    }
    return bundle;
}

std::shared_ptr<AssetDelivery::IDownloadRequest>
ShippedViewAssetBundles::CreateRequest(const AssetIdentifier& assetId, AssetDelivery::BundleLoadStrategy,
                                       AssetDelivery::DownloadPriority) {
    // shared_from_this throws std::bad_weak_ptr unless a std::shared_ptr already owns this object.
    // The request then keeps the provider alive. Load strategy and priority are ignored, as
    // nothing is fetched.
    return std::make_shared<ShippedBundleRequest>(shared_from_this(), assetId);
}

} // namespace KorvaneModules::ViewAssetBundles
