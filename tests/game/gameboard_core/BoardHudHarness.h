/*
 * Builds a playable board screen in memory and advances it by hand, one frame at a time. The two
 * free functions supply level JSON, and HudSession turns such text into a session, a camera, a
 * canvas, the HUD and the board visuals, in an order where each part needs the ones before it. The
 * constructor gives up quietly when a cast fails, so callers check Ready() before they use the
 * rest. After that Frame, Settle and ClickAt drive the board, the level attempt, the player and
 * the tutorial together.
 */
#pragma once

// A real board session with its visuals, the HUD and, for a level with a tutorial, the tutorial
// visuals, placed the way the board runner places them: the HUD parent inside the screen's
// canvas, the HUD's goal panel handed to the visual board.

#include "BuildPaths.h"
#include "game/gameboard_core/hud/BrisevaleGameboardGameCoreHud.h"
#include "game/gameboard_core/tutorial/BrisevaleGameboardGameCoreTutorialVisuals.h"
#include "platform/engine/render/HighlightsRenderFeature.h"
#include "platform/engine/ui/Canvas.h"
#include "tests/board/visuals/goals/GoalVisualsSession.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace BoardHudTesting {

using namespace BoardEngine;
using namespace BrisevaleGameboardGameCore;
using GoalVisualsTesting::FrameSeconds;
using GoalVisualsTesting::GoalVisualsWorld;

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up only
// when the level is parsed.
inline std::string ReadShippedLevel(const std::string& relativePath) {
    std::ifstream in(std::string(BRISEVALE_SOURCE_DIR) + "/resources/Levels/" + relativePath,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The 9×9 fixture with `count` colour goals of ten pieces each in place of its own goals.
inline std::string NineByNineWithGoals(int count) {
    // Each goal's colour is a bit of its own: a count of 3 gives the values 1, 2 and 4. The comma
    // is put before every goal but the first, and a count of 0 leaves an empty list.
    std::string goals;
    for (int i = 0; i < count; ++i)
        goals += (i > 0 ? "," : "") + std::string(R"({"id":"n","pg":10,"c":)") + std::to_string(1 << i) + "}";
    const std::string text = BoardTest::ReadFixture("levels/good_9x9.json");
    // The match runs from the "gl" key to the first closing bracket, so it relies on the fixture's
    // goals holding no nested array. Without a match the fixture comes back unchanged, with its
    // own goals.
    return std::regex_replace(text, std::regex(R"("gl"\s*:\s*\[[^\]]*\])"), "\"gl\": [" + goals + "]");
}

struct Placement {
    Engine::UI::RenderMode mode = Engine::UI::RenderMode::ScreenSpaceCamera;
    BoardEngine::LevelDifficulty difficulty = BoardEngine::LevelDifficulty::Normal;
    // The HUD's layer, as the board screen's HUD parent carries it.
    int hudLayer = 5;
};

class HudSession {
public:
    // The world is held by reference and has to outlive this session, since Frame steps its
    // player.
    HudSession(GoalVisualsWorld& world, const std::string& levelJson, Placement placement = {})
        : world_(world) {
        // The templates are registered before Instantiate asks for the HUD by its path further
        // down.
        RegisterGameHudTemplate();
        RegisterGameTutorialTemplate();
        Engine::HighlightsRenderFeature::SetRuntimeToggle(true);
        session = world.access->CreateSession(std::make_shared<LevelAsset>("level", levelJson), nullptr,
                                              nullptr, GameboardInitializationMode::Immediate);
        concrete = dynamic_cast<GameboardSession*>(session.get());
        // Returning here leaves board, visuals and hud null. Ready() then reports false, and the
        // destructor skips what was not made.
        if (concrete == nullptr) return;
        board = &concrete->Board();
        // The attempt runs on a manual fiber, so it moves on only when Frame steps it, and it
        // reports into result.
        attempt.Start(session->LevelAttempt()->RunAttempt(result));

        cameraObject = Engine::GameObject::Create("BoardCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(world.shape.orthographicSize);
        camera->SetBackgroundColor(Engine::Color(0.12f, 0.14f, 0.2f));
        cameraObject->transform()->SetPosition({0, 0, -10});

        canvasObject = Engine::GameObject::Create("ScreenCanvas");
        canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
        canvas->SetRenderMode(placement.mode);
        // An overlay canvas is drawn straight to the screen and takes no camera. The other modes
        // share the board's camera, so HUD and board are projected by the same one.
        if (placement.mode != Engine::UI::RenderMode::ScreenSpaceOverlay) {
            canvas->SetWorldCamera(camera);
            canvas->SetPlaneDistance(0.0f);
        }
        auto* scaler = canvasObject->AddComponent<Engine::UI::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1284, 2778});
        Client::ViewTemplates::Place(*canvasObject, {0, 0}, {1, 1});
        hudParent = Client::ViewTemplates::Child(*canvasObject, "HudParent", {0, 0}, {1, 1});
        hudParent->SetLayer(placement.hudLayer);

        hudObject = Engine::Object::Instantiate(GameHudPath);
        hud = hudObject->GetComponent<BrisevaleGameboardGameCoreHud>();
        hud->SetDifficulty(placement.difficulty);
        hudObject->transform()->SetParent(hudParent->transform(), false);
        // The visuals need the HUD's goal panel, which is why the HUD is instantiated first. Its
        // Setup waits until the visuals exist and the board has its place in the area.
        visuals = dynamic_cast<GameboardVisuals*>(
            concrete->CreateVisuals(hud->CollectGoalPanel(), nullptr, camera));
        if (visuals == nullptr) return;
        area = Engine::GameObject::Create("BoardArea");
        area->transform()->SetPosition({0.0f, -1.0f, 0});
        visuals->InsertIntoArea(*area->transform(), {7.5f, 11.0f}, {6, 6, 9, 13});
        hud->Setup(session, camera);
        canvas->UpdateRoot();
    }
    // The tutorial fiber stops first so that it cannot run on while things are taken down. The
    // visuals clean up while their objects still exist, and the session goes last. The HUD needs
    // no entry of its own in the list, as it is a descendant of the canvas object.
    ~HudSession() {
        tutorialFiber.Terminate();
        if (visuals != nullptr) visuals->CleanUp();
        for (Engine::GameObject* object : {area, canvasObject, cameraObject})
            if (object != nullptr) Engine::Object::DestroyImmediate(object);
        if (session) session->Destroy();
    }

    bool Ready() const { return board != nullptr && visuals != nullptr && hud != nullptr; }

    // The tutorial visuals as the runner makes them for a level with a tutorial. The namespace in
    // full: where the game core class of the same name is declared too, it hides the namespace.
    std::shared_ptr<BrisevaleGameboardGameCoreTutorialVisuals> CreateTutorialVisuals() {
        return ::BrisevaleGameboardGameCore::CreateTutorialVisuals(*hudParent->transform(), session,
                                                                   hud->GoalsPivot(), hud->MovesPivot());
    }

    // The order is part of the behaviour: the board ticks before the attempt's fiber looks at it,
    // and the tutorial's fiber comes last, after the board and the player have moved on.
    void Frame() {
        board->Tick();
        attempt.Step();
        world_.player.Step(FrameSeconds);
        tutorialFiber.Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Stable, nothing falling and open to input must hold in the same frame. After 3000 frames it
    // gives up with false, so a board that does not come to rest cannot hang the test.
    bool Settle() {
        auto* stability = board->GetSystem<StabilityMonitoringSystem>();
        auto* input = board->GetSystem<BoardInput>();
        auto* gravity = board->GetSystemFromInterfaceType<IGravitySystem>();
        for (int i = 0; i < 3000; ++i) {
            // A frame runs before the first check, so input queued just before the call takes
            // effect instead of the old resting state being reported.
            Frame();
            if (stability->IsBoardStable() && !gravity->AnyFalling() && input->IsBoardInteractable())
                return true;
        }
        return false;
    }
    // Press and release are queued in separate frames, so the board sees the button held for one
    // frame. One click therefore advances everything by two frames.
    void ClickAt(Coord at) {
        Engine::Input::QueueMousePosition(
            visuals->BoardPosToScreenPos({static_cast<float>(at.x), static_cast<float>(at.y)}));
        Engine::Input::QueueMouseButton(0, true);
        Frame();
        Engine::Input::QueueMouseButton(0, false);
        Frame();
    }
    // Where a point of the HUD canvas shows on screen.
    Engine::Vector2 CanvasToScreen(Engine::Vector3 world) const { return canvas->CanvasWorldToScreen(world); }
    // The depth of the projected point is dropped, leaving a position that can be compared with
    // CanvasToScreen.
    Engine::Vector2 BoardToScreen(Engine::Vector3 world) const {
        const Engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    std::shared_ptr<IGameboardSession> session;
    GameboardSession* concrete = nullptr;
    GameBoard* board = nullptr;
    std::shared_ptr<BoardStateResult> result = std::make_shared<BoardStateResult>();
    Fibers::Fiber attempt{Fibers::FiberBucket::Manual};
    Fibers::Fiber tutorialFiber{Fibers::FiberBucket::Manual};
    Engine::GameObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* canvasObject = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::GameObject* hudParent = nullptr;
    Engine::GameObject* hudObject = nullptr;
    BrisevaleGameboardGameCoreHud* hud = nullptr;
    GameboardVisuals* visuals = nullptr;
    Engine::GameObject* area = nullptr;

private:
    GoalVisualsWorld& world_;
};

} // namespace BoardHudTesting
