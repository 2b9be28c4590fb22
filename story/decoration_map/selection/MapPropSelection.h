/*
 * Passes a request to show a prop at some stage from a caller to the flow that carries it out. The
 * caller builds a MapPropSelectionDTO and hands it to IMapPropsFacade; MapPropsFacade moves it on
 * to MapPropSelectionFlow, whose started and ended signals are reached through the same facade.
 * Refreshing loaded props takes a separate path through MapPropRefresher. Callers that hold the
 * interface depend on neither class, and the facade keeps no state besides its two shared
 * pointers.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/system/Exceptions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::Map {

// Declared rather than included: MapFlow is held here through shared_ptr, which accepts an
// incomplete type.
class MapFlow;
class MapPropPivot;

enum class MapPropSelectionCameraBehavior { Auto = 0, Manual = 1, None = 2 };

struct MapPropSelectionCameraOverride {
    MapPropSelectionCameraOverride(float x, float y, float zoom) : Pos(x, y), Zoom(zoom) {}
    // Const members let an override be copied but not assigned, so a different framing means a new
    // object.
    const Engine::Vector2 Pos;
    const float Zoom;
};

// A request naming a bad argument, and which.
class MapPropSelectionArgumentException : public System::ArgumentException {
public:
    MapPropSelectionArgumentException(const std::string& message, std::string paramName)
        : System::ArgumentException(message), paramName_(std::move(paramName)) {}
    // The reference lives as long as the exception, so copy the name to keep it past the handler.
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// One prop selection: which prop shows which stage, and how the camera frames it.
class MapPropSelectionDTO {
public:
    MapPropSelectionDTO(std::string id, int stageIndex, MapPropSelectionCameraBehavior cameraBehavior);
    MapPropSelectionDTO(std::string id, int stageIndex, MapPropSelectionCameraBehavior cameraBehavior,
                        std::optional<MapPropSelectionCameraOverride> cameraOverride);

    // Being const, this string is copied even when the request is moved, and one request cannot be
    // assigned over another.
    const std::string Id;
    const int StageIndex;
    const MapPropSelectionCameraBehavior CameraBehavior;
    const std::optional<MapPropSelectionCameraOverride> CameraOverride;
};

// The story's record of prop stages, as the map writes it.
class IMapPropStageWriter {
public:
    virtual ~IMapPropStageWriter() = default;
    virtual void Set(const std::string& propId, int stageIndex) = 0;
};

// The camera glides to the prop, the old look leaves, the new stage comes in and the camera glides
// back; map input stays blocked until it is back.
class MapPropSelectionFlow {
public:
    MapPropSelectionFlow(std::shared_ptr<MapFlow> mapFlow, std::shared_ptr<IMapPropStageWriter> stageWriter)
        : mapFlow_(std::move(mapFlow)), stageWriter_(std::move(stageWriter)) {}

    // Taken by value so that a routine that suspends owns its request and does not depend on the
    // caller's copy.
    Fibers::Routine RunAsync(MapPropSelectionDTO dto);
    Fibers::Routine ApplyStage(MapPropSelectionDTO dto);

    [[nodiscard]] Engine::Subscription SubscribeStarted(std::function<void()> handler) {
        return started_.Subscribe(std::move(handler));
    }
    [[nodiscard]] Engine::Subscription SubscribeEnded(std::function<void()> handler) {
        return ended_.Subscribe(std::move(handler));
    }

private:
    std::shared_ptr<MapFlow> mapFlow_;
    std::shared_ptr<IMapPropStageWriter> stageWriter_;
    Engine::Signal<> started_;
    Engine::Signal<> ended_;
};

class MapPropRefresher {
public:
    explicit MapPropRefresher(std::shared_ptr<MapFlow> mapFlow) : mapFlow_(std::move(mapFlow)) {}
    Fibers::Routine Refresh();

private:
    std::shared_ptr<MapFlow> mapFlow_;
};

class IMapPropsFacade {
public:
    virtual ~IMapPropsFacade() = default;
    [[nodiscard]] virtual Engine::Subscription
    SubscribePropSelectionStarted(std::function<void()> handler) = 0;
    [[nodiscard]] virtual Engine::Subscription SubscribePropSelectionEnded(std::function<void()> handler) = 0;
    virtual Fibers::Routine RunPropSelection(MapPropSelectionDTO dto) = 0;
    virtual Fibers::Routine RefreshLoadedProps() = 0;
};

class MapPropsFacade final : public IMapPropsFacade {
public:
    // Both pointers must be set, because the methods below dereference them without a check.
    MapPropsFacade(std::shared_ptr<MapPropSelectionFlow> selectionFlow,
                   std::shared_ptr<MapPropRefresher> refresher)
        : selectionFlow_(std::move(selectionFlow)), refresher_(std::move(refresher)) {}

    [[nodiscard]] Engine::Subscription SubscribePropSelectionStarted(std::function<void()> handler) override {
        return selectionFlow_->SubscribeStarted(std::move(handler));
    }
    [[nodiscard]] Engine::Subscription SubscribePropSelectionEnded(std::function<void()> handler) override {
        return selectionFlow_->SubscribeEnded(std::move(handler));
    }
    // Not a coroutine itself: it hands back the flow's own routine, so running the result runs
    // RunAsync directly.
    Fibers::Routine RunPropSelection(MapPropSelectionDTO dto) override {
        return selectionFlow_->RunAsync(std::move(dto));
    }
    Fibers::Routine RefreshLoadedProps() override { return refresher_->Refresh(); }

private:
    std::shared_ptr<MapPropSelectionFlow> selectionFlow_;
    std::shared_ptr<MapPropRefresher> refresher_;
};

} // namespace KorvaneModules::Map
