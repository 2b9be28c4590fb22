#pragma once

#include "base/reflection/Forward.h"
#include "boot/camera_stacking/ICameraLayer.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
}
namespace KorvaneModules::CameraStacking {
class ICameraStack;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace KorvaneModules::Map {
class IMapFacade;
class IView;
} // namespace KorvaneModules::Map
namespace KorvaneModules::Transitions {
class ITransitionController;
}

namespace Client::MapClient {

// The map's own camera as the bottom-most layer of the camera stack.
class MapCameraLayer final : public KorvaneModules::CameraStacking::ICameraLayer {
public:
    static constexpr int BackgroundSortOrder = -1;

    explicit MapCameraLayer(Engine::Camera* camera);
    void Cameras(std::vector<Engine::Camera*>& cameras) const override;
    int SortOrder() const override { return BackgroundSortOrder; }
    void SetCameraEnabled(bool enabled) override;

private:
    Engine::Ref<Engine::Camera> camera_;
};

// Keeps the map camera on the stack from the map view's arrival on, except while a level attempt
// is covered by a transition view.
class MapViewLoadedEventHandler {
public:
    MapViewLoadedEventHandler(
        std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
        std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController);

    bool IsOnStack() const { return isOnStack_; }
    const std::shared_ptr<MapCameraLayer>& Layer() const { return layer_; }

private:
    void OnMapViewLoaded(KorvaneModules::Map::IView* view);
    void OnAttemptStarted();
    void OnTransitionViewShown();
    void OnSessionEnded();
    void Refresh();

    std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack_;
    std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController_;
    std::shared_ptr<MapCameraLayer> layer_;
    bool isOnStack_ = false;
    bool isLevelAttemptActive_ = false;
    bool isCoveredForAttempt_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

// The map takes no input while a level session runs: it stays drawn under the level's screens,
// where a tap on the board would otherwise land on the map's task button or drag the map.
// Holds one block on the map view on screen; a view that arrives during a session gets it anew.
class LevelSessionMapInput {
public:
    LevelSessionMapInput(
        std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents);

    bool IsBlocking() const { return blockedView_.get() != nullptr; }

private:
    void OnMapViewLoaded(KorvaneModules::Map::IView* view);
    void Refresh();

    std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade_;
    Engine::Ref<Engine::GameObject> view_;
    // The view that holds this block, so that it is added and removed once per view.
    Engine::Ref<Engine::GameObject> blockedView_;
    // A flag, not a count: a session whose end was never raised (it failed) ends with the next.
    bool isSessionRunning_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

class MapClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MapClientSystemComposer(
        std::shared_ptr<KorvaneModules::Map::IMapFacade> mapFacade,
        std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController);

    // Each lives through its subscriptions; held here so the composer's owner keeps them.
    std::shared_ptr<MapViewLoadedEventHandler> handler;
    std::shared_ptr<LevelSessionMapInput> levelSessionInput;
};

void RegisterMapClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::MapClient
