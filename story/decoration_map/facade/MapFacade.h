/*
 * Defines the interface through which the rest of the game drives the map, and the implementation
 * that spreads it over four collaborators. Loading and unloading go to the flow, the boot sequence
 * to the initializer, visited maps to the state controller, and load operation events to the event
 * object. Operations on the view itself first find the current view through the flow.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "story/decoration_map/load_events/MapLoadEvents.h"
#include "story/decoration_map/task_button/MapTaskButton.h"
#include "story/decoration_map/view/MapView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Map {

// A forward declaration is enough, because the inline bodies here only move the pointer. The
// source file, which calls into the class, includes its header.
class MapStateController;

// The decoration map's one public entry.
class IMapFacade {
public:
    using ReadyHandler = std::function<Fibers::Routine()>;
    // Virtual, so an implementation can be deleted through a pointer to this interface.
    virtual ~IMapFacade() = default;

    // The handler returns a routine, not void, so its work can be spread over several frames. The
    // subscription is marked nodiscard here and below so that the compiler warns a caller who
    // drops it.
    [[nodiscard]] virtual Engine::Subscription SubscribeMapReadyOnBoot(ReadyHandler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription
    SubscribeMapViewLoaded(std::function<void(IView*)> handler) = 0;
    // The handler gets a string, whereas the view-loaded event above hands out the view itself.
    [[nodiscard]] virtual Engine::Subscription
    SubscribeMapLoaded(std::function<void(const std::string&)> handler) = 0;
    [[nodiscard]] virtual Engine::Subscription
    SubscribeLoadOperationStarted(IMapLoadEvents::Handler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription
    SubscribeLoadOperationEnded(IMapLoadEvents::Handler handler) = 0;
    // Returns a routine, as do the loading and camera animation calls below: the work belongs to
    // that routine, so the caller has to run it and wait for it to know when it is done.
    virtual Fibers::Routine InitializeMap() = 0;
    virtual Fibers::Routine BeginMapLoading() = 0;
    virtual Fibers::Routine LoadMap(std::string mapId) = 0;
    virtual Fibers::Routine UnloadCurrentMap() = 0;
    // An optional, so that having no loaded map is distinct from any id.
    virtual std::optional<std::string> GetLoadedMapId() const = 0;
    // Answered from the saved state, not from the view, so it does not depend on a map being on
    // screen.
    virtual std::vector<std::string> GetVisitedMapIds() = 0;
    // Acts on the view's input blocker, so a call made while there is no view is not remembered
    // for a view that comes later.
    virtual void ToggleInput(bool on) = 0;
    // The operations below act on the map view: before the first map load they do nothing.
    virtual void Toggle(bool on) = 0;
    // False while there is no view.
    virtual bool IsToggled() const = 0;
    virtual void ToggleMapTaskButton(bool on) = 0;
    virtual Fibers::Routine StageCamera(Engine::Vector2 position, std::string mapElement, float zoom) = 0;
    // Goes through the same view operation as StageCamera but passes no zoom. Despite the name it
    // does not finish at once: it too returns a routine.
    virtual Fibers::Routine SetCameraPosition(Engine::Vector2 position, std::string mapElement) = 0;
    virtual void SetCameraZoom(float amount) = 0;
    virtual Fibers::Routine AnimateCameraMovement(Engine::Vector2 position) = 0;
    virtual Fibers::Routine ZoomCamera(float amount) = 0;
    virtual void InitializeTaskButton(MapTaskButton::Data data) = 0;
    // The map view on screen, for tools that read its camera and limits; none before the first
    // map load.
    virtual MapView* CurrentMapView() const { return nullptr; }
};

// Keeps no map state of its own, only shared pointers to its collaborators.
class MapFacade final : public IMapFacade {
public:
    // The flow, the initializer, the state controller and the events are used without null tests,
    // so all four must be given.
    MapFacade(std::shared_ptr<MapFlow> mapFlow, std::shared_ptr<MapInitializer> mapInitializer,
              std::shared_ptr<MapStateController> mapStateController,
              std::shared_ptr<IMapLoadEvents> mapLoadEvents)
        : mapFlow_(std::move(mapFlow)), mapInitializer_(std::move(mapInitializer)),
          mapStateController_(std::move(mapStateController)), mapLoadEvents_(std::move(mapLoadEvents)) {}

    [[nodiscard]] Engine::Subscription SubscribeMapReadyOnBoot(ReadyHandler handler) override {
        return mapInitializer_->SubscribeReady(std::move(handler));
    }
    [[nodiscard]] Engine::Subscription SubscribeMapViewLoaded(std::function<void(IView*)> handler) override {
        return mapFlow_->SubscribeMapViewLoaded(std::move(handler));
    }
    [[nodiscard]] Engine::Subscription
    SubscribeMapLoaded(std::function<void(const std::string&)> handler) override {
        return mapFlow_->SubscribeMapLoaded(std::move(handler));
    }
    [[nodiscard]] Engine::Subscription
    SubscribeLoadOperationStarted(IMapLoadEvents::Handler handler) override {
        return mapLoadEvents_->SubscribeOperationStarted(std::move(handler));
    }
    [[nodiscard]] Engine::Subscription SubscribeLoadOperationEnded(IMapLoadEvents::Handler handler) override {
        return mapLoadEvents_->SubscribeOperationEnded(std::move(handler));
    }
    Fibers::Routine InitializeMap() override { return mapInitializer_->Run(); }
    Fibers::Routine BeginMapLoading() override { return mapFlow_->BeginLoading(); }
    Fibers::Routine LoadMap(std::string mapId) override { return mapFlow_->Run(std::move(mapId), true); }
    Fibers::Routine UnloadCurrentMap() override { return mapFlow_->UnloadCurrentMap(); }
    std::optional<std::string> GetLoadedMapId() const override { return mapFlow_->LoadedMapId(); }
    std::vector<std::string> GetVisitedMapIds() override;
    void ToggleInput(bool on) override;
    void Toggle(bool on) override;
    bool IsToggled() const override;
    void ToggleMapTaskButton(bool on) override;
    Fibers::Routine StageCamera(Engine::Vector2 position, std::string mapElement, float zoom) override;
    Fibers::Routine SetCameraPosition(Engine::Vector2 position, std::string mapElement) override;
    void SetCameraZoom(float amount) override;
    Fibers::Routine AnimateCameraMovement(Engine::Vector2 position) override;
    Fibers::Routine ZoomCamera(float amount) override;
    void InitializeTaskButton(MapTaskButton::Data data) override;
    // Replaces the interface's default, which reports no view.
    MapView* CurrentMapView() const override { return View(); }

private:
    // Null until the flow has a controller and that controller has a view. Use the pointer at once
    // and do not store it, since the view belongs to the controller's side.
    MapView* View() const;

    std::shared_ptr<MapFlow> mapFlow_;
    std::shared_ptr<MapInitializer> mapInitializer_;
    std::shared_ptr<MapStateController> mapStateController_;
    std::shared_ptr<IMapLoadEvents> mapLoadEvents_;
};

} // namespace KorvaneModules::Map
