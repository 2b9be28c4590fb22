/*
 * Works out which asset bundles a map needs and gets them onto disk before anything is measured.
 * The region and content databases are read afresh on each query, and a missing getter or database
 * counts as having no entries. The controller uses the two queries to choose the map and its
 * region rule, then passes that rule to EnsureDownloaded.
 */
#include "devtools/map_benchmark/MapBenchmarkPreloader.h"

#include "story/decoration_map/regions/MapRegionAssets.h"
#include "story/decoration_map/view/MapContent.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryPrerequisites.h"

#include <algorithm>

namespace Client::Map {

MapBenchmarkPreloader::MapBenchmarkPreloader(
    std::shared_ptr<Client::Story::IStoryPrerequisitesFacade> prerequisitesFacade,
    std::shared_ptr<Client::Story::IDatabaseGetter<KorvaneModules::Map::MapRegionDatabase>>
        regionDatabaseGetter,
    std::shared_ptr<Client::Story::IDatabaseGetter<KorvaneModules::Map::MapContentDatabase>>
        contentDatabaseGetter)
    : prerequisitesFacade_(std::move(prerequisitesFacade)),
      regionDatabaseGetter_(std::move(regionDatabaseGetter)),
      contentDatabaseGetter_(std::move(contentDatabaseGetter)) {}

std::vector<std::string> MapBenchmarkPreloader::BuildBundleIds(const std::string& mapId,
                                                               bool everyRegion) const {
    std::vector<std::string> ids;
    // The underscore keeps ids that merely begin alike apart: for M001, "M001_a" matches and
    // "M0010_a" does not. With everyRegion set, the prefix is not looked at.
    const std::string prefix = mapId + "_";
    if (auto regions = regionDatabaseGetter_ ? regionDatabaseGetter_->Get() : nullptr) {
        for (const auto& entry : regions->mapRegionAssetBundlesData)
            if (!entry.id.empty() && (everyRegion || entry.id.starts_with(prefix))) ids.push_back(entry.id);
    }
    if (auto content = contentDatabaseGetter_ ? contentDatabaseGetter_->Get() : nullptr) {
        // Content entries must equal the map id exactly, even when every region is taken.
        for (const auto& entry : content->contentAssetBundlesData)
            if (!entry.id.empty() && entry.id == mapId) ids.push_back(entry.id);
    }
    return ids;
}

bool MapBenchmarkPreloader::HasMapContent(const std::string& mapId) const {
    auto content = contentDatabaseGetter_ ? contentDatabaseGetter_->Get() : nullptr;
    if (!content || mapId.empty()) return false;
    for (const auto& entry : content->contentAssetBundlesData)
        if (entry.id == mapId) return true;
    return false;
}

bool MapBenchmarkPreloader::OwnsEveryRegion(const std::string& mapId) const {
    auto content = contentDatabaseGetter_ ? contentDatabaseGetter_->Get() : nullptr;
    if (!content || mapId.empty()) return false;
    const auto& maps = content->contentAssetBundlesData;
    // all_of is true for an empty list, so without the first test a database with no maps would
    // give every region to any id.
    return !maps.empty() &&
           std::all_of(maps.begin(), maps.end(), [&](const auto& entry) { return entry.id == mapId; });
}

Fibers::Routine MapBenchmarkPreloader::EnsureDownloaded(std::string mapId,
                                                        std::shared_ptr<MapBenchmarkPreloadResult> result,
                                                        bool everyRegion) {
    auto ids = BuildBundleIds(mapId, everyRegion);
    result->BundleCount = static_cast<int>(ids.size());
    // Only what is missing is fetched: the download insists until it succeeds, which a bundle the
    // game ships and no server holds never does.
    if (prerequisitesFacade_ && !prerequisitesFacade_->AreBundlesDownloaded(ids))
        co_yield prerequisitesFacade_->DownloadBundlesAndRequireSuccess(ids);
    // Asked again after the download instead of assumed. Without a facade the result is false,
    // which makes the controller abort the run.
    result->AllOnDisk = prerequisitesFacade_ && prerequisitesFacade_->AreBundlesDownloaded(ids);
}

} // namespace Client::Map
