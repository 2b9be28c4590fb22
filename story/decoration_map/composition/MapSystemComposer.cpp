/*
 * Wires the map's object graph in one constructor and registers its types for reflection. Database
 * getters come from the story manifest and feed the delivery policies and the loaders; the loaders
 * feed the view controller factory and the flow. The flow is then shared by the initializer, the
 * prop selection, the prop refresher and the map facade. The order of construction follows these
 * dependencies, and the two facades are the results the composer publishes.
 */
#include "story/decoration_map/composition/MapSystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "services/user_settings/IUserSettings.h"
#include "story/decoration_map/content/MapElementPositionGetter.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/regions/MapRegionAssets.h"
#include "story/decoration_map/selection/MapPropSelection.h"
#include "story/decoration_map/state/MapStateController.h"
#include "story/decoration_map/tiles/MapTiles.h"
#include "story/decoration_map/view/MapContent.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryPrerequisites.h"

namespace KorvaneModules::Map {

namespace {

// Adapts the story's prerequisites facade to the interface the region loader takes. The facade may
// be null: bundles then count as not downloaded, and changes to the download count are dropped.
class StoryDownloads final : public IMapStoryDownloads {
public:
    explicit StoryDownloads(std::shared_ptr<Client::Story::IStoryPrerequisitesFacade> story)
        : story_(std::move(story)) {}
    bool AreBundlesDownloaded(const std::vector<std::string>& bundleIds) override {
        return story_ && story_->AreBundlesDownloaded(bundleIds);
    }
    void ChangeActiveDownloads(int delta) override {
        if (!story_) return;
        // The facade counts one step at a time, so delta is walked to zero: 2 makes two increase
        // calls, -1 skips this loop and makes one decrease call, and 0 makes none.
        for (; delta > 0; --delta)
            story_->IncreaseDownloadCount();
        for (; delta < 0; ++delta)
            story_->DecreaseDownloadCount();
    }

private:
    std::shared_ptr<Client::Story::IStoryPrerequisitesFacade> story_;
};

// Wraps a typed getter from the manifest in a plain function, so the classes that take it need not
// know the manifest. The path is bound now, but Get runs at each call of the function.
template <class T>
std::function<std::shared_ptr<const T>()> Getter(Client::Story::IStoryContentManifestFacade& manifest,
                                                 const std::string& path) {
    auto getter = manifest.CreateDatabaseGetter<T>(path);
    // Captured by value, because the function is called after this local is gone.
    return [getter] { return getter->Get(); };
}

constexpr const char* kDatabases = "Assets/ModulesAssets/Map/AssetBundle/Databases/";

} // namespace

MapSystemComposer::MapSystemComposer(
    std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<IMapViewFactory> mapViewFactory,
    std::shared_ptr<IMapCurrentContentIdGetter> currentContentIdGetter,
    std::shared_ptr<Client::Story::IStoryContentManifestFacade> storyContentManifestFacade,
    std::shared_ptr<Client::Story::IStoryPrerequisitesFacade> storyPrerequisitesFacade,
    std::shared_ptr<IMapAssetDelivery> assetDelivery, std::shared_ptr<IMapPropStageGetter> mapPropStageGetter,
    std::shared_ptr<IMapPropStageWriter> mapPropStageWriter) {
    // The manifest and assetDelivery are dereferenced without a test, so both must be non-null.
    auto& manifest = *storyContentManifestFacade;
    // Made a std::string so that + joins it with the file names; two plain character pointers
    // cannot be added.
    const std::string root = kDatabases;
    auto contentDatabase = Getter<MapContentDatabase>(manifest, root + "MapContentDatabase.asset");
    auto regionDatabase = Getter<MapRegionDatabase>(manifest, root + "MapRegionDatabase.asset");
    auto propDatabase = Getter<MapPropDatabase>(manifest, root + "MapPropDatabase.asset");
    auto tileDatabase = Getter<MapTileDatabase>(manifest, root + "MapTileDatabase.asset");

    auto contentPolicy = std::make_shared<MapContentAssetDeliveryPolicy>(contentDatabase);
    auto regionPolicy = std::make_shared<MapRegionAssetDeliveryPolicy>(regionDatabase);

    auto regionAssets = assetDelivery->CreateAssetLoader(regionPolicy);
    // The release function holds its own pointer to the asset loader, so the loader lives as long
    // as the function does.
    auto regionLoader = std::make_shared<MapRegionAssetLoader>(
        regionAssets, std::make_shared<StoryDownloads>(std::move(storyPrerequisitesFacade)),
        [regionAssets] { return regionAssets->ReleaseAndUnloadAllAssets(); });
    // Props and tiles get the same region loader instance as the view controllers and the flow, so
    // they all work on one set of region assets.
    auto propLoader = std::make_shared<MapPropAssetLoader>(propDatabase, regionLoader);
    auto tileLoader = std::make_shared<MapTileAssetLoader>(tileDatabase, regionLoader);
    // The view side and the facade must share this one object: handlers subscribed at the facade
    // would not hear events raised on another.
    auto loadEvents = std::make_shared<MapLoadEvents>();

    auto contentAssets = assetDelivery->CreateAssetLoader(contentPolicy);
    auto contentLoader = std::make_shared<MapContentAssetLoader>(
        contentAssets, [contentAssets] { return contentAssets->ReleaseAndUnloadAllAssets(); });
    auto positions =
        std::make_shared<MapElementPositionGetter>(Getter<MapElementPositionDatabase>(manifest, ""));

    // regionLoader and loadEvents are copied in, not moved, because they are used again below.
    auto controllerFactory = std::make_shared<MapViewControllerFactory>(
        MapViewCollaborators{std::move(mapViewFactory), propLoader, mapPropStageGetter, regionLoader,
                             tileLoader, positions, loadEvents});
    auto stateController = std::make_shared<MapStateController>(std::move(userSettings));
    auto flow = std::make_shared<MapFlow>(controllerFactory, std::move(currentContentIdGetter),
                                          stateController, contentLoader, regionLoader);
    auto initializer = std::make_shared<MapInitializer>(flow);
    auto selection = std::make_shared<MapPropSelectionFlow>(flow, std::move(mapPropStageWriter));
    auto refresher = std::make_shared<MapPropRefresher>(flow);

    // The facades hold their parts through shared pointers, which keeps the graph alive after the
    // constructor's locals are gone.
    mapFacade = std::make_shared<MapFacade>(flow, initializer, stateController, loadEvents);
    mapPropsFacade = std::make_shared<MapPropsFacade>(selection, refresher);
}

// The parameter names follow the order of the constructor's types: the third type,
// IMapCurrentContentIdGetter, goes with the third name, currentContentIdGetter. A new constructor
// parameter needs a type and a name here at the same position.
void RegisterMapTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IMapFacade>("KorvaneModules.Map.IMapFacade");
    package.Interface<IMapPropsFacade>("KorvaneModules.Map.IMapPropsFacade");
    package.Interface<IMapCurrentContentIdGetter>("KorvaneModules.Map.IMapCurrentContentIdGetter");
    package.Class<MapSystemComposer>("KorvaneModules.Map.MapSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<IMapViewFactory>,
                     std::shared_ptr<IMapCurrentContentIdGetter>,
                     std::shared_ptr<Client::Story::IStoryContentManifestFacade>,
                     std::shared_ptr<Client::Story::IStoryPrerequisitesFacade>,
                     std::shared_ptr<IMapAssetDelivery>, std::shared_ptr<IMapPropStageGetter>,
                     std::shared_ptr<IMapPropStageWriter>>(
            {.Parameters = {"userSettings", "mapViewFactory", "currentContentIdGetter",
                            "storyContentManifestFacade", "storyPrerequisitesFacade", "assetDelivery",
                            "mapPropStageGetter", "mapPropStageWriter"}})
        .Field("mapFacade", &MapSystemComposer::mapFacade)
        .Field("mapPropsFacade", &MapSystemComposer::mapPropsFacade);
}

} // namespace KorvaneModules::Map
