/*
 * Decides when the map's camera is drawn and when the map takes input around a level. A loaded
 * view gives a camera layer, which goes on the camera stack and comes off once a transition view
 * covers the screen during a level attempt; the end of the session brings it back. Input follows
 * the session instead, from its start to its end. Both parts record events in flags and let their
 * Refresh act on them, and the composer builds the two on the same facade and session events.
 */
#include "story/decoration_map/game/MapCameraLayer.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/camera_stacking/ICameraStack.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "ui/transitions/ITransitionController.h"

namespace Client::MapClient {

using namespace KorvaneModules;

MapCameraLayer::MapCameraLayer(Engine::Camera* camera) : camera_(camera) {}

// Adds nothing when there is no camera, so a layer for a view without one is still valid.
void MapCameraLayer::Cameras(std::vector<Engine::Camera*>& cameras) const {
    if (auto* camera = camera_.get()) cameras.push_back(camera);
}

void MapCameraLayer::SetCameraEnabled(bool enabled) {
    if (auto* camera = camera_.get()) camera->SetEnabled(enabled);
}

MapViewLoadedEventHandler::MapViewLoadedEventHandler(
    std::shared_ptr<Map::IMapFacade> mapFacade, std::shared_ptr<CameraStacking::ICameraStack> cameraStack,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<Transitions::ITransitionController> transitionController)
    : cameraStack_(std::move(cameraStack)), transitionController_(std::move(transitionController)) {
    subscriptions_.push_back(
        mapFacade->SubscribeMapViewLoaded([this](Map::IView* view) { OnMapViewLoaded(view); }));
    // Session events and transition controller are both optional. Without session events no
    // attempt becomes active, so the map camera is never covered.
    if (levelSessionEvents) {
        subscriptions_.push_back(
            levelSessionEvents->AddAttemptStarted([this](const auto&) { OnAttemptStarted(); }));
        subscriptions_.push_back(
            levelSessionEvents->AddSessionEnded([this](const auto&) { OnSessionEnded(); }));
    }
    if (transitionController_)
        subscriptions_.push_back(transitionController_->OnTransitionViewShown().Subscribe(
            [this](const auto&) { OnTransitionViewShown(); }));
}

void MapViewLoadedEventHandler::OnMapViewLoaded(Map::IView* view) {
    auto* object = view ? view->GetGameObject() : nullptr;
    auto* mapCamera = object ? object->GetComponentInChildren<Map::MapCamera>(true) : nullptr;
    layer_ = std::make_shared<MapCameraLayer>(mapCamera ? mapCamera->Camera() : nullptr);
    Refresh();
}

// The camera goes at once only if a transition view is already up. Otherwise the map stays drawn
// until OnTransitionViewShown reports one.
void MapViewLoadedEventHandler::OnAttemptStarted() {
    isLevelAttemptActive_ = true;
    if (transitionController_ && transitionController_->HasActiveTransitionView()) {
        isCoveredForAttempt_ = true;
        Refresh();
    }
}

void MapViewLoadedEventHandler::OnTransitionViewShown() {
    // Transitions outside an attempt leave the map alone, and after the first one in an attempt
    // there is nothing more to cover.
    if (!isLevelAttemptActive_ || isCoveredForAttempt_) return;
    isCoveredForAttempt_ = true;
    Refresh();
}

// Both flags last until here, so a second attempt in the same session finds the map still covered
// and changes nothing.
void MapViewLoadedEventHandler::OnSessionEnded() {
    isLevelAttemptActive_ = false;
    isCoveredForAttempt_ = false;
    Refresh();
}

// The stack flag pairs each Add with one Remove, however often this runs. The layer is wanted when
// a view has been loaded and no attempt is covered.
void MapViewLoadedEventHandler::Refresh() {
    if (layer_ && !isCoveredForAttempt_) {
        if (!isOnStack_) {
            layer_->SetCameraEnabled(true);
            cameraStack_->Add(layer_);
            isOnStack_ = true;
        }
    } else if (isOnStack_) {
        cameraStack_->Remove(layer_);
        // Off the stack it would still draw as a base camera of its own.
        layer_->SetCameraEnabled(false);
        isOnStack_ = false;
    }
}

LevelSessionMapInput::LevelSessionMapInput(
    std::shared_ptr<Map::IMapFacade> mapFacade,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents)
    : mapFacade_(std::move(mapFacade)) {
    subscriptions_.push_back(
        mapFacade_->SubscribeMapViewLoaded([this](Map::IView* view) { OnMapViewLoaded(view); }));
    // The view subscription above stands alone in this case: views are recorded, but nothing is
    // blocked.
    if (!levelSessionEvents) return;
    subscriptions_.push_back(levelSessionEvents->AddSessionStarted([this](const auto&) {
        isSessionRunning_ = true;
        Refresh();
    }));
    subscriptions_.push_back(levelSessionEvents->AddSessionEnded([this](const auto&) {
        isSessionRunning_ = false;
        Refresh();
    }));
}

// A null view clears the record, so Refresh finds nothing on screen to block.
void LevelSessionMapInput::OnMapViewLoaded(Map::IView* view) {
    view_ = view ? view->GetGameObject() : nullptr;
    Refresh();
}

void LevelSessionMapInput::Refresh() {
    // The facade's toggle acts on the view on screen, the one last loaded.
    Engine::GameObject* onScreen = view_.get();
    if (isSessionRunning_ && onScreen) {
        // This view already holds the block; a repeated session start must not switch input off
        // twice.
        if (blockedView_.get() == onScreen) return;
        mapFacade_->ToggleInput(false);
        blockedView_ = onScreen;
    } else if (blockedView_.get()) {
        // If another view has taken the screen, the toggle would reach that one, so the old block
        // is only forgotten.
        if (blockedView_.get() == onScreen) mapFacade_->ToggleInput(true);
        blockedView_ = nullptr;
    }
}

// Members are initialised in the order the class declares them, so handler has to be declared
// before levelSessionInput: the first copies the facade and session events, the second moves them
// away. The other way round, the handler would receive empty pointers.
MapClientSystemComposer::MapClientSystemComposer(
    std::shared_ptr<Map::IMapFacade> mapFacade, std::shared_ptr<CameraStacking::ICameraStack> cameraStack,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<Transitions::ITransitionController> transitionController)
    : handler(std::make_shared<MapViewLoadedEventHandler>(
          mapFacade, std::move(cameraStack), levelSessionEvents, std::move(transitionController))),
      levelSessionInput(
          std::make_shared<LevelSessionMapInput>(std::move(mapFacade), std::move(levelSessionEvents))) {}

// Describes the composer to the type registry by name, interface and constructor. The parameter
// names are plain strings in the constructor's order, so a change to its signature has to be
// repeated here.
void RegisterMapClientTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    package.Class<MapClientSystemComposer>("Client.MapClient.MapClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Map::IMapFacade>, std::shared_ptr<CameraStacking::ICameraStack>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<Transitions::ITransitionController>>(
            {.Parameters = {"mapFacade", "cameraStack", "levelSessionEvents", "transitionController"}});
}

} // namespace Client::MapClient
