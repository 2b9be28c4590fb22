/*
 * Builds a board attempt from a level fixture, with its visuals and goal panel, and steps it one
 * frame at a time. GoalVisualsWorld holds what sessions share: screen, registrations, resource
 * files, player and the access object that creates them. GoalSession starts the attempt, then
 * makes camera, widget and visuals in that order. Frame records a board hash per frame and notes
 * each tap that used a move, so a second session without visuals can replay the run. A world must
 * outlive its sessions, which keep a reference to it.
 */
#pragma once

// A level attempt whose visuals the session makes itself, with the goal widget as its panel:
// the road into a level as the board screen takes it, driven frame by frame.

#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board_templates/GoalTemplates.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/facade/GameboardVisuals.h"
#include "board/visuals/goals/GoalPanel.h"
#include "board/visuals/goals/VisualCollectGoalsSystem.h"
#include "core/fibers/Fiber.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GoalVisualsTesting {

using namespace BoardEngine;

// Both the board's clock and the player's step use this value, so logic and visuals advance by the
// same time in each frame.
constexpr float FrameSeconds = 0.02f;

// With the defaults the camera sees 16 world units in height and 16 * 480 / 800 = 9.6 in width.
struct WorldShape {
    int screenWidth = 480;
    int screenHeight = 800;
    // Half the board camera's view height, in world units.
    float orthographicSize = 8.0f;
};

class GoalVisualsWorld {
public:
    explicit GoalVisualsWorld(WorldShape shape = {}) : shape(shape) {
        Engine::Screen::SetResolution(shape.screenWidth, shape.screenHeight);
        // This runs for each world against the shared default registry, so registering the same
        // types repeatedly has to be harmless.
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        RegisterVisualBoardTemplates();
        // The optional lets the resource root be built here, after the registrations, and still
        // live as long as the world.
        root_.emplace("goal-visuals",
                      TestSupport::ResourceRoot::Files{"GameBoard/PieceDefinitions.json",
                                                       "GameBoardSettings/ClusterRewards.json"});
        auto status =
            std::make_shared<KorvaneModules::PersistentObjectPooling::PersistentObjectPoolTrackingStatus>();
        GameboardSessionCollaborators collaborators;
        collaborators.levelRecorder = recorder_.levelRecorder;
        // Each tick is worth the same fixed time however long it really takes. Replays depend on
        // this to reach equal hashes.
        collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(FrameSeconds);
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        collaborators.poolsCache =
            std::make_shared<KorvaneModules::PersistentObjectPooling::PersistentObjectPoolsCache>(
                std::make_shared<KorvaneModules::PersistentObjectPooling::PersistentObjectPoolLocations>(),
                std::make_shared<KorvaneModules::PersistentObjectPooling::PersistentObjectPoolTracker>(
                    status));
        collaborators.visualsFactory = std::make_shared<GameboardVisualsFactory>();
        access = std::make_unique<GameboardAccess>(collaborators);
    }

    WorldShape shape;
    Engine::Player player;
    std::unique_ptr<GameboardAccess> access;

private:
    LevelRecorderSystemComposer recorder_;
    std::optional<TestSupport::ResourceRoot> root_;
};

// Runs one attempt. The constructor returns early when a cast fails or no visuals are wanted,
// which leaves the later pointers null, so tests check Ready before they use the session.
class GoalSession {
public:
    // Without `withVisuals` the same attempt runs on the board alone.
    GoalSession(GoalVisualsWorld& world, const std::string& fixture, bool withVisuals = true)
        : world_(world) {
        session = world.access->CreateSession(
            std::make_shared<LevelAsset>(fixture, BoardTest::ReadFixture("levels/" + fixture + ".json")),
            nullptr, nullptr, GameboardInitializationMode::Immediate);
        concrete = dynamic_cast<GameboardSession*>(session.get());
        if (concrete == nullptr) return;
        board = &concrete->Board();
        input = board->GetSystem<BoardInput>();
        clusters = board->GetSystem<ClusterSystem>();
        stability = board->GetSystem<StabilityMonitoringSystem>();
        gravity = board->GetSystemFromInterfaceType<IGravitySystem>();
        // The attempt starts before the visuals exist, and in the same way in both modes, so a
        // board-only session begins its run just like one with visuals.
        attempt.Start(session->LevelAttempt()->RunAttempt(result));
        if (!withVisuals) return;

        cameraObject = Engine::GameObject::Create("BoardCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(world.shape.orthographicSize);
        camera->SetBackgroundColor(Engine::Color(0.12f, 0.14f, 0.2f));
        cameraObject->transform()->SetPosition({0, 0, -10});
        widgetObject = Engine::Object::Instantiate(GoalTemplates::WidgetPath);
        widgetObject->GetComponent<Engine::UI::Canvas>()->SetWorldCamera(camera);
        widget = widgetObject->GetComponentInChildren<VisualCollectGoalWidget>();

        visuals = dynamic_cast<GameboardVisuals*>(concrete->CreateVisuals(widget, nullptr, camera));
        if (visuals == nullptr) return;
        visualBoard = visuals->Board();
        collect = visuals->GetSystem<VisualCollectGoalsSystem>();
        widget->InjectLevelAttempt(*session->LevelAttempt());
        std::vector<std::pair<IGoalData*, VisualGoalPiece*>> goals;
        for (const auto& goal : session->Goals()->GetRemainingGoals())
            goals.emplace_back(goal.get(), session->Goals()->CreateVisualGoalPiece(*goal));
        widget->SetupGoals(goals);
        area = Engine::GameObject::Create("BoardArea");
        // The area lies off the origin, so local and world positions differ and a mix-up of the
        // two shows in tests that compare positions.
        area->transform()->SetPosition({1.0f, -0.5f, 0});
        visuals->InsertIntoArea(*area->transform(), {7.5f, 13.0f}, {6, 6, 9, 13});
    }
    // The visuals clean up first, while the objects they work with still exist; then the root
    // objects go, and the session last. A test may have called CleanUp itself, in which case it
    // runs a second time here. In a board-only session the visuals and the three objects are null
    // and are skipped.
    ~GoalSession() {
        if (visuals != nullptr) visuals->CleanUp();
        for (Engine::GameObject* object : {area, widgetObject, cameraObject})
            if (object != nullptr) Engine::Object::DestroyImmediate(object);
        if (session) session->Destroy();
    }

    // Covers the board side only. In a board-only session this is true while widget, visuals and
    // collect are null.
    bool Ready() const { return board != nullptr && input != nullptr && clusters != nullptr; }

    // The order matters for replays. The hash is taken before the player steps, so a tap handled
    // in that step first shows in the next frame's hash. A tap is recorded only if the step used
    // up a move: one noted at frame count 57 is replayed after the other board has ticked to 57
    // and before it ticks again.
    void Frame() {
        board->Tick();
        attempt.Step();
        hashes.push_back(BoardTest::HashBoardPieces(*board, session->GetMovesLeft()));
        const std::int32_t movesBefore = session->GetMovesUsed();
        world_.player.Step(FrameSeconds);
        if (session->GetMovesUsed() != movesBefore) taps.push_back({board->FrameCount(), pendingTap_});
    }
    // A terminated attempt counts as settled whatever the board is doing; otherwise the board must
    // be stable, free of falling pieces and open to input.
    bool Settled() const {
        return attempt.IsTerminated() ||
               (stability->IsBoardStable() && !gravity->AnyFalling() && input->IsBoardInteractable());
    }
    // At least one frame runs before the first check, so input queued just before gets processed.
    // The limit of 3000 frames is 60 s of board time. ADD_FAILURE does not stop the test, so
    // callers assert on the result.
    bool Settle() {
        for (int i = 0; i < 3000; ++i) {
            Frame();
            if (Settled()) return true;
        }
        ADD_FAILURE() << "the board did not settle";
        return false;
    }
    // A press and release of the primary mouse button over the cell, one frame each.
    void ClickAt(Coord at) {
        // The cell is stored before the frames run, because Frame reads it when it sees that a
        // move was used. The click goes through the visuals' screen mapping, so it needs a session
        // that has them.
        pendingTap_ = at;
        Engine::Input::QueueMousePosition(
            visuals->BoardPosToScreenPos({static_cast<float>(at.x), static_cast<float>(at.y)}));
        Engine::Input::QueueMouseButton(0, true);
        Frame();
        Engine::Input::QueueMouseButton(0, false);
        Frame();
    }
    std::optional<Coord> FindMove() const { return BoardTest::FirstClearableCell(board->Cells(), *clusters); }
    // Returns the first remaining goal with this id, or null if there is none. The pointer is
    // borrowed and must not be deleted.
    IGoalData* GoalOf(const std::string& pieceId) const {
        for (const auto& goal : session->Goals()->GetRemainingGoals())
            if (goal->PieceId() == pieceId) return goal.get();
        return nullptr;
    }

    std::shared_ptr<IGameboardSession> session;
    GameboardSession* concrete = nullptr;
    GameBoard* board = nullptr;
    BoardInput* input = nullptr;
    ClusterSystem* clusters = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    IGravitySystem* gravity = nullptr;
    std::shared_ptr<BoardStateResult> result = std::make_shared<BoardStateResult>();
    // The manual bucket leaves this fiber to Frame, which steps it right after the board tick.
    Fibers::Fiber attempt{Fibers::FiberBucket::Manual};
    Engine::GameObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* widgetObject = nullptr;
    VisualCollectGoalWidget* widget = nullptr;
    GameboardVisuals* visuals = nullptr;
    VisualBoard* visualBoard = nullptr;
    VisualCollectGoalsSystem* collect = nullptr;
    Engine::GameObject* area = nullptr;
    // One entry per call of Frame, so the size is also the number of frames run.
    std::vector<std::uint64_t> hashes;
    std::vector<std::pair<std::int32_t, Coord>> taps;

private:
    GoalVisualsWorld& world_;
    Coord pendingTap_;
};

} // namespace GoalVisualsTesting
