#pragma once

// A level attempt with its visual board, driven frame by frame: one board tick, one step of the
// attempt, one rendered engine frame (where taps are read).

#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board_templates/VisualBoardTemplates.h"
#include "board/visuals/boosters/TemplateLightningStormTimings.h"
#include "board/visuals/combos/TemplateComboMergeTimings.h"
#include "core/fibers/Fiber.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/pooling/PersistentObjectPoolTracker.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VisualBoardTesting {

using namespace BoardEngine;

// 16 pixels per cell and integral camera placement keep screen and board positions exact.
constexpr int ScreenSize = 256;
constexpr float PixelsPerCell = 16.0f;

struct Tap {
    std::int32_t frame;
    Coord at;
};

inline std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolsCache>
MakePoolsCache() {
    auto status =
        std::make_shared<KorvaneModules::PersistentObjectPooling::PersistentObjectPoolTrackingStatus>();
    return std::make_shared<KorvaneModules::PersistentObjectPooling::PersistentObjectPoolsCache>(
        std::make_shared<KorvaneModules::PersistentObjectPooling::PersistentObjectPoolLocations>(),
        std::make_shared<KorvaneModules::PersistentObjectPooling::PersistentObjectPoolTracker>(status));
}

// The engine, the game's piece definitions and the view templates.
class VisualBoardWorld {
public:
    // `settings` adds shipped board settings files to the two every world has.
    explicit VisualBoardWorld(const std::vector<std::string>& settings = {}) {
        Engine::Screen::SetResolution(ScreenSize, ScreenSize);
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        RegisterVisualBoardTemplates();
        TestSupport::ResourceRoot::Files files{"GameBoard/PieceDefinitions.json",
                                               "GameBoardSettings/ClusterRewards.json"};
        for (const std::string& file : settings)
            files.push_back("GameBoardSettings/" + file + ".json");
        root_.emplace("visual-board", files);
        GameboardSessionCollaborators collaborators;
        collaborators.levelRecorder = recorder_.levelRecorder;
        collaborators.board.environment.clock = std::make_shared<FixedStepBoardClock>(0.02f);
        collaborators.board.levelCompletionCheckerFactory = std::make_shared<LevelCompletionCheckerFactory>();
        // Boards with and without views wait the views' merge lengths alike.
        collaborators.board.comboMergeTimings = TemplateComboMergeTimings::FromTemplates();
        collaborators.board.lightningStormTimings = TemplateLightningStormTimings();
        access = std::make_unique<GameboardAccess>(collaborators);
    }

    Engine::Player player;
    std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPoolsCache> poolsCache =
        MakePoolsCache();
    std::unique_ptr<GameboardAccess> access;

private:
    LevelRecorderSystemComposer recorder_;
    std::optional<TestSupport::ResourceRoot> root_;
};

class VisualSession {
public:
    // Without `withVisuals` the same attempt runs on the board alone.
    // `settings` replaces those of the template.
    VisualSession(VisualBoardWorld& world, const std::string& fixture, bool withVisuals,
                  std::shared_ptr<VisualBoardSettings> settings = nullptr)
        : VisualSession(
              world,
              std::make_shared<LevelAsset>(fixture, BoardTest::ReadFixture("levels/" + fixture + ".json")),
              withVisuals, std::move(settings)) {}
    // A level of the game's own (its text read by the caller).
    VisualSession(VisualBoardWorld& world, std::shared_ptr<LevelAsset> level, bool withVisuals,
                  std::shared_ptr<VisualBoardSettings> settings = nullptr)
        : world_(world) {
        session = world.access->CreateSession(std::move(level), nullptr, nullptr,
                                              GameboardInitializationMode::Immediate);
        auto* concrete = dynamic_cast<GameboardSession*>(session.get());
        if (concrete == nullptr) return;
        board = &concrete->Board();
        input = board->GetSystem<BoardInput>();
        clusters = board->GetSystem<ClusterSystem>();
        stability = board->GetSystem<StabilityMonitoringSystem>();
        gravity = board->GetSystemFromInterfaceType<IGravitySystem>();
        attempt.Start(session->LevelAttempt()->RunAttempt(result));
        if (!withVisuals) return;
        root = Engine::Object::Instantiate(VisualBoard::TemplatePath);
        visualBoard = root->GetComponent<VisualBoard>();
        if (settings) visualBoard->SetSettings(std::move(settings));
        visualBoard->Initialize(*board, world.poolsCache, nullptr);
        const auto rect = visualBoard->GetBoardRect();
        cameraObject = Engine::GameObject::Create("BoardCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(ScreenSize / PixelsPerCell / 2.0f);
        camera->SetBackgroundColor(Engine::Color(0.12f, 0.14f, 0.2f));
        // The board's middle, on whole cells, at the middle of the screen.
        cameraObject->transform()->SetPosition(
            {static_cast<float>(rect[0] + rect[2] / 2), static_cast<float>(rect[1] + rect[3] / 2), -10.0f});
        visualBoard->SetCamera(camera);
    }
    ~VisualSession() {
        if (visualBoard != nullptr) visualBoard->CleanUp();
        if (root != nullptr) Engine::Object::DestroyImmediate(root);
        if (cameraObject != nullptr) Engine::Object::DestroyImmediate(cameraObject);
        if (session) session->Destroy();
    }

    bool Ready() const {
        return board != nullptr && input != nullptr && clusters != nullptr && gravity != nullptr;
    }
    bool Ended() const { return attempt.IsTerminated(); }

    // One frame; the board's hash is taken before the frame's taps are read, as a replay taps.
    void Frame() {
        board->Tick();
        attempt.Step();
        hashes.push_back(BoardTest::HashBoardPieces(*board, session->GetMovesLeft()));
        const std::int32_t movesBefore = session->GetMovesUsed();
        world_.player.Step(0.02);
        if (session->GetMovesUsed() != movesBefore) taps.push_back({board->FrameCount(), pendingTap_});
    }
    bool Settled() const {
        return Ended() ||
               (stability->IsBoardStable() && !gravity->AnyFalling() && input->IsBoardInteractable());
    }
    bool Settle() {
        for (int i = 0; i < 3000; ++i) {
            Frame();
            if (Settled()) return true;
        }
        ADD_FAILURE() << "the board did not settle";
        return false;
    }
    Engine::Vector2 ScreenPosOf(Coord at) const {
        return visualBoard->BoardPosToScreenPos({static_cast<float>(at.x), static_cast<float>(at.y)});
    }
    // A press and release of the primary mouse button over the cell, one frame each.
    void ClickAt(Coord at) {
        pendingTap_ = at;
        Engine::Input::QueueMousePosition(ScreenPosOf(at));
        Engine::Input::QueueMouseButton(0, true);
        Frame();
        Engine::Input::QueueMouseButton(0, false);
        Frame();
    }
    std::optional<Coord> FindMove() const { return BoardTest::FirstClearableCell(board->Cells(), *clusters); }

    std::shared_ptr<IGameboardSession> session;
    GameBoard* board = nullptr;
    BoardInput* input = nullptr;
    ClusterSystem* clusters = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    IGravitySystem* gravity = nullptr;
    std::shared_ptr<BoardStateResult> result = std::make_shared<BoardStateResult>();
    Fibers::Fiber attempt{Fibers::FiberBucket::Manual};
    Engine::GameObject* root = nullptr;
    VisualBoard* visualBoard = nullptr;
    Engine::GameObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
    std::vector<Tap> taps;
    std::vector<std::uint64_t> hashes;

private:
    VisualBoardWorld& world_;
    Coord pendingTap_;
};

} // namespace VisualBoardTesting
