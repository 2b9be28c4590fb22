/*
 * Wires the story and map boot together from injected services and tells the type registry how to
 * construct both composers. One composer only wraps the story facade in a map id getter. The other
 * builds the progress tracker, the story assets and the boot sequence in its constructor, then
 * hands the sequence's routine to the content loader, which from then on decides when it runs.
 */
#include "story/map_boot/MapBootSystemComposers.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "boot/prerequisites/IPrerequisites.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/map_boot/StoryAndMapBootSequence.h"
#include "story/story_content/StoryContentManifest.h"
#include "story/story_facade/StoryFacade.h"

namespace Client::MapBoot {

using namespace KorvaneModules;

MapInitializationSystemComposer::MapInitializationSystemComposer(
    std::shared_ptr<Story::IStoryFacade> storyFacade)
    : mapCurrentContentIdGetter(std::make_shared<MapCurrentContentIdGetter>(std::move(storyFacade))) {}

MapBootInitializerSystemComposer::MapBootInitializerSystemComposer(
    std::shared_ptr<SystemContentLoader::ISystemContentLoader> contentLoader,
    std::shared_ptr<Story::IStoryContentManifestFacade> storyContentManifestFacade,
    std::shared_ptr<Story::IStoryFacade> storyFacade, std::shared_ptr<Map::IMapFacade> mapFacade,
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter) {
    // Must come before mapFacade is moved into the sequence below: the pointer is dereferenced
    // here and would be empty after the move. This also means mapFacade must not be null.
    auto progress = std::make_shared<MapRegionDownloadProgress>(std::move(prerequisites), *mapFacade);
    auto assets = std::make_shared<StoryBootAssets>(storyFacade);
    bootSequence = std::make_shared<StoryAndMapBootSequence>(
        std::move(storyContentManifestFacade), assets, std::move(mapFacade),
        std::make_shared<StoryPrerequisites::StoryDownloadProgressViewInstantiator>(
            std::make_shared<StoryPrerequisites::AssetModel>()),
        std::make_shared<StoryPrerequisites::StoryDownloadProgressViewControllerFactory>(
            std::move(viewPresenter)),
        progress);
    // Without a content loader the sequence is still built, but nothing registers its routine. The
    // routine works on the sequence's members, so the bootSequence field has to keep the sequence
    // alive while it runs.
    if (contentLoader)
        contentLoader->RegisterInitializer(StoryAndMapBootSequence::TaskId, bootSequence->Run(), 1);
}

// Parameters holds one name for each constructor type, in the same order, so a new constructor
// argument has to be added in both lists.
void RegisterMapBootTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Class<MapInitializationSystemComposer>("Client.MapBoot.MapInitializationSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Story::IStoryFacade>>({.Parameters = {"storyFacade"}})
        .Field("mapCurrentContentIdGetter", &MapInitializationSystemComposer::mapCurrentContentIdGetter);
    package.Class<MapBootInitializerSystemComposer>("Client.MapBoot.MapBootInitializerSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<SystemContentLoader::ISystemContentLoader>,
                     std::shared_ptr<Story::IStoryContentManifestFacade>,
                     std::shared_ptr<Story::IStoryFacade>, std::shared_ptr<Map::IMapFacade>,
                     std::shared_ptr<Prerequisites::IPrerequisites>,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter>>(
            {.Parameters = {"contentLoader", "storyContentManifestFacade", "storyFacade", "mapFacade",
                            "prerequisites", "viewPresenter"}});
}

} // namespace Client::MapBoot
