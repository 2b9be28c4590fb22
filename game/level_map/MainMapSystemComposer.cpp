/*
 * Wires up the level map when its composer is constructed and describes the map's types to the
 * reflection registry. The constructor first makes sure the view templates exist, then builds the
 * registry of map-end pictures, the handler that passes it to scrolling areas, and the controller.
 * The controller is hooked to the progression before its prewarm routine is given to the boot
 * loader, so a view that already exists follows level changes from then on. The results stay in
 * the composer's fields.
 */
#include "game/level_map/MainMapSystemComposer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/content/ISystemContentLoader.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_map/MainMapViewController.h"
#include "game/level_map/MainMapViewTemplate.h"
#include "game/level_map/MapEndSpriteProviderRegistry.h"
#include "game/level_map/ScrollingMapArea.h"
#include "game/map_elements_visuals/MapElementsVisuals.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"

namespace Client::MainMap {

using KorvaneModules::CanvasViewPresentation::IViewPresenter;
using KorvaneModules::MainLevelsProgression::IMainLevelsProgression;
using KorvaneModules::SystemContentLoader::ISystemContentLoader;

ScrollingMapAreaLifecycleHandler::ScrollingMapAreaLifecycleHandler(
    std::shared_ptr<MapElementsVisuals::IMapElementsVisualsProvider> visualsProvider,
    std::shared_ptr<IMapEndSpriteProviderRegistry> mapEndSpriteProviderRegistry)
    : ComponentLifecycleHandler(InitializationTiming::Creation), visualsProvider_(std::move(visualsProvider)),
      mapEndSpriteProviderRegistry_(std::move(mapEndSpriteProviderRegistry)) {}

// The area receives the same two shared objects each time, so a provider registered later reaches
// areas that were initialized earlier, through the registry they share.
void ScrollingMapAreaLifecycleHandler::InitializeComponent(ScrollingMapArea* component) {
    component->InjectDependencies(visualsProvider_, mapEndSpriteProviderRegistry_);
}

MainMapSystemComposer::MainMapSystemComposer(
    std::shared_ptr<IMapViewAssets> mapAssets, std::shared_ptr<IViewPresenter> viewPresenter,
    std::shared_ptr<ISystemContentLoader> contentLoader, std::shared_ptr<IMainLevelsProgression> progression,
    std::shared_ptr<MapElementsVisuals::IMapElementsVisualsProvider> visualsProvider,
    std::shared_ptr<Scenes::IViewSceneBinder> sceneBinder) {
    // Comes first so that the paths for the screen, its lines, its map end and its items are known
    // before a view can be requested through the controller.
    RegisterMainMapViewTemplate();
    mapEndSpriteProviderRegistry = std::make_shared<MapEndSpriteProviderRegistry>();
    // The registry is copied here rather than moved, because the composer's own field must keep
    // pointing to the same object the handler hands out. The visuals provider is moved, so the
    // parameter is empty from here on.
    scrollingMapAreaLifecycleHandler = std::make_shared<ScrollingMapAreaLifecycleHandler>(
        std::move(visualsProvider), mapEndSpriteProviderRegistry);
    // Held by its concrete type for the moment, since ListenToProgression is not part of
    // IMainMapViewController, the type of the field it ends up in.
    auto controller = std::make_shared<MainMapViewController>(std::move(mapAssets), std::move(viewPresenter),
                                                              std::move(progression), std::move(sceneBinder));
    controller->ListenToProgression();
    // The content loader is optional: without one nothing is prewarmed here, and ShowViewInstantly
    // creates the view on first use.
    if (contentLoader != nullptr)
        contentLoader->RegisterInitializer(BootTaskId, controller->PrewarmMainMapView(), 1);
    mainMapViewController = controller;
}

// The six parameter names stand in the same order as the six constructor types above them, so
// adding or moving a constructor argument means changing both lists here as well as the
// constructor itself.
void RegisterMainMapTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IMapViewAssets>("Client.MainMap.IMapViewAssets");
    package.Interface<IMainMapViewController>("Client.MainMap.IMainMapViewController");
    package.Interface<IMapEndSpriteProviderRegistry>("Client.MainMap.IMapEndSpriteProviderRegistry");
    package.Class<ScrollingMapAreaLifecycleHandler>("Client.MainMap.ScrollingMapAreaLifecycleHandler");
    package.Class<MainMapSystemComposer>("Client.MainMap.MainMapSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IMapViewAssets>, std::shared_ptr<IViewPresenter>,
                     std::shared_ptr<ISystemContentLoader>, std::shared_ptr<IMainLevelsProgression>,
                     std::shared_ptr<MapElementsVisuals::IMapElementsVisualsProvider>,
                     std::shared_ptr<Scenes::IViewSceneBinder>>(
            {.Parameters = {"mapAssets", "viewPresenter", "contentLoader", "mainLevelsProgression",
                            "mapElementsVisualsProvider", "viewSceneBinder"}})
        .Field("mapEndSpriteProviderRegistry", &MainMapSystemComposer::mapEndSpriteProviderRegistry)
        .Field("scrollingMapAreaLifecycleHandler", &MainMapSystemComposer::scrollingMapAreaLifecycleHandler)
        .Field("mainMapViewController", &MainMapSystemComposer::mainMapViewController);
}

} // namespace Client::MainMap
