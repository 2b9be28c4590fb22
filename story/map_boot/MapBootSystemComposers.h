/*
 * Declares the two composers that bring the map boot into the game's composition, and the function
 * that registers them by name. Both take their services through the constructor and do all their
 * work there; the results stay in public fields.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace Client::Story {
// Forward declarations are enough here because the services appear only inside shared_ptr; the
// source file includes the full types.
class IStoryContentManifestFacade;
class IStoryFacade;
} // namespace Client::Story
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Map {
class IMapCurrentContentIdGetter;
class IMapFacade;
} // namespace KorvaneModules::Map
namespace KorvaneModules::Prerequisites {
class IPrerequisites;
}
namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}

namespace Client::MapBoot {

class MapBootCameraStager;
class StoryAndMapBootSequence;

class MapInitializationSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit MapInitializationSystemComposer(std::shared_ptr<Story::IStoryFacade> storyFacade);
    // Filled by the constructor and registered as a field under this same name.
    std::shared_ptr<KorvaneModules::Map::IMapCurrentContentIdGetter> mapCurrentContentIdGetter;
};

// Registers the boot task "Loading Story & Map".
class MapBootInitializerSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MapBootInitializerSystemComposer(
        std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> contentLoader,
        std::shared_ptr<Story::IStoryContentManifestFacade> storyContentManifestFacade,
        std::shared_ptr<Story::IStoryFacade> storyFacade,
        std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter);

    // Owns the sequence whose routine the content loader was given; it is set even when there is
    // no loader.
    std::shared_ptr<StoryAndMapBootSequence> bootSequence;
};

void RegisterMapBootTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::MapBoot
