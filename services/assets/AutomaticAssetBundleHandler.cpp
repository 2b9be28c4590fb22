/*
 * Opens bundles, loads assets from them, and keeps both until their uses are given back. Load
 * takes a cached asset or opens the bundle through LoadBundle, then caches the object and counts a
 * use; Release lowers that count and UnloadReleased drops bundles at zero. Three shared key sets
 * act as locks between routines: a routine holds its key across its yields while others check
 * again on each resume. Bundles are keyed by file name, loads by that name, a slash and the asset
 * name.
 */
#include "services/assets/AutomaticAssetBundleHandler.h"

#include "base/logging/Log.h"
#include "services/assets/LogCategory.h"

namespace KorvaneModules::AssetDelivery {

namespace {

// Holds a key in a set for as long as the routine that made it lives: its frame goes when the
// routine ends, fails or is terminated with its fiber.
class KeyHeld {
public:
    // A set stores a key once, so with two guards on one key the first to go would free it for
    // both. Load and LoadBundle wait until their key is absent before making one.
    KeyHeld(std::shared_ptr<std::set<std::string>> keys, std::string key)
        : keys_(std::move(keys)), key_(std::move(key)) {
        keys_->insert(key_);
    }
    // A copy's destructor would erase the key while the original still relied on it.
    KeyHeld(const KeyHeld&) = delete;
    KeyHeld& operator=(const KeyHeld&) = delete;
    ~KeyHeld() { keys_->erase(key_); }

private:
    std::shared_ptr<std::set<std::string>> keys_;
    std::string key_;
};

} // namespace

// Load, LoadBundle and Release cast the location without checking, so this must have returned true
// for it first; AssetLoader::HandlerFor asks before handing out a handler.
bool AutomaticAssetBundleHandler::CanHandle(const IAssetLocation& location) const {
    return dynamic_cast<const AutomaticAssetBundleLocation*>(&location) != nullptr;
}

std::optional<CachedAsset>
AutomaticAssetBundleHandler::GetCachedAsset(const AutomaticAssetBundleLocation& location) const {
    const auto found = bundles_.find(BundleKey(location));
    CachedAsset asset;
    if (found == bundles_.end() || !found->second.cache.TryGetAsset(location.AssetName(), asset))
        return std::nullopt;
    return asset;
}

void AutomaticAssetBundleHandler::CacheAsset(const AutomaticAssetBundleLocation& location,
                                             CachedAsset asset) {
    // Creates the bundle's entry when there is none, which then has a cache but no open bundle.
    bundles_[BundleKey(location)].cache.AddAsset(location.AssetName(), std::move(asset));
}

bool AutomaticAssetBundleHandler::IsLoadInProgress(const AutomaticAssetBundleLocation& location) const {
    return assetLoadsInProgress_->contains(LocationKey(location));
}

bool AutomaticAssetBundleHandler::IsUnloadInProgress(const AssetIdentifier& bundle) const {
    return bundleUnloadsInProgress_->contains(BundleFileName(bundle));
}

bool AutomaticAssetBundleHandler::IsLoadedIntoMemory(const AssetIdentifier& bundle) const {
    const auto found = bundles_.find(BundleFileName(bundle));
    // An entry alone is not enough, because CacheAsset can create one whose bundle pointer is
    // null.
    return found != bundles_.end() && found->second.bundle != nullptr;
}

int AutomaticAssetBundleHandler::BundleReferences(const AssetIdentifier& bundle) const {
    const auto found = bundles_.find(BundleFileName(bundle));
    // One count covers all assets of the bundle: two uses of one asset and one of another give 3.
    return found == bundles_.end() ? 0 : found->second.references;
}

bool AutomaticAssetBundleHandler::HasLoadsInProgress(const std::string& bundleKey) const {
    const std::string prefix = bundleKey + "/";
    // In a sorted set, the first key not below the prefix is the only one that needs testing. For
    // "ui.bundle" the prefix is "ui.bundle/", which finds "ui.bundle/Button"; the slash keeps out
    // keys of a bundle whose name merely starts the same.
    const auto next = assetLoadsInProgress_->lower_bound(prefix);
    return next != assetLoadsInProgress_->end() && next->starts_with(prefix);
}

Fibers::Routine AutomaticAssetBundleHandler::Load(std::shared_ptr<IAssetLocation> location, AssetType type,
                                                  IAssetLoader::LoadResult result) {
    const auto& bundleLocation = static_cast<const AutomaticAssetBundleLocation&>(*location);
    const std::string bundleKey = BundleKey(bundleLocation);
    const std::string locationKey = LocationKey(bundleLocation);
    // Waits for a load of the same asset, to share its result, and for an unload of the bundle,
    // which is about to erase the entry.
    while (assetLoadsInProgress_->contains(locationKey) || bundleUnloadsInProgress_->contains(bundleKey))
        co_yield nullptr;
    if (auto cached = GetCachedAsset(bundleLocation)) {
        result->value = cached->As(type);
        // A cached template may lack the requested component; the box then stays empty and no use
        // is counted.
        if (result->value) ++bundles_[bundleKey].references;
        co_return;
    }
    // No yield separates the wait loop from this line, so no other routine can take the key in
    // between. Until the routine ends, the key also keeps UnloadReleased off the bundle, whose
    // count may still be 0.
    const KeyHeld loading(assetLoadsInProgress_, locationKey);
    auto bundle = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<AssetBundleWrapper>>>();
    // The pointer is copied, not moved, because bundleLocation refers to the object it owns and is
    // used after this yield.
    co_yield LoadBundle(location, bundle);
    if (!bundle->value) co_return;
    auto object = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Engine::Object>>>();
    // The bundle is asked for the name without its extension, while the cache and the load key use
    // the full asset name.
    co_yield bundle->value->LoadObjectAsync(
        AssetModels::AssetNameWithoutExtension(bundleLocation.AssetName()), object);
    if (!object->value) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
            return "Asset bundle " + bundleKey + " has no asset " + bundleLocation.AssetName();
        });
        co_return;
    }
    // Null for a template without the component; an object of an unrelated type throws instead.
    // Either way nothing is cached or counted, and the guard frees the key.
    result->value = type.View(object->value);
    if (!result->value) co_return;
    // Must follow the View call, since it moves the object out of the box.
    CacheAsset(bundleLocation, CachedAsset::OfObject(std::move(object->value)));
    ++bundles_[bundleKey].references;
}

Fibers::Routine AutomaticAssetBundleHandler::LoadBundle(
    std::shared_ptr<IAssetLocation> location,
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<AssetBundleWrapper>>> result) {
    const auto& bundleLocation = static_cast<const AutomaticAssetBundleLocation&>(*location);
    const std::string bundleKey = BundleKey(bundleLocation);
    // Loads of different assets can need the same bundle at once; only one opens it. If that
    // attempt fails, a waiting routine finds no bundle below and tries for itself.
    while (bundleLoadsInProgress_->contains(bundleKey))
        co_yield nullptr;
    if (const auto found = bundles_.find(bundleKey); found != bundles_.end() && found->second.bundle) {
        result->value = found->second.bundle;
        co_return;
    }
    if (!downloadRequests_) co_return;
    const KeyHeld opening(bundleLoadsInProgress_, bundleKey);
    const AssetIdentifier identifier = BundleOf(bundleLocation);
    auto request = downloadRequests_->CreateRequest(identifier, BundleLoadStrategy::Asynchronous,
                                                    DownloadPriority::Default);
    auto download = std::make_shared<Fibers::EnumeratorResult<DownloadResult>>();
    // Without a request the result keeps its defaults, so the check below logs "no bundle".
    if (request) co_yield request->Download(download, {});
    if (!download->value.Success || !download->value.assetBundle) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
            return "Asset bundle " + bundleKey + " could not be opened: " +
                   (download->value.error.empty() ? std::string("no bundle") : download->value.error);
        });
        co_return;
    }
    auto wrapper = std::make_shared<AssetBundleWrapper>(std::move(download->value.assetBundle));
    // Opening counts no use; Load does that once it has an asset. A bundle opened for an asset it
    // lacks therefore stays at its old count, and at 0 goes with the next unload.
    bundles_[bundleKey].bundle = wrapper;
    result->value = std::move(wrapper);
}

void AutomaticAssetBundleHandler::Release(const IAssetLocation& location) {
    const auto found = bundles_.find(BundleKey(static_cast<const AutomaticAssetBundleLocation&>(location)));
    // Frees nothing by itself; the entry stays until UnloadReleased. The count stops at zero, and
    // a bundle without an entry is ignored.
    if (found != bundles_.end() && found->second.references > 0) --found->second.references;
}

Fibers::Routine AutomaticAssetBundleHandler::UnloadReleased() {
    std::vector<std::string> released;
    // Zero uses is not sufficient: a load in progress adds its use only at its end, so bundles
    // being opened or read are passed over.
    for (const auto& [key, bundle] : bundles_)
        if (bundle.references == 0 && !HasLoadsInProgress(key) && !bundleLoadsInProgress_->contains(key))
            released.push_back(key);
    if (released.empty()) co_return;
    // Held through pointers because KeyHeld cannot be copied or moved into a vector.
    std::vector<std::unique_ptr<KeyHeld>> unloading;
    for (const auto& key : released)
        unloading.push_back(std::make_unique<KeyHeld>(bundleUnloadsInProgress_, key));
    co_yield nullptr; // an unload takes a frame, during which loads from the bundle wait
    // Drops each bundle together with its cache. The guards go only when the routine ends, after
    // this loop, so a waiting Load finds no entry and opens the bundle afresh.
    for (const auto& key : released)
        bundles_.erase(key);
}

} // namespace KorvaneModules::AssetDelivery
