#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::CameraStacking {
class ICameraStack;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

namespace KorvaneModules::GamesHub::Lifetime {

// Everything made while one level session runs lives in an engine scene of its own.
class IGameCoreScope {
public:
    virtual ~IGameCoreScope() = default;
    virtual void OpenForSession(const std::string& label) = 0;
    virtual void CloseSession() = 0;
};

// The session scene is unloaded a frame after the session closes; a camera a camera-stack layer
// still uses goes back, with the tree above it, to the scene that was active before the first session.
class GameCoreScope final : public IGameCoreScope {
public:
    explicit GameCoreScope(std::shared_ptr<CameraStacking::ICameraStack> cameraStack)
        : cameraStack_(std::move(cameraStack)) {}

    void OpenForSession(const std::string& label) override;
    void CloseSession() override;

    bool HasSessionScene() const { return hasSessionScene_; }
    Engine::SceneRef SessionScene() const { return sessionScene_; }

private:
    static Fibers::Routine Reclaim(std::shared_ptr<CameraStacking::ICameraStack> cameraStack,
                                   Engine::SceneRef closed, Engine::SceneRef bootScene);

    std::shared_ptr<CameraStacking::ICameraStack> cameraStack_;
    Engine::SceneRef bootScene_;
    bool hasBootScene_ = false;
    Engine::SceneRef sessionScene_;
    bool hasSessionScene_ = false;
    std::string sessionLabel_;
    std::int32_t sessionCounter_ = 0;
};

// Opens a scope at every session's start, under the session's flow context, and closes it at its end.
class GameCoreScopeSystemComposer : public SystemComposition::ISystemComposer {
public:
    GameCoreScopeSystemComposer(std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
                                std::shared_ptr<CameraStacking::ICameraStack> cameraStack);

    std::shared_ptr<IGameCoreScope> gameCoreScope;

private:
    Engine::Subscription sessionStarted_;
    Engine::Subscription sessionEnded_;
};

} // namespace KorvaneModules::GamesHub::Lifetime
