#include "story/story_map/StoryMapSystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "services/assets/AssetLoader.h"
#include "story/decoration_map/shipped/ShippedMainMap.h"
#include "story/decoration_map/view/MapViewTemplate.h"
#include "story/story_background/ShippedStoryBackgrounds.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_content/StoryPrerequisites.h"
#include "story/story_map/StoryMapProps.h"

#include <set>

namespace Client::Story {

using namespace KorvaneModules;

Fibers::Routine
MapViewAssetFactory::CreateMapView(std::shared_ptr<Fibers::EnumeratorResult<Map::MapView*>> result) {
    Map::MapViewTemplate::Register();
    co_yield nullptr; // the asynchronous load reports done on the next frame
    auto* object = Engine::Object::Instantiate(Map::MapViewTemplate::Path);
    if (!object) co_return;
    Engine::Object::DontDestroyOnLoad(object);
    result->value = object->GetComponent<Map::MapView>();
}

namespace {

// Every bundle the game ships counts as downloaded.
class ShippedMapAssetDelivery final : public Map::IMapAssetDelivery,
                                      public StoryBackground::IStoryBackgroundAssetDelivery {
public:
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

StoryMapSystemComposer::StoryMapSystemComposer() {
    Map::ShippedMainMap::RegisterTemplates();
    auto manifest = std::make_shared<InMemoryStoryContentManifest>();
    manifest->Add<Map::MapContentDatabase>(Map::ShippedMainMap::ContentDatabase());
    manifest->Add<Map::MapRegionDatabase>(Map::ShippedMainMap::RegionDatabase());
    manifest->Add<Map::MapPropDatabase>(Map::ShippedMainMap::PropDatabase());
    manifest->Add<Map::MapTileDatabase>(Map::ShippedMainMap::TileDatabase());
    manifest->Add<Map::MapElementPositionDatabase>(Map::ShippedMainMap::ElementPositionDatabase());
    StoryBackground::ShippedStoryBackgrounds::RegisterTemplates();
    manifest->Add<StoryBackground::StoryBackgroundDatabase>(
        StoryBackground::ShippedStoryBackgrounds::Database());
    storyContentManifestFacade = manifest;

    const auto ids = Map::ShippedMainMap::BundleIds();
    std::set<std::string> bundles(ids.begin(), ids.end());
    bundles.insert(StoryBackground::ShippedStoryBackgrounds::ChapterBundleId);
    auto shipped = std::make_shared<AssetDelivery::ShippedBundleHandler>(std::move(bundles));
    auto delivery =
        std::make_shared<ShippedMapAssetDelivery>(std::make_shared<AssetDelivery::AssetDeliveryService>(
            std::vector<std::shared_ptr<AssetDelivery::IAssetLocationHandler>>{shipped}));
    mapAssetDelivery = delivery;
    storyBackgroundAssetDelivery = delivery;
    storyPrerequisitesFacade = std::make_shared<StoryPrerequisites>(
        [shipped](const std::string& id) { return shipped->IsDownloaded(id); });

    auto stages = std::make_shared<DerivedMapPropStages>();
    mapPropStageGetter = stages;
    mapPropStageWriter = stages;
    mapViewFactory = std::make_shared<MapViewAssetFactory>();
}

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
        .Constructor<>()
        .Field("storyContentManifestFacade", &StoryMapSystemComposer::storyContentManifestFacade)
        .Field("storyPrerequisitesFacade", &StoryMapSystemComposer::storyPrerequisitesFacade)
        .Field("mapPropStageGetter", &StoryMapSystemComposer::mapPropStageGetter)
        .Field("mapPropStageWriter", &StoryMapSystemComposer::mapPropStageWriter)
        .Field("mapViewFactory", &StoryMapSystemComposer::mapViewFactory)
        .Field("mapAssetDelivery", &StoryMapSystemComposer::mapAssetDelivery)
        .Field("storyBackgroundAssetDelivery", &StoryMapSystemComposer::storyBackgroundAssetDelivery);
}

} // namespace Client::Story
