#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Client::Story {
template <class T> class IDatabaseGetter;
}
namespace KorvaneModules::Map {
struct MapPropDatabase;
}

namespace Client::Map {

// The props of one map in database order, with the latest stage each can show.
class MapBenchmarkPropCatalog {
public:
    using DatabaseGetter = Client::Story::IDatabaseGetter<KorvaneModules::Map::MapPropDatabase>;

    // `everyRegion`: the props of every region are the map's, not only of "<mapId>_..." ones.
    MapBenchmarkPropCatalog(std::shared_ptr<DatabaseGetter> databaseGetter, std::string mapId,
                            bool everyRegion = false);

    // Built on first use; an id listed twice is listed twice.
    const std::vector<std::string>& PropIds();
    // -1 for an unknown prop or one without a stage.
    int GetLatestStage(const std::string& propId);
    const std::string& MapId() const { return mapId_; }
    // The same database's catalog of another map.
    std::shared_ptr<MapBenchmarkPropCatalog> ForMap(std::string mapId, bool everyRegion = false) const;

    // The highest index of a non-empty stage path; -1 when there is none.
    static int LatestStage(const std::vector<std::string>& stagesPathExtension);

private:
    void Build();

    std::shared_ptr<DatabaseGetter> databaseGetter_;
    std::string mapId_;
    bool everyRegion_ = false;
    std::vector<std::string> propIds_;
    std::map<std::string, int> latestStagePerProp_;
    bool isBuilt_ = false;
};

} // namespace Client::Map
