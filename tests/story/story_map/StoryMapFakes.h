/*
 * Stands in for the map and its props so that tests can read back what story code asked for.
 * Logged requests become text in one list, in call order, while button data and prop requests go
 * to lists of their own. The routines finish without yielding, so waiting code goes on without
 * animation or player input.
 */
#pragma once

#include "story/decoration_map/facade/MapFacade.h"
#include "story/decoration_map/selection/MapPropSelection.h"

#include <optional>
#include <string>
#include <vector>

namespace StoryMapFakes {

// A map that records what the story asks of it; its routines end at once.
class RecordingMap final : public KorvaneModules::Map::IMapFacade {
public:
    Engine::Subscription SubscribeMapReadyOnBoot(ReadyHandler handler) override {
        return ready.Subscribe(handler);
    }
    Engine::Subscription SubscribeMapViewLoaded(std::function<void(KorvaneModules::Map::IView*)>) override {
        return {};
    }
    Engine::Subscription SubscribeMapLoaded(std::function<void(const std::string&)> handler) override {
        return loadedSignal.Subscribe(std::move(handler));
    }
    Engine::Subscription
    SubscribeLoadOperationStarted(KorvaneModules::Map::IMapLoadEvents::Handler) override {
        return {};
    }
    Engine::Subscription SubscribeLoadOperationEnded(KorvaneModules::Map::IMapLoadEvents::Handler) override {
        return {};
    }
    Fibers::Routine InitializeMap() override { co_return; }
    Fibers::Routine BeginMapLoading() override { co_return; }
    // Updates loaded but leaves loadedSignal alone, so a test that wants the loaded event has to
    // raise it.
    Fibers::Routine LoadMap(std::string mapId) override {
        log.push_back("load " + mapId);
        loaded = mapId;
        co_return;
    }
    // loaded keeps its value, so GetLoadedMapId still names the map after an unload.
    Fibers::Routine UnloadCurrentMap() override { co_return; }
    std::optional<std::string> GetLoadedMapId() const override { return loaded; }
    std::vector<std::string> GetVisitedMapIds() override { return {}; }
    void ToggleInput(bool on) override { log.push_back(on ? "input on" : "input off"); }
    void Toggle(bool) override {}
    bool IsToggled() const override { return true; }
    void ToggleMapTaskButton(bool on) override { log.push_back(on ? "button on" : "button off"); }
    Fibers::Routine StageCamera(Engine::Vector2 position, std::string mapElement, float zoom) override {
        // std::to_string prints six decimals, so a zoom of 0.75 is logged as 0.750000. An empty
        // mapElement leaves two spaces in a row.
        log.push_back("stage " + std::to_string(position.x) + "," + std::to_string(position.y) + " " +
                      mapElement + " " + std::to_string(zoom));
        co_return;
    }
    // Like SetCameraZoom, this leaves no log entry, so a test cannot tell from the log that it was
    // called.
    Fibers::Routine SetCameraPosition(Engine::Vector2, std::string) override { co_return; }
    void SetCameraZoom(float) override {}
    Fibers::Routine AnimateCameraMovement(Engine::Vector2 position) override {
        log.push_back("move " + std::to_string(position.x) + "," + std::to_string(position.y));
        co_return;
    }
    Fibers::Routine ZoomCamera(float amount) override {
        log.push_back("zoom " + std::to_string(amount));
        co_return;
    }
    // Kept apart from log, so the order between a button update and an input toggle cannot be read
    // from this fake.
    void InitializeTaskButton(KorvaneModules::Map::MapTaskButton::Data data) override {
        buttons.push_back(data);
    }

    // Runs the boot's ready routines one after another.
    Engine::Signal<> readyRaised;
    struct Ready {
        std::vector<ReadyHandler> handlers;
        // Stores the handler for the test to run by hand. The returned subscription is empty, so
        // dropping it does not remove the handler.
        Engine::Subscription Subscribe(ReadyHandler handler) {
            handlers.push_back(std::move(handler));
            return {};
        }
    } ready;
    Engine::Signal<const std::string&> loadedSignal;
    // A map counts as loaded from the start, so code that compares the loaded id with the story's
    // map can match without LoadMap.
    std::optional<std::string> loaded = std::string("MainMap");
    std::vector<std::string> log;
    std::vector<KorvaneModules::Map::MapTaskButton::Data> buttons;
};

class RecordingProps final : public KorvaneModules::Map::IMapPropsFacade {
public:
    Engine::Subscription SubscribePropSelectionStarted(std::function<void()>) override { return {}; }
    Engine::Subscription SubscribePropSelectionEnded(std::function<void()>) override { return {}; }
    // Records the request and ends without choosing a stage, so a step that waits for the
    // selection completes at once.
    Fibers::Routine RunPropSelection(KorvaneModules::Map::MapPropSelectionDTO dto) override {
        requests.push_back(std::move(dto));
        co_return;
    }
    Fibers::Routine RefreshLoadedProps() override { co_return; }
    std::vector<KorvaneModules::Map::MapPropSelectionDTO> requests;
};

} // namespace StoryMapFakes
