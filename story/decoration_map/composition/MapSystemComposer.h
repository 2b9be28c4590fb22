/*
 * Declares the composer that takes the map's outside services in its constructor and exposes two
 * finished facades as fields. The services are only forward-declared, since shared pointers to
 * them need no full type here; the source file includes what it calls into.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace Client::Story {
class IStoryContentManifestFacade;
class IStoryPrerequisitesFacade;
} // namespace Client::Story
namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::Map {

class IMapAssetDelivery;
class IMapCurrentContentIdGetter;
class IMapFacade;
class IMapPropStageGetter;
class IMapPropStageWriter;
class IMapPropsFacade;
class IMapViewFactory;

// Builds the decoration map once, from the story's content and the asset delivery.
class MapSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // storyPrerequisitesFacade may be null, while storyContentManifestFacade and assetDelivery
    // must not be.
    MapSystemComposer(std::shared_ptr<Korvane::IUserSettings> userSettings,
                      std::shared_ptr<IMapViewFactory> mapViewFactory,
                      std::shared_ptr<IMapCurrentContentIdGetter> currentContentIdGetter,
                      std::shared_ptr<Client::Story::IStoryContentManifestFacade> storyContentManifestFacade,
                      std::shared_ptr<Client::Story::IStoryPrerequisitesFacade> storyPrerequisitesFacade,
                      std::shared_ptr<IMapAssetDelivery> assetDelivery,
                      std::shared_ptr<IMapPropStageGetter> mapPropStageGetter,
                      std::shared_ptr<IMapPropStageWriter> mapPropStageWriter);

    // Both fields are set at the end of the constructor and are registered for reflection under
    // these same names.
    std::shared_ptr<IMapFacade> mapFacade;
    std::shared_ptr<IMapPropsFacade> mapPropsFacade;
};

void RegisterMapTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Map
