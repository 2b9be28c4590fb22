/*
 * Takes a map from its id to a live, wired view. MapFlow loads the content template, creates the
 * view controller and its view on the first successful load, and later puts new content into that
 * same view. MapView instantiates the template under its pivot and connects camera, props, tiles
 * and regions to it; after a region load the content calls back so that new prop and tile pivots
 * are picked up. MapInitializer starts the flow at boot and then runs the ready handlers. Most
 * steps are fibers, so objects used after a wait may have gone and are checked again.
 */
#include "story/decoration_map/view/MapView.h"

#include "base/logging/Log.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "story/decoration_map/LogCategory.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/content/MapElementPositionGetter.h"
#include "story/decoration_map/input/MapInput.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/regions/MapRegionAssets.h"
#include "story/decoration_map/state/MapStateController.h"
#include "story/decoration_map/task_button/MapTaskButton.h"
#include "story/decoration_map/tiles/MapTiles.h"

namespace KorvaneModules::Map {

// ---- view ---------------------------------------------------------------------------------------
MapView::MapView(const MapView& other)
    : Engine::ScriptBehaviour(other), IView(other), pivot(other.pivot), mapCamera(other.mapCamera),
      inputBlocker(other.inputBlocker), mapProps(other.mapProps), mapTiles(other.mapTiles),
      mapInput(other.mapInput), mapTaskButton(other.mapTaskButton), cameraMovement(other.cameraMovement),
      cameraInputMovement(other.cameraInputMovement), cameraZoom(other.cameraZoom),
      cameraInputZoom(other.cameraInputZoom) {}

MapCameraMovement* MapView::CameraMovement() const {
    return cameraMovement.get();
}
MapCameraZoom* MapView::Zoom() const {
    return cameraZoom.get();
}
MapCamera* MapView::Camera() const {
    return mapCamera.get();
}
MapProps* MapView::Props() const {
    return mapProps.get();
}
MapInputBlocker* MapView::InputBlocker() const {
    return inputBlocker.get();
}
MapInput* MapView::Input() const {
    return mapInput.get();
}
MapTaskButton* MapView::TaskButton() const {
    return mapTaskButton.get();
}

void MapView::Initialize(Data data) {
    data_ = std::move(data);
    // A reference into data_, so data_ must not be replaced while this method runs.
    const auto& d = *data_;
    Engine::Ref<Engine::Component> self(this);
    // Tiles and props get their collaborators before the content exists, because region loads
    // later call their refresh methods.
    mapTiles->Initialize({self, d.mapTileAssetLoader, mapCamera});
    mapProps->Initialize({d.mapPropAssetLoader, d.mapPropStageGetter, d.mapLoadEvents, self, mapCamera});

    // The old content goes at once, before the new instance is made, so that a search through the
    // pivot's children cannot meet both.
    if (auto* live = content_.get()) Engine::Object::DestroyImmediate(live->gameObject());
    content_ = nullptr;
    auto* instance = d.mapContent ? Engine::Object::Instantiate(*d.mapContent, pivot->transform()) : nullptr;
    if (!instance) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [] {
            return std::string("MapView: the map content could not be instantiated");
        });
        // The old content is already gone here, so the view is left with no content and
        // BeginLoading does nothing.
        return;
    }
    ::GameObjectExtensions::SetLayerRecursively(instance->gameObject(), gameObject()->layer());
    // Stored before the wiring below, so that OnDestroy can find the content and take the callback
    // back.
    content_ = instance;

    // May be empty when the content has no limits; the camera parts are still initialized with it.
    Engine::Ref<MapLimits> limits(instance->Limits());
    cameraMovement->Initialize(
        {limits, d.mapElementPositionGetter, Engine::Ref<Engine::Transform>(instance->transform())});
    cameraInputMovement->Initialize({limits});
    cameraZoom->Initialize({limits});
    cameraInputZoom->Initialize({limits});
    // The callback captures this without a guard, which is why OnDestroy has to clear it.
    instance->Initialize(
        {self, mapCamera, d.mapRegionAssetLoader, d.mapLoadEvents, [this] { return OnRegionLoad(); }});
    // Runs last, once the camera parts and the content have been given the limits and the camera.
    if (auto* l = limits.get()) l->SnapToLimits();
}

void MapView::OnDestroy() {
    // The content's pivots call back into this view after each region load; the content may
    // outlive the view (only the view destroyed), so the view takes its callback back.
    if (auto* content = content_.get()) content->ClearOnRegionLoad();
}

Fibers::Routine MapView::BeginLoading() {
    if (auto* content = content_.get()) co_yield content->BeginLoading();
}

Fibers::Routine MapView::OnRegionLoad() {
    // Props and tiles refresh side by side, and pivots that arrived with earlier regions are
    // visited again.
    co_yield Fibers::FiberHelper::RunParallel(mapProps->RefreshPivots(), mapTiles->RefreshTiles());
}

void MapView::Toggle(bool on) {
    if (auto* p = pivot.get()) p->SetActive(on);
}

bool MapView::IsToggled() const {
    auto* p = pivot.get();
    // True only if the parents are active too, so it can be false after Toggle(true).
    return p && p->activeInHierarchy();
}

Fibers::Routine MapView::StageCamera(Engine::Vector2 position, std::string mapElement, float zoom) {
    // The zoom is set first, so the camera movement that follows starts from the new zoom.
    cameraZoom->SetZoomWithoutNotifying(zoom);
    co_yield StageCamera(position, std::move(mapElement));
}

Fibers::Routine MapView::StageCamera(Engine::Vector2 position, std::string mapElement) {
    // The view may be destroyed while the camera moves, so the button is reached through this Ref
    // afterwards.
    Engine::Ref<MapView> self(this);
    auto unsnapped = std::make_shared<Fibers::EnumeratorResult<Engine::Vector2>>();
    co_yield cameraMovement->Set(position, std::move(mapElement), unsnapped);
    // The button goes to the position that the movement wrote into unsnapped, at depth zero.
    if (auto* me = self.get())
        if (auto* button = me->TaskButton())
            button->RefreshPosition({unsnapped->value.x, unsnapped->value.y, 0.0f});
}

// ---- controller ---------------------------------------------------------------------------------
Fibers::Routine MapViewController::ShowView() {
    auto result = std::make_shared<Fibers::EnumeratorResult<MapView*>>();
    co_yield collaborators_.viewFactory->CreateMapView(result);
    // Stays empty if the factory gave no view; Refresh and BeginLoading then do nothing.
    view_ = result->value;
}

void MapViewController::Refresh(MapContent* mapContent) {
    auto* view = view_.get();
    if (!view) return;
    // The values follow the member order of MapView::Data, so a change to that order must be made
    // here too.
    view->Initialize({collaborators_.mapPropAssetLoader, collaborators_.mapPropStageGetter,
                      Engine::Ref<MapContent>(mapContent), collaborators_.mapRegionAssetLoader,
                      collaborators_.mapTileAssetLoader, collaborators_.mapElementPositionGetter,
                      collaborators_.mapLoadEvents});
}

Fibers::Routine MapViewController::BeginLoading() {
    if (auto* view = view_.get()) co_yield view->BeginLoading();
}

// ---- flow ---------------------------------------------------------------------------------------
MapFlow::MapFlow(std::shared_ptr<MapViewControllerFactory> viewControllerFactory,
                 std::shared_ptr<IMapCurrentContentIdGetter> mapCurrentContentIdGetter,
                 std::shared_ptr<MapStateController> mapStateController,
                 std::shared_ptr<IMapContentAssetLoader> mapContentAssetLoader,
                 std::shared_ptr<IMapRegionAssetLoader> mapRegionAssetLoader)
    : viewControllerFactory_(std::move(viewControllerFactory)),
      mapCurrentContentIdGetter_(std::move(mapCurrentContentIdGetter)),
      mapStateController_(std::move(mapStateController)),
      mapContentAssetLoader_(std::move(mapContentAssetLoader)),
      mapRegionAssetLoader_(std::move(mapRegionAssetLoader)) {}

// Order matters: old content is released, the new template loaded, the view created if needed, the
// content swapped in, and only then is the map recorded as visited and announced.
Fibers::Routine MapFlow::Run(std::string mapId, bool beginLoadingImmediately) {
    if (mapId.empty() && mapCurrentContentIdGetter_) mapId = mapCurrentContentIdGetter_->Get();
    // With nothing loaded the optional is empty and equals no id, not even an empty one.
    if (loadedMapId_ == mapId) co_return;
    co_yield mapContentAssetLoader_->ReleaseAndUnloadAllAssets();
    // A load that does not finish gives the id back, so that the same map can be asked for again.
    auto previous = loadedMapId_;
    // Shared with the exit handler, which runs when the fiber ends and sees whether the last steps
    // were reached.
    auto finished = std::make_shared<bool>(false);
    co_yield Fibers::FiberOnExit{[this, previous, finished] {
        if (!*finished) loadedMapId_ = previous;
    }};
    // Set before the load, so a second request for the same map returns at once while this one is
    // still waiting.
    loadedMapId_ = mapId;
    auto result = std::make_shared<Fibers::EnumeratorResult<MapContent*>>();
    co_yield mapContentAssetLoader_->Load(mapId, result);
    if (!result->value) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                   [&] { return "MapFlow: map " + mapId + " could not be loaded"; });
        co_return;
    }
    if (!viewController_) {
        viewController_ = viewControllerFactory_->CreateViewController();
        co_yield viewController_->ShowView();
        // Raised only when the view is created and before Refresh, so handlers get a view that has
        // no content yet.
        if (auto* view = viewController_->View()) mapViewLoaded_.Raise(view);
    }
    viewController_->Refresh(result->value);
    // When regions are not loaded here, the caller starts them later through
    // MapFlow::BeginLoading.
    if (beginLoadingImmediately) co_yield viewController_->BeginLoading();
    *finished = true;
    if (mapStateController_) mapStateController_->SetVisitedMap(mapId);
    mapLoaded_.Raise(mapId);
}

Fibers::Routine MapFlow::BeginLoading() {
    if (viewController_) co_yield viewController_->BeginLoading();
}

Fibers::Routine MapFlow::UnloadCurrentMap() {
    co_yield mapContentAssetLoader_->ReleaseAndUnloadAllAssets();
    co_yield mapRegionAssetLoader_->ReleaseAndUnloadAllAssets();
    // Cleared last; from then on Run loads the same map again instead of returning early.
    loadedMapId_.reset();
}

// ---- initializer --------------------------------------------------------------------------------
Fibers::Routine MapInitializer::Run() {
    // The empty id selects the current map, and false leaves its regions for a later BeginLoading.
    co_yield mapFlow_->Run({}, false);
    if (ready_.Count() == 0) co_return;
    std::vector<Fibers::Routine> routines;
    // Each subscriber adds its routine to the vector during this call, so the list is complete
    // when RunParallel takes it.
    ready_.Raise(&routines);
    co_yield Fibers::FiberHelper::RunParallel(std::move(routines));
}

} // namespace KorvaneModules::Map
