#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "story/decoration_map/view/MapView.h"

#include <memory>

namespace KorvaneModules::Map {
class IMapAssetDelivery;
class IMapPropStageGetter;
class IMapPropStageWriter;
} // namespace KorvaneModules::Map

namespace Client::StoryBackground {
class IStoryBackgroundAssetDelivery;
}

namespace Client::Story {

class IStoryContentManifestFacade;
class IStoryPrerequisitesFacade;
class ShippedStoryBundles;

// The story's map view factory: "Views/MapView" from the built-in templates.
class MapViewAssetFactory final : public KorvaneModules::Map::IMapViewFactory {
public:
    Fibers::Routine
    CreateMapView(std::shared_ptr<Fibers::EnumeratorResult<KorvaneModules::Map::MapView*>> result) override;
};

// What the decoration map needs of the story: the shipped map's databases, built in code, added to
// the story content manifest; its bundles and the story backgrounds' counted as shipped; the prop
// stages of this session.
class StoryMapSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    StoryMapSystemComposer(std::shared_ptr<IStoryContentManifestFacade> storyContentManifestFacade,
                           std::shared_ptr<ShippedStoryBundles> shippedStoryBundles);
    // On its own, for tools and tests: an in-memory manifest and prerequisites of its own.
    StoryMapSystemComposer();

    // Set by the composer without a manifest; the game's come from their own composers.
    std::shared_ptr<IStoryContentManifestFacade> storyContentManifestFacade;
    std::shared_ptr<IStoryPrerequisitesFacade> storyPrerequisitesFacade;
    // For tools and tests: stages without story progress. The game's come from
    // MapPropStageStateSystemComposer.
    std::shared_ptr<KorvaneModules::Map::IMapPropStageGetter> mapPropStageGetter;
    std::shared_ptr<KorvaneModules::Map::IMapPropStageWriter> mapPropStageWriter;
    std::shared_ptr<KorvaneModules::Map::IMapViewFactory> mapViewFactory;
    std::shared_ptr<KorvaneModules::Map::IMapAssetDelivery> mapAssetDelivery;
    std::shared_ptr<StoryBackground::IStoryBackgroundAssetDelivery> storyBackgroundAssetDelivery;
};

void RegisterStoryMapTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

struct MapPropStoryChangesDatabase;
// The prop stages the shipped chapters' tasks set, in story order: a finished task's stage is
// derived from the story's progress after a restart.
std::shared_ptr<const MapPropStoryChangesDatabase> ShippedMapPropStoryChanges();

} // namespace Client::Story
