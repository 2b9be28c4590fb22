/*
 * Stands in for the map in tests of code that drives it, without loading any content. The fake is
 * both facade and view, so a test can raise viewLoaded with the fake itself as the argument. Load
 * events go through a real MapLoadEvents, which the test raises as well, because the routines here
 * raise nothing on their own. The public fields show which boot routines ran, which map counts as
 * loaded and how many input blocks are open.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/render/Camera.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/load_events/MapLoadEvents.h"

#include <optional>
#include <string>
#include <vector>

namespace MapFakes {

// Records what the boot asks of the map and lets a test raise the map view's arrival; the map view
// is one game object with a map camera.
class FakeMapFacade final : public KorvaneModules::Map::IMapFacade, public KorvaneModules::Map::IView {
public:
    FakeMapFacade() {
        object = Engine::GameObject::Create("MapView");
        auto* cameraObject = Engine::GameObject::Create("MapCamera", object->transform());
        camera = cameraObject->AddComponent<Engine::Camera>();
        // The MapCamera is given the Camera on its own object, so code that goes through the
        // view's object reaches the same camera as the field below.
        cameraObject->AddComponent<KorvaneModules::Map::MapCamera>()->camera = camera;
    }
    Engine::GameObject* GetGameObject() const override { return object; }
    // The handler is dropped and the subscription is empty, so a ready routine passed here does
    // not run.
    [[nodiscard]] Engine::Subscription SubscribeMapReadyOnBoot(ReadyHandler) override { return {}; }
    [[nodiscard]] Engine::Subscription
    SubscribeMapViewLoaded(std::function<void(KorvaneModules::Map::IView*)> h) override {
        return viewLoaded.Subscribe(std::move(h));
    }
    [[nodiscard]] Engine::Subscription SubscribeMapLoaded(std::function<void(const std::string&)>) override {
        return {};
    }
    [[nodiscard]] Engine::Subscription
    SubscribeLoadOperationStarted(KorvaneModules::Map::IMapLoadEvents::Handler h) override {
        return events.SubscribeOperationStarted(std::move(h));
    }
    [[nodiscard]] Engine::Subscription
    SubscribeLoadOperationEnded(KorvaneModules::Map::IMapLoadEvents::Handler h) override {
        return events.SubscribeOperationEnded(std::move(h));
    }
    // The id is set only when the routine is resumed after its yield, so a test can look at the
    // state between the recorded call and a loaded map.
    Fibers::Routine InitializeMap() override {
        calls.push_back("InitializeMap");
        co_yield nullptr;
        loadedId = "MainMap";
    }
    // A test holds the loading open by raising loadingFrames; with 0 the routine ends without
    // yielding.
    Fibers::Routine BeginMapLoading() override {
        calls.push_back("BeginMapLoading");
        for (int i = 0; i < loadingFrames; ++i)
            co_yield nullptr;
    }
    // Ends at once and leaves loadedId and calls as they were, so asking for a map here does not
    // change which one counts as loaded.
    Fibers::Routine LoadMap(std::string) override { co_return; }
    Fibers::Routine UnloadCurrentMap() override { co_return; }
    std::optional<std::string> GetLoadedMapId() const override { return loadedId; }
    std::vector<std::string> GetVisitedMapIds() override { return {}; }
    // Off adds a block and on takes one away: off, off, on leaves 1. The count is not clamped, so
    // an on without its off shows as a negative number.
    void ToggleInput(bool on) override { inputBlocks += on ? -1 : 1; }
    void Toggle(bool) override {}
    // Stays true whatever Toggle was given.
    bool IsToggled() const override { return true; }
    void ToggleMapTaskButton(bool) override {}
    Fibers::Routine StageCamera(Engine::Vector2, std::string, float) override { co_return; }
    Fibers::Routine SetCameraPosition(Engine::Vector2, std::string) override { co_return; }
    void SetCameraZoom(float) override {}
    Fibers::Routine AnimateCameraMovement(Engine::Vector2) override { co_return; }
    Fibers::Routine ZoomCamera(float) override { co_return; }
    void InitializeTaskButton(KorvaneModules::Map::MapTaskButton::Data) override {}

    Engine::GameObject* object = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Signal<KorvaneModules::Map::IView*> viewLoaded;
    KorvaneModules::Map::MapLoadEvents events;
    std::vector<std::string> calls;
    std::optional<std::string> loadedId;
    int loadingFrames = 1;
    int inputBlocks = 0;
};

} // namespace MapFakes
