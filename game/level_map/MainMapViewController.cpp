/*
 * Creates, shows, hides and unloads a single map view, and pushes progression data into it. A view
 * arrives either at once through ShowViewInstantly or over time through PrewarmMainMapView, and
 * both store it through Hold. Nearly every step asks IsLive first, because the view's game object
 * can be destroyed while the pointer to it remains.
 */
#include "game/level_map/MainMapViewController.h"

#include "core/fibers/EnumeratorResult.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"

namespace Client::MainMap {

using Fibers::Routine;

MainMapViewController::MainMapViewController(
    std::shared_ptr<IMapViewAssets> mapAssets,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
    std::shared_ptr<Scenes::IViewSceneBinder> sceneBinder)
    : mapAssets_(std::move(mapAssets)), viewPresenter_(std::move(viewPresenter)),
      progression_(std::move(progression)), sceneBinder_(std::move(sceneBinder)) {}

// A non-null pointer is not enough: the shared pointer keeps the view object, not the engine's
// game object, which may already be gone.
bool MainMapViewController::IsLive() const {
    return mainMapViewInstance_ != nullptr && Engine::IsAlive(mainMapViewInstance_->ViewGameObject());
}

bool MainMapViewController::IsActive() const {
    return IsLive() && mainMapViewInstance_->ViewGameObject()->activeSelf();
}

void MainMapViewController::Hold(std::shared_ptr<IMapView> view) {
    mainMapViewInstance_ = std::move(view);
    if (sceneBinder_ != nullptr) sceneBinder_->BindToScene(mainMapViewInstance_->ViewGameObject());
}

void MainMapViewController::ListenToProgression() {
    if (progression_ == nullptr) return;
    // The progression offers one callback: the one set before keeps being called first.
    std::function<void()>& changed = progression_->ProgressionChanged();
    // The old callback is moved into the lambda before the assignment replaces it, so chaining
    // loses nothing. Without a live view the change is dropped here.
    changed = [previous = std::move(changed), this] {
        if (previous) previous();
        if (IsLive()) UpdateMainMapViewData();
    };
}

void MainMapViewController::UpdateMainMapViewData() {
    if (!IsLive()) {
        Engine::Debug::LogError(NoViewToUpdateError);
        return;
    }
    MapViewData data;
    data.CurrentLevelIndex = progression_->CurrentLevelIndex();
    data.CurrentLevelNumber = progression_->CurrentLevelNumber();
    data.NumAvailableLevels = progression_->NumAvailableLevels();
    mainMapViewInstance_->SetData(data);
}

void MainMapViewController::ShowViewInstantly() {
    if (IsLive()) {
        mainMapViewInstance_->ViewGameObject()->SetActive(true);
    } else {
        // Missing map assets and assets that return no view end the same way: an error is logged
        // and nothing is held, so a later call tries again.
        std::shared_ptr<IMapView> view = mapAssets_ != nullptr ? mapAssets_->CreateView() : nullptr;
        if (view == nullptr) {
            Engine::Debug::LogError(CannotShowMapError);
            return;
        }
        Hold(std::move(view));
        mainMapViewInstance_->ViewGameObject()->SetActive(true);
        UpdateMainMapViewData();
    }
    viewPresenter_->ShowInstantly(mainMapViewInstance_);
    // Covers both branches: a view that was already live has received no data in this call until
    // now.
    UpdateMainMapViewData();
}

void MainMapViewController::HideViewInstantly() {
    // An inactive or destroyed view is left alone, so hiding twice reaches the presenter once. The
    // instance is kept for the next show.
    if (!IsActive()) return;
    viewPresenter_->HideInstantly(mainMapViewInstance_);
    mainMapViewInstance_->ViewGameObject()->SetActive(false);
}

Routine MainMapViewController::PrewarmMainMapView() {
    // Without map assets no view can be made: the boot task ends, and showing says why.
    if (IsLive() || mapAssets_ == nullptr) co_return;
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<IMapView>>>();
    co_yield mapAssets_->CreateViewAsync(result);
    // Another caller may have made one meanwhile: keep that one.
    if (result->value == nullptr || IsLive()) {
        if (result->value != nullptr) Engine::Object::Destroy(result->value->ViewGameObject());
        co_return;
    }
    Hold(result->value);
    // Held but inactive, so IsActive stays false and hiding or unloading will not involve the
    // presenter until the view is shown.
    mainMapViewInstance_->ViewGameObject()->SetActive(false);
}

Routine MainMapViewController::ShowMainMapView() {
    co_yield PrewarmMainMapView();
    if (!IsLive()) {
        Engine::Debug::LogError(CannotShowMapError);
        co_return;
    }
    mainMapViewInstance_->ViewGameObject()->SetActive(true);
    viewPresenter_->ShowInstantly(mainMapViewInstance_);
}

void MainMapViewController::UnloadCurrentMapView() {
    if (IsLive()) {
        if (IsActive()) viewPresenter_->HideInstantly(mainMapViewInstance_);
        Engine::Object::Destroy(mainMapViewInstance_->ViewGameObject());
    }
    // Cleared even when the game object was already dead, which releases the stale view and lets
    // the next show create a new one.
    mainMapViewInstance_ = nullptr;
}

} // namespace Client::MainMap
