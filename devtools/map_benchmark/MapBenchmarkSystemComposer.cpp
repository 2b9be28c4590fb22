/*
 * Wires up the map benchmark in development builds and describes the composer to the type
 * registry. The constructor builds from the inside out: environment, preloader and prop catalog
 * first, then the controller that uses them, then the auto runner that holds the controller. The
 * runner is armed last, once the whole graph stands. Controller and runner are kept as members, so
 * they live at least as long as the composer.
 */
#include "devtools/map_benchmark/MapBenchmarkSystemComposer.h"

#include "base/build/DevelopmentBuild.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/profiling/ILiveProfiler.h"
#include "devtools/map_benchmark/MapBenchmarkAutoRunner.h"
#include "devtools/map_benchmark/MapBenchmarkConstants.h"
#include "devtools/map_benchmark/MapBenchmarkController.h"
#include "devtools/map_benchmark/MapBenchmarkEnvironment.h"
#include "devtools/map_benchmark/MapBenchmarkPreloader.h"
#include "devtools/map_benchmark/MapBenchmarkPropCatalog.h"
#include "devtools/map_benchmark/MapBenchmarkReportWriter.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/regions/MapRegionAssets.h"
#include "story/decoration_map/selection/MapPropSelection.h"
#include "story/decoration_map/view/MapContent.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryPrerequisites.h"

namespace Client::Map {

namespace {
// File names are appended to this directly, so the closing slash is needed.
constexpr const char* kDatabases = "Assets/ModulesAssets/Map/AssetBundle/Databases/";
}

MapBenchmarkSystemComposer::MapBenchmarkSystemComposer(
    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
    std::shared_ptr<KorvaneModules::Map::IMapPropsFacade> mapPropsFacade,
    std::shared_ptr<KorvaneModules::Map::IMapPropStageWriter> mapPropStageWriter,
    std::shared_ptr<KorvaneModules::Map::IMapPropStageGetter> mapPropStageGetter,
    std::shared_ptr<KorvaneModules::LiveProfiling::ILiveProfiler> liveProfiler,
    std::shared_ptr<Client::Story::IStoryPrerequisitesFacade> storyPrerequisitesFacade,
    std::shared_ptr<Client::Story::IStoryContentManifestFacade> storyContentManifestFacade,
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents) {
    // Returning here leaves both public pointers null, so code that uses them has to test for
    // that. The manifest is dereferenced below and the map facade is needed by controller and
    // runner alike; the other arguments are passed on as they come, null or not.
    if (!Brisevale::Build::IsDevelopmentBuild() || !mapFacade || !storyContentManifestFacade) return;
    using namespace KorvaneModules::Map;
    // A std::string, because two plain character pointers could not be joined with +.
    const std::string root = kDatabases;
    auto& manifest = *storyContentManifestFacade;
    // One environment is shared by the report writer, the controller and the auto runner.
    auto environment = MapBenchmarkEnvironment::FromEngine();
    // The preloader gets the getters for the region and content databases, while the prop database
    // goes to the catalog below. Each template argument has to match the type of the asset its
    // path names.
    auto preloader = std::make_shared<MapBenchmarkPreloader>(
        std::move(storyPrerequisitesFacade),
        manifest.CreateDatabaseGetter<MapRegionDatabase>(root + "MapRegionDatabase.asset"),
        manifest.CreateDatabaseGetter<MapContentDatabase>(root + "MapContentDatabase.asset"));
    // The catalog is bound to the one map id the benchmark is written for.
    auto catalog = std::make_shared<MapBenchmarkPropCatalog>(
        manifest.CreateDatabaseGetter<MapPropDatabase>(root + "MapPropDatabase.asset"),
        MapBenchmarkConstants::MapId);
    // The map facade is copied here because the auto runner still needs it; it is moved only at
    // that last use. Moving it here would hand the runner a null pointer. The remaining facades
    // have their last use in this call and can be moved.
    mapBenchmarkController = std::make_shared<MapBenchmarkController>(
        mapFacade, std::move(mapPropsFacade), std::move(mapPropStageWriter), std::move(liveProfiler),
        std::move(preloader), std::move(catalog), std::make_shared<MapBenchmarkReportWriter>(environment),
        environment, std::move(mapPropStageGetter));
    mapBenchmarkAutoRunner = std::make_shared<MapBenchmarkAutoRunner>(
        mapBenchmarkController, std::move(lifeCycleEvents), std::move(mapFacade), environment);
    // Comes after both members are set, so whatever arming starts finds the controller in place.
    mapBenchmarkAutoRunner->Arm();
}

// No build check is made here; the constructor makes it, so a registered composer can still end up
// composing nothing.
void RegisterMapBenchmarkTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    // The constructor's types are listed in its declared order, and the parameter names below
    // follow that same order. A change to the constructor's signature has to be repeated in both
    // lists.
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Class<MapBenchmarkSystemComposer>("Client.Map.MapBenchmarkSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Map::IMapFacade>,
                     std::shared_ptr<KorvaneModules::Map::IMapPropsFacade>,
                     std::shared_ptr<KorvaneModules::Map::IMapPropStageWriter>,
                     std::shared_ptr<KorvaneModules::Map::IMapPropStageGetter>,
                     std::shared_ptr<LiveProfiling::ILiveProfiler>,
                     std::shared_ptr<Client::Story::IStoryPrerequisitesFacade>,
                     std::shared_ptr<Client::Story::IStoryContentManifestFacade>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"mapFacade", "mapPropsFacade", "mapPropStageWriter", "mapPropStageGetter",
                            "liveProfiler", "storyPrerequisitesFacade", "storyContentManifestFacade",
                            "lifeCycleEvents"}});
}

} // namespace Client::Map
