/*
 * Gives each level session a newly created engine scene and takes it down afterwards. The composer
 * ties opening and closing to the session-started and session-ended events. Opening makes the new
 * scene active; closing makes the boot scene active again and starts a routine that first moves
 * out cameras still in use and then unloads the old scene.
 */
#include "game/games_hub/GameCoreScope.h"

#include "boot/camera_stacking/ICameraLayer.h"
#include "boot/camera_stacking/ICameraStack.h"
#include "core/fibers/FiberCtrl.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/storage/SceneUnload.h"

#include <vector>

namespace KorvaneModules::GamesHub::Lifetime {

void GameCoreScope::OpenForSession(const std::string& label) {
    // Captured once, before a session scene has been made active; captured later, it could be a
    // session scene that is about to be unloaded.
    if (!hasBootScene_) {
        bootScene_ = Engine::Scene::GetActiveScene();
        hasBootScene_ = true;
    }
    // A start with no end before it closes the old session first; otherwise sessionScene_ would be
    // overwritten and the old scene never unloaded.
    if (hasSessionScene_) CloseSession();
    sessionLabel_ = label;
    // The counter keeps scene names distinct when a label repeats: label "a" opened twice gives
    // "GameCoreSession::a#1" and then "GameCoreSession::a#2".
    ++sessionCounter_;
    sessionScene_ =
        Engine::Scene::CreateScene("GameCoreSession::" + label + "#" + std::to_string(sessionCounter_));
    Engine::Scene::SetActiveScene(sessionScene_);
    hasSessionScene_ = true;
}

void GameCoreScope::CloseSession() {
    if (!hasSessionScene_) return;
    hasSessionScene_ = false;
    Engine::Scene::SetActiveScene(bootScene_);
    // The routine is static and takes its own copies, so a session opened before it resumes can
    // replace sessionScene_ without changing which scene is unloaded.
    Fibers::FiberCtrl::Pool().Run(Reclaim(cameraStack_, sessionScene_, bootScene_), true);
}

Fibers::Routine GameCoreScope::Reclaim(std::shared_ptr<CameraStacking::ICameraStack> cameraStack,
                                       Engine::SceneRef closed, Engine::SceneRef bootScene) {
    co_yield nullptr;
    if (!closed.IsValid() || !closed.isLoaded()) co_return;
    if (cameraStack) {
        std::vector<Engine::Camera*> cameras;
        for (const auto& layer : cameraStack->Layers()) {
            if (!layer) continue;
            cameras.clear();
            layer->Cameras(cameras);
            for (Engine::Camera* camera : cameras) {
                if (camera == nullptr || !camera->IsAlive() || camera->gameObject() == nullptr) continue;
                // Cameras in other scenes stay put, including those already moved out with the
                // tree of an earlier layer's camera.
                if (!(Engine::Scene::SceneOf(*camera->gameObject()) == closed)) continue;
                Engine::Scene::MoveGameObjectToScene(camera->transform()->root()->gameObject(), bootScene);
                break;
            }
        }
    }
    co_yield Engine::SceneUnload::UnloadSceneAsync(closed);
}

GameCoreScopeSystemComposer::GameCoreScopeSystemComposer(
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<CameraStacking::ICameraStack> cameraStack) {
    auto scope = std::make_shared<GameCoreScope>(std::move(cameraStack));
    // The event handlers share ownership of the scope, so it outlives this composer if a handler
    // does.
    gameCoreScope = scope;
    sessionStarted_ = levelSessionEvents->AddSessionStarted(
        [scope](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) {
            scope->OpenForSession(data ? data->Context().FlowContext() : std::string());
        });
    sessionEnded_ = levelSessionEvents->AddSessionEnded(
        [scope](const std::shared_ptr<LevelAbstractions::ILevelSessionData>&) { scope->CloseSession(); });
}

} // namespace KorvaneModules::GamesHub::Lifetime
