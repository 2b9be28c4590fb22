/*
 * Declares the composer that assembles the level map and the lifecycle handler that feeds its
 * scrolling areas. The composer takes its collaborators through the constructor and exposes what
 * it built as shared fields. One map-end registry links both types: the composer owns a reference
 * and the handler holds another. Collaborators are only forward declared, so the source file has
 * to include their full definitions.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "game/level_map/MainMapViewSource.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}
namespace Client::MapElementsVisuals {
class IMapElementsVisualsProvider;
}
namespace Client::Scenes {
class IViewSceneBinder;
}

namespace Client::MainMap {

class IMainMapViewController;
class IMapEndSpriteProviderRegistry;
class ScrollingMapArea;

// Hands every scrolling map area its visuals and map-end pictures as it is created.
class ScrollingMapAreaLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<ScrollingMapArea> {
public:
    ScrollingMapAreaLifecycleHandler(
        std::shared_ptr<MapElementsVisuals::IMapElementsVisualsProvider> visualsProvider,
        std::shared_ptr<IMapEndSpriteProviderRegistry> mapEndSpriteProviderRegistry);
    // Passes both dependencies to the area and keeps no pointer to the component afterwards.
    void InitializeComponent(ScrollingMapArea* component) override;

private:
    std::shared_ptr<MapElementsVisuals::IMapElementsVisualsProvider> visualsProvider_;
    std::shared_ptr<IMapEndSpriteProviderRegistry> mapEndSpriteProviderRegistry_;
};

class MainMapSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MainMapSystemComposer(
        std::shared_ptr<IMapViewAssets> mapAssets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> contentLoader,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<MapElementsVisuals::IMapElementsVisualsProvider> visualsProvider,
        std::shared_ptr<Scenes::IViewSceneBinder> sceneBinder);

    // Name under which the controller's prewarm routine is registered with the content loader.
    static constexpr const char* BootTaskId = "MainMapViewController";

    // RegisterMainMapTypes takes the addresses of these three fields from outside the class and
    // pairs them with their names as strings, so renaming or hiding one has to be matched there.
    std::shared_ptr<IMapEndSpriteProviderRegistry> mapEndSpriteProviderRegistry;
    std::shared_ptr<ScrollingMapAreaLifecycleHandler> scrollingMapAreaLifecycleHandler;
    std::shared_ptr<IMainMapViewController> mainMapViewController;
};

void RegisterMainMapTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::MainMap
