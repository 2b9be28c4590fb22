#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace Client::Story {
class IStoryContentManifestFacade;
class IStoryPrerequisitesFacade;
} // namespace Client::Story
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::LiveProfiling {
class ILiveProfiler;
}
namespace KorvaneModules::Map {
class IMapFacade;
class IMapPropStageGetter;
class IMapPropStageWriter;
class IMapPropsFacade;
} // namespace KorvaneModules::Map

namespace Client::Map {

class MapBenchmarkAutoRunner;
class MapBenchmarkController;

// In a development build, arms the benchmark so that a trigger file in the data folder runs it
// once the map is on screen; a release build composes none of it.
class MapBenchmarkSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MapBenchmarkSystemComposer(
        std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
        std::shared_ptr<KorvaneModules::Map::IMapPropsFacade> mapPropsFacade,
        std::shared_ptr<KorvaneModules::Map::IMapPropStageWriter> mapPropStageWriter,
        std::shared_ptr<KorvaneModules::Map::IMapPropStageGetter> mapPropStageGetter,
        std::shared_ptr<KorvaneModules::LiveProfiling::ILiveProfiler> liveProfiler,
        std::shared_ptr<Client::Story::IStoryPrerequisitesFacade> storyPrerequisitesFacade,
        std::shared_ptr<Client::Story::IStoryContentManifestFacade> storyContentManifestFacade,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents);

    std::shared_ptr<MapBenchmarkController> mapBenchmarkController;
    std::shared_ptr<MapBenchmarkAutoRunner> mapBenchmarkAutoRunner;
};

void RegisterMapBenchmarkTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Map
