/*
 * Picks one map's props out of the prop database and remembers, for each id, the highest stage
 * that has a path. Construction reads nothing: the first query runs Build once, and later queries
 * answer from the cached list and lookup table.
 */
#include "devtools/map_benchmark/MapBenchmarkPropCatalog.h"

#include "story/decoration_map/props/MapProps.h"
#include "story/story_content/StoryContentManifest.h"

namespace Client::Map {

MapBenchmarkPropCatalog::MapBenchmarkPropCatalog(std::shared_ptr<DatabaseGetter> databaseGetter,
                                                 std::string mapId, bool everyRegion)
    : databaseGetter_(std::move(databaseGetter)), mapId_(std::move(mapId)), everyRegion_(everyRegion) {}

std::shared_ptr<MapBenchmarkPropCatalog> MapBenchmarkPropCatalog::ForMap(std::string mapId,
                                                                         bool everyRegion) const {
    return std::make_shared<MapBenchmarkPropCatalog>(databaseGetter_, std::move(mapId), everyRegion);
}

int MapBenchmarkPropCatalog::LatestStage(const std::vector<std::string>& stagesPathExtension) {
    // Walks down from the end, so gaps below the last filled path do not matter: {"a", "", "c",
    // ""} gives 2. An empty list skips the loop.
    for (std::size_t i = stagesPathExtension.size(); i > 0; --i)
        if (!stagesPathExtension[i - 1].empty()) return static_cast<int>(i - 1);
    return -1;
}

void MapBenchmarkPropCatalog::Build() {
    // Set before the database is checked: without a getter or a database the catalog stays empty
    // and is not built again.
    isBuilt_ = true;
    auto database = databaseGetter_ ? databaseGetter_->Get() : nullptr;
    if (!database) return;
    // The underscore keeps "map1" from also taking the regions of "map10".
    const std::string prefix = mapId_ + "_";
    for (const auto& region : database->mapPropAssetsPerRegions) {
        if (!everyRegion_ && !region.regionId.starts_with(prefix)) continue;
        for (const auto& prop : region.mapPropAssets) {
            if (prop.id.empty()) continue;
            propIds_.push_back(prop.id);
            // A repeated id overwrites its stage here, so the last listing wins.
            latestStagePerProp_[prop.id] = LatestStage(prop.stagesPathExtension);
        }
    }
}

const std::vector<std::string>& MapBenchmarkPropCatalog::PropIds() {
    if (!isBuilt_) Build();
    return propIds_;
}

int MapBenchmarkPropCatalog::GetLatestStage(const std::string& propId) {
    if (!isBuilt_) Build();
    auto found = latestStagePerProp_.find(propId);
    return found == latestStagePerProp_.end() ? -1 : found->second;
}

} // namespace Client::Map
