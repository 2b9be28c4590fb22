/*
 * Sets up the shipped content for the story and its map: templates, databases, bundle ids, asset
 * delivery, prop stages and the view factory. The main constructor registers the templates, fills
 * the manifest in the way its concrete type allows, and feeds one set of bundle ids to both the
 * shipped-bundle list and the delivery. The default constructor runs it with an in-memory manifest
 * and then adds prerequisites based on the same ids. Map views are created later, through the
 * factory's coroutine.
 */
#include "story/story_map/StoryMapSystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "services/assets/AssetLoader.h"
#include "story/decoration_map/shipped/ShippedMainMap.h"
#include "story/decoration_map/view/MapViewTemplate.h"
#include "story/dialog_view/ShippedDialogCharacters.h"
#include "story/story_background/ShippedStoryBackgrounds.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_dialogs/ShippedDialogImages.h"
#include "story/story_map/StoryMapProps.h"

#include <set>

namespace Client::Story {

using namespace KorvaneModules;

Fibers::Routine
MapViewAssetFactory::CreateMapView(std::shared_ptr<Fibers::EnumeratorResult<Map::MapView*>> result) {
    // The template has to be registered before Instantiate looks it up by path. This runs for each
    // view created, so registering again must be harmless.
    Map::MapViewTemplate::Register();
    co_yield nullptr; // the asynchronous load reports done on the next frame
    auto* object = Engine::Object::Instantiate(Map::MapViewTemplate::Path);
    // On failure the routine ends with result->value untouched, so the caller has to check it
    // after the routine finishes.
    if (!object) co_return;
    // The view survives scene loads, so whoever receives it must destroy it when it is no longer
    // needed.
    Engine::Object::DontDestroyOnLoad(object);
    result->value = object->GetComponent<Map::MapView>();
}

namespace {

// Every bundle the game ships counts as downloaded.
class ShippedMapAssetDelivery final : public Map::IMapAssetDelivery,
                                      public StoryBackground::IStoryBackgroundAssetDelivery {
public:
    // One object serves both the map and the story backgrounds, so their loaders come from the
    // same service.
    explicit ShippedMapAssetDelivery(std::shared_ptr<AssetDelivery::AssetDeliveryService> service)
        : service_(std::move(service)) {}
    std::shared_ptr<AssetDelivery::AssetLoader>
    CreateAssetLoader(std::shared_ptr<AssetDelivery::IAssetDeliveryPolicy> policy) override {
        return service_->CreateAssetLoader(std::move(policy));
    }

private:
    std::shared_ptr<AssetDelivery::AssetDeliveryService> service_;
};

} // namespace

std::shared_ptr<const MapPropStoryChangesDatabase> ShippedMapPropStoryChanges() {
    auto database = std::make_shared<MapPropStoryChangesDatabase>();
    // Each entry is chapter, task, prop, stage. They must stay sorted by chapter and task, because
    // the stage getter stops at the first change not yet reached. At chapter 1, task 1, only the
    // first is committed and Prop1 has stage 0; at chapter 2, task 3, all three are, so Prop1 has
    // stage 1 and Prop2 stage 0.
    database->storyLogs.push_back({"Main", {{0, 1, "Prop1", 0}, {1, 1, "Prop2", 0}, {2, 2, "Prop1", 1}}});
    return database;
}

namespace {
// A template, so that one list serves both the in-memory manifest and the BuiltIns adapter; a
// database added here reaches both. Manifest needs only an Add<T> taking a shared database.
template <class Manifest> void AddShippedDatabases(Manifest& manifest) {
    manifest.template Add<Map::MapContentDatabase>(Map::ShippedMainMap::ContentDatabase());
    manifest.template Add<Map::MapRegionDatabase>(Map::ShippedMainMap::RegionDatabase());
    manifest.template Add<Map::MapPropDatabase>(Map::ShippedMainMap::PropDatabase());
    manifest.template Add<Map::MapTileDatabase>(Map::ShippedMainMap::TileDatabase());
    manifest.template Add<Map::MapElementPositionDatabase>(Map::ShippedMainMap::ElementPositionDatabase());
    manifest.template Add<StoryBackground::StoryBackgroundDatabase>(
        StoryBackground::ShippedStoryBackgrounds::Database());
    manifest.template Add<StoryDialog::StoryDialogImageDatabase>(
        StoryDialog::ShippedDialogImages::Database());
    manifest.template Add<StoryDialogView::StoryDialogCharacterDatabase>(
        StoryDialogView::ShippedDialogCharacters::Database());
    manifest.template Add<MapPropStoryChangesDatabase>(ShippedMapPropStoryChanges());
}

// The manifest's built-in databases are added under the same calls as the in-memory manifest's.
struct BuiltIns {
    // A plain reference: the adapter must not outlive the manifest. The constructor below uses it
    // only within one block.
    StoryContentManifestFacade& manifest;
    template <class T> void Add(std::shared_ptr<const T> database) {
        manifest.AddBuiltIn<T>(std::move(database));
    }
};

// A set, so an id shared by several sources appears once. A new source of shipped assets needs its
// bundle id here, or the delivery, the shipped-bundle list and the default prerequisites will not
// know it.
std::set<std::string> ShippedBundleIds() {
    const auto ids = Map::ShippedMainMap::BundleIds();
    std::set<std::string> bundles(ids.begin(), ids.end());
    bundles.insert(StoryBackground::ShippedStoryBackgrounds::ChapterBundleId);
    bundles.insert(StoryDialog::ShippedDialogImages::ChapterBundleId);
    bundles.insert(StoryDialogView::ShippedDialogCharacters::BundleId);
    return bundles;
}
} // namespace

StoryMapSystemComposer::StoryMapSystemComposer(std::shared_ptr<IStoryContentManifestFacade> manifest,
                                               std::shared_ptr<ShippedStoryBundles> shippedStoryBundles) {
    Map::ShippedMainMap::RegisterTemplates();
    StoryBackground::ShippedStoryBackgrounds::RegisterTemplates();
    StoryDialog::ShippedDialogImages::RegisterTemplates();
    StoryDialogView::ShippedDialogCharacters::RegisterTemplates();
    // Copied, not moved, because the casts below still read manifest.
    storyContentManifestFacade = manifest;
    // The two manifest types take databases through different calls, so the concrete type decides.
    // A null manifest or one of another type matches neither branch and gets no databases, while
    // the rest of the setup still runs.
    if (auto* content = dynamic_cast<StoryContentManifestFacade*>(manifest.get())) {
        BuiltIns builtIns{*content};
        AddShippedDatabases(builtIns);
    } else if (auto* memory = dynamic_cast<InMemoryStoryContentManifest*>(manifest.get())) {
        AddShippedDatabases(*memory);
    }
    const auto bundles = ShippedBundleIds();
    // The default constructor passes null here, as it has no list to fill.
    if (shippedStoryBundles)
        for (const auto& id : bundles)
            shippedStoryBundles->Add(id);
    // This is the only location handler the service gets, so assets are located through the
    // shipped bundles alone.
    auto shipped = std::make_shared<AssetDelivery::ShippedBundleHandler>(bundles);
    auto delivery =
        std::make_shared<ShippedMapAssetDelivery>(std::make_shared<AssetDelivery::AssetDeliveryService>(
            std::vector<std::shared_ptr<AssetDelivery::IAssetLocationHandler>>{shipped}));
    // Both fields share the one delivery object, each seeing it through its own interface.
    mapAssetDelivery = delivery;
    storyBackgroundAssetDelivery = delivery;

    // Built without progress or database, so Get returns what was Set in this session and
    // otherwise the default stage. Getter and writer must be the same object for a written stage
    // to be read back.
    auto stages = std::make_shared<DerivedMapPropStageGetter>();
    mapPropStageGetter = stages;
    mapPropStageWriter = stages;
    mapViewFactory = std::make_shared<MapViewAssetFactory>();
}

// The delegated constructor runs first and fills the in-memory manifest; only then are the
// prerequisites set. With the two-argument constructor that field stays null.
StoryMapSystemComposer::StoryMapSystemComposer()
    : StoryMapSystemComposer(std::make_shared<InMemoryStoryContentManifest>(), nullptr) {
    // The lambda owns its copy of the ids, so it stays valid after this constructor returns. An id
    // counts as present only if it is in that set.
    storyPrerequisitesFacade = std::make_shared<StoryPrerequisites>(
        [bundles = ShippedBundleIds()](const std::string& id) { return bundles.contains(id); });
}

// Only three fields are described: the view factory and the two deliveries. The manifest,
// prerequisites and stage fields are left out because the game gets those from other composers;
// adding them here would offer a second source.
void RegisterStoryMapTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IStoryContentManifestFacade>("Client.Story.IStoryContentManifestFacade");
    package.Interface<IStoryPrerequisitesFacade>("Client.Story.IStoryPrerequisitesFacade");
    package.Interface<Map::IMapPropStageGetter>("KorvaneModules.Map.IMapPropStageGetter");
    package.Interface<Map::IMapPropStageWriter>("KorvaneModules.Map.IMapPropStageWriter");
    package.Interface<Map::IMapViewFactory>("KorvaneModules.Map.IMapViewFactory");
    package.Interface<Map::IMapAssetDelivery>("KorvaneModules.Map.IMapAssetDelivery");
    package.Class<StoryMapSystemComposer>("Client.Story.StoryMapSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IStoryContentManifestFacade>, std::shared_ptr<ShippedStoryBundles>>(
            {.Parameters = {"storyContentManifestFacade", "shippedStoryBundles"}})
        .Field("mapViewFactory", &StoryMapSystemComposer::mapViewFactory)
        .Field("mapAssetDelivery", &StoryMapSystemComposer::mapAssetDelivery)
        .Field("storyBackgroundAssetDelivery", &StoryMapSystemComposer::storyBackgroundAssetDelivery);
}

} // namespace Client::Story
