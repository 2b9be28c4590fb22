/*
 * Names region assets by a text id, finds the bundle that holds them, and loads and releases them
 * through the asset loader. MapRegionAssetLoader packs an identifier into that text, and the
 * delivery policy unpacks it and looks the region up in the database. Loading and releasing must
 * build exactly the same text, as it is the only thing that ties the two together.
 */
#include "story/decoration_map/regions/MapRegionAssets.h"

#include "base/logging/Log.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "platform/system/Exceptions.h"
#include "story/decoration_map/LogCategory.h"
#include "story/decoration_map/regions/MapRegion.h"

namespace KorvaneModules::Map {

namespace {
// The ASCII unit separator. A region id or asset name that contained it would be split in the
// wrong place by FromAssetId.
constexpr char kSeparator = '\x1f';
}

std::string MapRegionAssetIdentifier::ToAssetId() const {
    // Both separators are written even when the later fields are empty, so equal identifiers give
    // equal text.
    return RegionId + kSeparator + AssetName + kSeparator + EditorPath;
}

MapRegionAssetIdentifier MapRegionAssetIdentifier::FromAssetId(const std::string& assetId) {
    MapRegionAssetIdentifier identifier;
    const auto first = assetId.find(kSeparator);
    // Text without a separator is taken as a bare region id.
    if (first == std::string::npos) {
        identifier.RegionId = assetId;
        return identifier;
    }
    const auto second = assetId.find(kSeparator, first + 1);
    identifier.RegionId = assetId.substr(0, first);
    // The length leaves out both separators. With | for the separator, "r1|door|p" has them at 2
    // and 7, so 7 - 2 - 1 = 4 characters give "door". With one separator, the name is all that
    // follows it.
    identifier.AssetName =
        assetId.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos) identifier.EditorPath = assetId.substr(second + 1);
    return identifier;
}

std::shared_ptr<AssetDelivery::IAssetLocation>
MapRegionAssetDeliveryPolicy::GetLocationForAsset(const std::string& assetId) const {
    const auto identifier = MapRegionAssetIdentifier::FromAssetId(assetId);
    // The database is asked for on each call. An unset getter or a null database ends in the same
    // exception as an unknown region.
    const auto database = database_ ? database_() : nullptr;
    const MapRegionAssetBundleData* bundle = nullptr;
    if (database)
        for (const auto& data : database->mapRegionAssetBundlesData)
            if (data.id == identifier.RegionId) {
                bundle = &data;
                break;
            }
    if (!bundle)
        throw System::InvalidOperationException(
            "MapRegionAssetDeliveryPolicy: No bundle found for region ID " + identifier.RegionId);
    std::string assetName = identifier.AssetName;
    // Falls back to the last part of the bundle's path: "Regions/Harbor" gives "Harbor", and a
    // path without a slash is used whole.
    if (assetName.empty()) {
        const auto slash = bundle->pathExtension.rfind('/');
        assetName =
            slash == std::string::npos ? bundle->pathExtension : bundle->pathExtension.substr(slash + 1);
    }
    std::string editorPath = identifier.EditorPath;
    if (editorPath.empty())
        editorPath = std::string(MapRegionConstants::ASSET_ROOT) + bundle->pathExtension +
                     MapRegionConstants::TEMPLATE_EXTENSION;
    (void)editorPath; // no project to read from on this platform: bundles only
    return std::make_shared<AssetDelivery::AutomaticAssetBundleLocation>(assetName, bundle->id,
                                                                         std::vector<std::string>{});
}

MapRegionAssetLoader::MapRegionAssetLoader(std::shared_ptr<AssetDelivery::IAssetLoader> assetLoader,
                                           std::shared_ptr<IMapStoryDownloads> downloads,
                                           std::function<Fibers::Routine()> releaseAndUnloadAll)
    : assetLoader_(std::move(assetLoader)), downloads_(std::move(downloads)),
      releaseAndUnloadAll_(std::move(releaseAndUnloadAll)) {}

bool MapRegionAssetLoader::IsDownloaded(const std::string& id) {
    // Without a downloads service the answer is false, which is why LoadAsset also tests
    // downloads_ before counting.
    return downloads_ && downloads_->AreBundlesDownloaded({id});
}

Fibers::Routine
MapRegionAssetLoader::LoadRegion(std::string id,
                                 std::shared_ptr<Fibers::EnumeratorResult<MapRegion*>> result) {
    // The qualified name is needed because the override in this class hides the interface's
    // template. That template calls the virtual LoadAsset below and casts what it brings.
    co_yield IMapRegionAssetLoader::LoadAsset<MapRegion>(MapRegionAssetIdentifier(std::move(id), ""), result);
}

Fibers::Routine MapRegionAssetLoader::LoadAsset(MapRegionAssetIdentifier identifier, std::type_index type,
                                                AssetDelivery::IAssetLoader::LoadResult result) {
    if (!IsDownloaded(identifier.RegionId) && downloads_) {
        downloads_->ChangeActiveDownloads(1);
        auto downloads = downloads_;
        // The hook holds its own pointer to the service, so the count can be taken back even if
        // this loader is gone.
        co_yield Fibers::FiberOnExit{[downloads] { downloads->ChangeActiveDownloads(-1); }};
    }
    int pauseFrames = 1;
    // Five attempts with pauses of 1, 2, 4 and 8 frames between them, 15 in all. A result that
    // already has a value skips the loop.
    for (int attempt = 1; !result->value; ++attempt) {
        co_yield assetLoader_->LoadAsset(identifier.ToAssetId(), type, result);
        if (result->value) break;
        // Giving up throws nothing: the result stays empty, and the caller has to check it.
        if (attempt == kMaxAttempts) {
            KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
                return "Region asset " + identifier.RegionId + "/" + identifier.AssetName +
                       " did not load after " + std::to_string(kMaxAttempts) + " attempts";
            });
            co_return;
        }
        co_yield Fibers::FiberHelper::WaitForFrames(pauseFrames);
        pauseFrames *= 2;
    }
}

void MapRegionAssetLoader::Release(const MapRegionAssetIdentifier& identifier) {
    assetLoader_->ReleaseAsset(identifier.ToAssetId());
}

Fibers::Routine MapRegionAssetLoader::Unload(std::string id) {
    // Must match the key LoadRegion uses: empty asset name, no editor path. The release comes
    // first so that the unload after it can include this asset.
    assetLoader_->ReleaseAsset(MapRegionAssetIdentifier(std::move(id), "").ToAssetId());
    co_yield assetLoader_->UnloadReleasedAssets();
}

Fibers::Routine MapRegionAssetLoader::ReleaseAndUnloadAllAssets() {
    // The function is optional; without it the routine ends at once.
    if (releaseAndUnloadAll_) co_yield releaseAndUnloadAll_();
}

} // namespace KorvaneModules::Map
