#pragma once

#include "base/reflection/TypeRegistry.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/assembly/RuntimeGameBoardFactory.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/BoardCoreAssets.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/engine/recorder/SuperMagicEvent.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/power/MagicConsoleCommands.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "board/rules/power/RocketHead.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardHash.h"
#include "tests/support/board/BoardTestHarness.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace PowerBoardIntegration {

using namespace BoardEngine;

// Piece types only these tests use: a piece nothing can hit, and a rocket stopper.
inline constexpr const char* kTestDefinitions = R"(
  {"id": "Inert", "name": "InertPiece", "boardLayer": 1, "hitFlags": 0, "components": []},
  {"id": "Stone", "name": "StonePiece", "boardLayer": 1, "hitFlags": 2,
   "components": [{"type": "Health", "hitPoints": 2}, {"type": "RocketBlocker"}]},)";

// A resource root with the game's piece definitions and board settings, plus the test pieces.
class PowerResources {
public:
    PowerResources() {
        // Components are found by their stored names, as at the game's start-up.
        RegisterBoardEngineTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
        root_.emplace("power-board",
                      TestSupport::ResourceRoot::Files{"GameBoardSettings/ClusterRewards.json",
                                                       "GameBoardSettings/BombComboSettings.json",
                                                       "GameBoardSettings/MagicComboSettings.json"});
        std::string text = TestSupport::ReadFile(TestSupport::ResourceRoot::GameResources() / "GameBoard" /
                                                 "PieceDefinitions.json");
        const std::string list = "\"definitions\": [";
        text.insert(text.find(list) + list.size(), kTestDefinitions);
        root_->Write("GameBoard/PieceDefinitions.json", text);
    }
    ~PowerResources() { root_.reset(); }
    PowerResources(const PowerResources&) = delete;
    PowerResources& operator=(const PowerResources&) = delete;

    // Adds every shipped board setting the root does not hold yet, so that seekers fly as in the game.
    void AddEveryShippedSetting() const {
        for (const auto& entry : std::filesystem::directory_iterator(
                 TestSupport::ResourceRoot::GameResources() / "GameBoardSettings"))
            if (!std::filesystem::exists(*root_ / "GameBoardSettings" / entry.path().filename()))
                root_->Folder().CopyFrom(TestSupport::ResourceRoot::GameResources(),
                                         {"GameBoardSettings/" + entry.path().filename().string()});
    }

private:
    std::optional<TestSupport::ResourceRoot> root_;
};

// Each board tick is one fixed step, so waits in game time advance by the step too.
inline constexpr float kPowerBoardStep = 0.02f;

struct CellAttackRecord {
    std::int32_t frame;
    Coord at;
    HitType hitType;
    bool byRocketHead;
    std::string attackerId; // empty for heads and for attacks without an attacker
};

struct ActivationRecord {
    std::int32_t frame;
    std::string pieceId;
    std::int32_t expectedHits;
    Coord origin;
};

// A level fixture on the board the game assembles, loaded and started; records what the power
// pieces do to it. Small fixtures have no move left once their pieces are spent, so they leave the
// shuffle out unless asked: it would rearrange them while the test looks.
class PowerBoard {
public:
    explicit PowerBoard(const std::string& fixture, bool withShuffle = false,
                        std::shared_ptr<const ISuperMagicEvent> superMagicEvent = nullptr,
                        std::shared_ptr<const IGameBoardSetupRepository> boardSettings = nullptr,
                        std::shared_ptr<const MagicFlaskChoice> magicFlask = nullptr) {
        asset_ = std::make_shared<LevelAsset>(fixture, BoardTest::ReadFixture("levels/" + fixture + ".json"));
        level_ = asset_->LevelData();
        if (level_ == nullptr) return;
        BoardCollaborators collaborators;
        collaborators.gameboardConfig = std::make_shared<GameboardConfig>();
        collaborators.superMagicEvent = std::move(superMagicEvent);
        collaborators.boardSettings = std::move(boardSettings);
        collaborators.magicFlaskChoice = std::move(magicFlask);
        collaborators.environment.clock = std::make_shared<FixedStepBoardClock>(kPowerBoardStep);
        BoardParams params;
        params.EnableHintAndShuffleSystem = withShuffle;
        board =
            RuntimeGameBoardFactory::CreateEngine(level_->Seed, &params, typeid(LevelAsset), collaborators);
        if (!board->TryLoadBoard(*level_)) return;
        input = board->GetSystem<BoardInput>();
        combos = board->GetSystem<PowerComboSystem>();
        stability = board->GetSystem<StabilityMonitoringSystem>();
        auto* attacks = board->GetSystem<AttackSystem>();
        auto* communicator = board->GetSystem<PowerHitsCommunicator>();
        if (input == nullptr || combos == nullptr || stability == nullptr || attacks == nullptr ||
            communicator == nullptr)
            return;
        subscriptions_.push_back(attacks->CellAttacked().Subscribe([this](const CellAttackInfo& info) {
            const bool head = dynamic_cast<const RocketHead*>(info.attacker) != nullptr;
            cellAttacks.push_back(CellAttackRecord{
                board->FrameCount(), info.at, info.hitType, head,
                info.attacker != nullptr && !head ? info.attacker->Definition().Id() : std::string()});
        }));
        subscriptions_.push_back(combos->ComboStarted().Subscribe(
            [this](const ComboEventInfo& info) { comboTypes.push_back(info.Type); }));
        communicator->SetOnPowerPieceActivated([this](PowerPieceActivatedData data) {
            activations.push_back(ActivationRecord{board->FrameCount(), data.PieceId(),
                                                   data.ExpectedAmountOfHits(), data.Origin()});
        });
        board->Start();
        ready_ = true;
    }
    ~PowerBoard() {
        subscriptions_.clear();
        if (board) board->Destroy();
    }
    PowerBoard(const PowerBoard&) = delete;
    PowerBoard& operator=(const PowerBoard&) = delete;

    bool Ready() const { return ready_; }
    void Tick() {
        board->Tick();
        hashes.push_back(Hash());
    }
    void Tap(std::int32_t x, std::int32_t y) { input->HandleInput(DetectedInput(Coord(x, y)), false); }
    // Ticks until no logic runs, nothing falls and taps are taken again; false when that never happens.
    bool Settle(std::int32_t maxTicks = 2000) {
        for (std::int32_t i = 0; i < maxTicks; ++i) {
            Tick();
            if (stability->IsBoardStable() && input->IsBoardInteractable() && !combos->HasAnyLogicRunning())
                return true;
        }
        return false;
    }
    IPiece* MainPieceAt(std::int32_t x, std::int32_t y) const {
        return board->Pieces().GetMainPieceAt(Coord(x, y));
    }
    std::string IdAt(std::int32_t x, std::int32_t y) const {
        const IPiece* piece = MainPieceAt(x, y);
        return piece != nullptr ? piece->Definition().Id() : std::string(".");
    }
    std::int32_t Count(const std::string& id) const {
        std::int32_t n = 0;
        board->Pieces().IterateAllPieces([&](IPiece* piece) { n += piece->Definition().Id() == id ? 1 : 0; });
        return n;
    }
    // The distinct board cells that rocket heads attacked (heads fly on past the edge).
    std::set<std::pair<std::int32_t, std::int32_t>> CellsHitByHeads() const { return CellsHitBy(true, ""); }
    // The distinct board cells attacked by pieces of the given type.
    std::set<std::pair<std::int32_t, std::int32_t>> CellsHitBy(bool byRocketHead,
                                                               const std::string& attackerId) const {
        std::set<std::pair<std::int32_t, std::int32_t>> cells;
        for (const auto& a : cellAttacks)
            if (a.byRocketHead == byRocketHead && a.attackerId == attackerId &&
                board->Cells().Get(a.at) != nullptr)
                cells.emplace(a.at.x, a.at.y);
        return cells;
    }
    // Every cell, each piece by layer with its colour and busy flag, and the frame.
    std::uint64_t Hash() const { return BoardTest::HashBoardPieces(*board, 0); }

    std::unique_ptr<GameBoard> board;
    BoardInput* input = nullptr;
    PowerComboSystem* combos = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    std::vector<CellAttackRecord> cellAttacks;
    std::vector<ActivationRecord> activations;
    std::vector<ComboType> comboTypes;
    std::vector<std::uint64_t> hashes;

private:
    std::shared_ptr<LevelAsset> asset_;
    std::shared_ptr<const LevelData> level_;
    std::vector<Engine::Subscription> subscriptions_;
    bool ready_ = false;
};

} // namespace PowerBoardIntegration
