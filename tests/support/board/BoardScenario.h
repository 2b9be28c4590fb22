#pragma once

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/LevelAttempts.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "tests/support/board/BoardFixture.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace BoardTest {

using namespace BoardEngine;

class ScenarioClusters;

// Stands in for the clusters package's matchable state: its cluster is its same-type neighbourhood.
class ScenarioMatchableState final : public RuntimeState, public IBoardInputMatchable {
public:
    std::int32_t ClusterId() const override;
    bool HasRewardSpawnInfo() const override;
    IPiece* OwnerPiece() const override { return Piece; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<ScenarioMatchableState>();
    }
    bool CompareValues(const IRuntimeState* other) const override {
        return dynamic_cast<const ScenarioMatchableState*>(other) != nullptr;
    }
};

class ScenarioMatchable final : public PieceComponentOf<ScenarioMatchableState> {
protected:
    void SetInitialState(ScenarioMatchableState&) const override {}
};
class ScenarioPower final : public PieceComponent, public IPowerPieceComponent {};

// Clusters, cages, falls and move routines kept as simple as a test can read: a cluster is the
// orthogonally connected pieces of one type; clearing removes them at once and then "falls" for
// `fallTicks` ticks; a cluster of `rewardSize` or more merges instead.
class ScenarioClusters final : public IBoardInputClusterSystem,
                               public IBoardInputMoveRoutines,
                               public ICellBlockerSystem,
                               public IBoardGravityState,
                               public ITickableSystem {
public:
    explicit ScenarioClusters(IGameBoard& board) : board_(board) {}
    void Start() override {}
    void Tick() override {
        if (falling_ > 0) --falling_;
    }
    bool GetCluster(std::int32_t clusterId, std::vector<IBoardInputMatchable*>& members) const override;
    Fibers::Routine ClearCluster(std::vector<Coord> cluster, Coord) override {
        return Clear(this, std::move(cluster), false);
    }
    Fibers::Routine MergeIntoPowerPiece(IBoardInputEntry* entry) override {
        return Clear(this, *entry->ClusterCoords(), true);
    }
    Fibers::Routine DoCombo(std::vector<Coord> cluster, Coord) override {
        combos.push_back(cluster);
        return Clear(this, std::move(cluster), false);
    }
    bool IsPositionBlocked(Coord coord) const override { return caged.contains(coord.x * 1000 + coord.y); }
    bool AnyFalling() const override { return falling_ > 0; }
    bool IsCellGravityBlocked(const ICell*) const override { return false; }

    Coord CoordOfId(std::int32_t id) const { return Coord(id / 1000, id % 1000); }
    std::int32_t fallTicks = 5;
    std::int32_t logicTicks = 3;
    std::int32_t rewardSize = 5;
    std::set<std::int32_t> caged;
    std::vector<std::vector<Coord>> combos;
    IGameBoard& board_;

private:
    static Fibers::Routine Clear(ScenarioClusters* self, std::vector<Coord> cluster, bool merge);
    std::int32_t falling_ = 0;
};

struct ScenarioOptions {
    std::int32_t moves = 10;
    LevelType type = LevelType::Normal;
    std::string goals = "[]";
    std::string extraSubData;
    std::int32_t seed = 7;
    // None leaves the tracker on its default minimum of 12.
    std::optional<std::int32_t> minimumMoves = 1;
    // None: the board's own clock at the engine's default step.
    std::shared_ptr<const IBoardClock> clock;
};

class ScenarioMinimumMoves final : public IMinimumMovesProvider {
public:
    explicit ScenarioMinimumMoves(std::int32_t value) : value_(value) {}
    std::int32_t GetMinimumMoves() const override { return value_; }

private:
    std::int32_t value_;
};

// A headless board from a picture of rows (top row first): letters are piece types, '.' an empty
// cell, '#' no cell. R G B are plain types, P a power piece, S a power piece that refuses taps while
// the board settles, T a tap blocker.
class BoardScenario : public BoardFixture {
public:
    BoardScenario(std::vector<std::string> rows, ScenarioOptions options = {});
    ~BoardScenario();

    GameBoardBase& Board() { return *board; }
    void Tap(std::int32_t x, std::int32_t y);
    void ForceTap(std::int32_t x, std::int32_t y) { input->HandleInput(DetectedInput(Coord(x, y)), true); }
    void Tick() override {
        board->Tick();
        hashes.push_back(BoardHash());
    }
    // Ticks until the stability monitor reports a settled board; answers the ticks taken.
    std::int32_t StepUntilStable(std::int32_t maxTicks = 1000);
    // Same board, same numbers: covers the frame count, every piece by cell and layer, busy
    // flags and the move count.
    std::uint64_t BoardHash() const;
    std::string PieceIdAt(std::int32_t x, std::int32_t y) const { return IdAt(Coord(x, y)); }

    std::shared_ptr<LevelData> level;
    BoardInput* input = nullptr;
    MovesTracker* moves = nullptr;
    GoalsTracker* goals = nullptr;
    ScenarioClusters* clusters = nullptr;
    StabilityMonitoringSystem* stability = nullptr;
    std::vector<std::string> events;
    std::vector<std::uint64_t> hashes;

private:
    std::unique_ptr<PieceTrackingListFactory> lists_;
    std::unique_ptr<GoalLogicFactoryRegistry> registry_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardTest

#include "tests/support/board/BoardScenarioImpl.h"
