/*
 * Drives the tester as one endless routine: wait for a choice in the list, create a session for
 * that level, run its flow, then bring the list back. CreateMainView sets up the camera, the view
 * templates and the list object, which outlives scene loads. Run holds the view through a Ref and
 * tests it after waits, because the view can be destroyed while the routine is suspended.
 */
#include "devtools/level_testing/tester/LevelTesterScene.h"

#include "board/assembly/GameboardSession.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/tutorials/DynamicTutorialSystemFactory.h"
#include "devtools/level_testing/RaviZezu.h"
#include "devtools/level_testing/RaviZezuEvents.h"
#include "devtools/level_testing/front_end/FrontEnd.h"
#include "devtools/level_testing/views/TestingViews.h"
#include "levels/asset_databases/LevelAssetDatabases.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"

namespace BoardEngineLevelTesting {
namespace {

void EnsureMainCamera() {
    if (Engine::Camera::main() != nullptr) return;
    Engine::GameObject* object = Engine::GameObject::Create("Main Camera");
    Engine::Object::DontDestroyOnLoad(object);
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // Half the visible height, so the camera shows 24 world units from top to bottom.
    camera->SetOrthographicSize(12.0f);
    camera->SetBackgroundColor(Engine::Color(0.08f, 0.1f, 0.18f));
    object->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
}

} // namespace

BoardEngineLevelTestingMainView& LevelTesterScene::CreateMainView(const LevelTesterServices& services) {
    RegisterLevelTestingViewTemplates();
    EnsureMainCamera();
    Engine::GameObject* object = Engine::GameObject::Create(MainViewName);
    Engine::Object::DontDestroyOnLoad(object);
    object->AddComponent<BoardEngineLevelTestingIMGUIFrontEnd>();
    auto* mainView = object->AddComponent<BoardEngineLevelTestingMainView>();
    if (services.levelDatabases) {
        mainView->Initialize(*services.levelDatabases, services.levelRecorder);
    } else {
        Engine::Debug::LogError("The level tester has no level databases: the list is empty");
    }
    return *mainView;
}

// The services are taken by value because the routine fills in the missing ones and uses them
// across suspensions, when a caller's object could be gone.
Fibers::Routine LevelTesterScene::Run(LevelTesterServices services) {
    if (!services.raviZezuFactory)
        services.raviZezuFactory = std::make_shared<RaviZezuFactory>(std::make_shared<RaviZezuEvents>());
    if (!services.viewAssets) services.viewAssets = std::make_shared<ViewAssets>();
    BoardEngineLevelTestingMainView& mainView = CreateMainView(services);
    Engine::Ref<BoardEngineLevelTestingMainView> view(&mainView);
    while (view) {
        // A fresh result for each round, so the level of the round before cannot be taken for a
        // new choice.
        auto chosen = std::make_shared<LevelAssetResult>();
        co_yield view->WaitForLevelSelected(chosen);
        if (!view) co_return;
        const std::shared_ptr<BoardEngine::LevelAsset> levelAsset = chosen->value;
        if (!levelAsset || !services.gameboardAccess) {
            Engine::Debug::LogError("The level tester cannot play the chosen level");
            // Waits a step before the list is asked again, as does the failed session below.
            co_yield nullptr;
            continue;
        }
        auto session = services.gameboardAccess->CreateSession(
            levelAsset, std::make_shared<BoardEngine::MovesAdjustmentResult>(),
            std::make_shared<KorvaneModules::DynamicLevelTutorials::MockedDynamicTutorialSystemFactory>(),
            BoardEngine::GameboardInitializationMode::Immediate);
        if (!session) {
            // The board logged why; the list comes back for another choice.
            co_yield nullptr;
            continue;
        }
        // The list would cover the board.
        view->FrontEnd()->SetEnabled(false);
        auto flow = services.raviZezuFactory->Create(session, services.viewAssets, levelAsset, false);
        // Drops this routine's own reference before the long wait, so that it does not keep the
        // session alive while the flow runs.
        session.reset();
        co_yield flow->Run();
        // The view may have been destroyed during the level; the loop condition then ends the
        // routine.
        if (view) view->FrontEnd()->SetEnabled(true);
    }
}

} // namespace BoardEngineLevelTesting
