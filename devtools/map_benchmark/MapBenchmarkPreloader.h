#pragma once

#include "core/fibers/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace Client::Story {
class IStoryPrerequisitesFacade;
template <class T> class IDatabaseGetter;
} // namespace Client::Story
namespace KorvaneModules::Map {
struct MapContentDatabase;
struct MapRegionDatabase;
} // namespace KorvaneModules::Map

namespace Client::Map {

struct MapBenchmarkPreloadResult {
    int BundleCount = 0;
    bool AllOnDisk = false;
};

// Fetches every bundle of the benchmarked map before the run, so that the measurements are of
// the device, not of the network.
class MapBenchmarkPreloader {
public:
    MapBenchmarkPreloader(
        std::shared_ptr<Client::Story::IStoryPrerequisitesFacade> prerequisitesFacade,
        std::shared_ptr<Client::Story::IDatabaseGetter<KorvaneModules::Map::MapRegionDatabase>>
            regionDatabaseGetter,
        std::shared_ptr<Client::Story::IDatabaseGetter<KorvaneModules::Map::MapContentDatabase>>
            contentDatabaseGetter);

    // `everyRegion`: every region bundle is the map's, whatever its name (see OwnsEveryRegion).
    Fibers::Routine EnsureDownloaded(std::string mapId, std::shared_ptr<MapBenchmarkPreloadResult> result,
                                     bool everyRegion = false);
    // The map's region bundles ("<mapId>_...", or all with `everyRegion`), then its content
    // bundle, in database order.
    std::vector<std::string> BuildBundleIds(const std::string& mapId, bool everyRegion = false) const;
    // Whether the content database names the map.
    bool HasMapContent(const std::string& mapId) const;
    // Whether the map is the only one the content database names: its regions need not carry its
    // id, as the shipped map's do not.
    bool OwnsEveryRegion(const std::string& mapId) const;

private:
    std::shared_ptr<Client::Story::IStoryPrerequisitesFacade> prerequisitesFacade_;
    std::shared_ptr<Client::Story::IDatabaseGetter<KorvaneModules::Map::MapRegionDatabase>>
        regionDatabaseGetter_;
    std::shared_ptr<Client::Story::IDatabaseGetter<KorvaneModules::Map::MapContentDatabase>>
        contentDatabaseGetter_;
};

} // namespace Client::Map
