/*
 * Lets bundles that ship as story files be used through the same access interface as other
 * automatic bundles. Get creates one access object for each shipped bundle id and keeps it in
 * shipped_, so its callers share one loaded bundle. Identifiers with tags, or without a shipped
 * file, go on to the inner repository, and give null if there is none.
 */
#include "story/story_assets/ShippedStoryBundlesAccess.h"

#include "core/assets/AssetBundle.h"
#include "core/assets/AssetIdentifier.h"
#include "core/assets/EngineAssetBundle.h"
#include "platform/engine/assets/AssetBundle.h"
#include "story/story_content/StoryPrerequisites.h"

namespace Client::Story {

namespace AssetDelivery = KorvaneModules::AssetDelivery;

namespace {
class ShippedBundleAccess final : public AssetDelivery::IAutomaticAssetBundleAccess {
public:
    explicit ShippedBundleAccess(std::string path) : path_(std::move(path)) {}
    bool IsAssetBundleDownloaded() const override { return true; }
    bool IsAssetBundleLoadedIntoMemory() const override { return bundle_ != nullptr; }
    bool IsDownloading() const override { return false; }
    bool IsUnloading() const override { return false; }
    Fibers::Routine Download(AssetDelivery::DownloadPriority) override { co_return; }
    // Opens the file on the first call and returns the same bundle afterwards. A file that does
    // not open leaves bundle_ empty, so this call gives null and the next one tries again.
    std::shared_ptr<AssetDelivery::IAssetBundle> LoadFromCache() override {
        if (!bundle_)
            if (auto file = Engine::AssetBundle::LoadFromFile(path_))
                bundle_ = std::make_shared<AssetDelivery::EngineAssetBundle>(std::move(file));
        return bundle_;
    }
    std::shared_ptr<AssetDelivery::IAssetBundle> Get() const override { return bundle_; }
    Fibers::Routine Unload(bool unloadAllLoadedObjects) override {
        if (bundle_) bundle_->Unload(unloadAllLoadedObjects);
        // Dropping the pointer makes the next LoadFromCache read the file again.
        bundle_ = nullptr;
        co_return;
    }

private:
    std::string path_;
    std::shared_ptr<AssetDelivery::IAssetBundle> bundle_;
};
} // namespace

std::shared_ptr<AssetDelivery::IAutomaticAssetBundleAccess>
ShippedStoryBundlesAccessRepository::Get(const AssetDelivery::IAssetIdentifier& identifier) {
    if (identifier.Tags().empty()) {
        if (auto found = shipped_.find(identifier.Id()); found != shipped_.end()) return found->second;
        if (auto path = ShippedStoryBundles::FilePath(identifier.Id()); !path.empty())
            return shipped_[identifier.Id()] = std::make_shared<ShippedBundleAccess>(std::move(path));
    }
    return inner_ ? inner_->Get(identifier) : nullptr;
}

} // namespace Client::Story
