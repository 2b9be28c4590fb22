#pragma once

#include "board/engine/level_data/LevelEnums.h"
#include "board/engine/spawning/ISpawnerSystem.h"
#include "board/engine/spawning/SpawnPoints.h"
#include "board/engine/spawning/SpawningRules.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class GridChanges;
class IGameBoard;
class IGravitySystem;

// Refills free spawn points, one piece per spawn point per tick, unless a blocker holds it.
class BaseSpawnerSystem : public ISpawnerSystem, public ILevelDataLoadingSystem {
public:
    explicit BaseSpawnerSystem(IGameBoard& gameBoard);

    const SpawningConfiguration* GetSpawningConfiguration() const override { return spawningConfiguration_; }
    bool IsSpawnPoint(const ICell* cell) const override { return spawnPoints_.IsSpawnPoint(cell); }
    void RegisterSpawnBlocker(const void* blocker) override { spawnBlockers_.insert(blocker); }
    void DeregisterSpawnBlocker(const void* blocker) override { spawnBlockers_.erase(blocker); }
    void Rebuild() override;
    std::vector<SpawnMaskPoint> BuildSpawnMaskPoints() const override;
    void LoadLevelData(const LevelData& levelData) override;
    void Start() override;
    void Tick() override;

    const SpawningSettings& GetSpawningSettings() const { return spawningSettings_; }
    const SpawnPoints& GetSpawnPoints() const { return spawnPoints_; }
    // Links to moves, colours and difficulty; the board's assembly fills them before loading.
    SpawningHooks Hooks;
    // The standard rules of the loaded level, or null before loading.
    StandardSpawningRules* StandardRules() const { return standardRules_; }
    // With it on, every spawn point passed over as still full is also asked afresh.
    void SetCrossCheckFullPoints(bool value) { crossCheckFullPoints_ = value; }
    // Spawn points passed over as still full, and of those the ones whose cell had in fact no
    // main-layer piece.
    std::uint64_t FullPointsKept() const { return fullPointsKept_; }
    std::uint64_t FullPointsMissed() const { return fullPointsMissed_; }

protected:
    virtual ISpawnPointDetector& SpawnPointDetector() = 0;
    virtual bool ShouldTryToSpawnAt(const ICell* cell) const = 0;
    // How a spawn point stands on this tick. Full: it is not tried, and its cell holds a main-layer
    // piece, which only a change the grid logs at that cell (or counts with no place) can take away.
    enum class PointState { Try, Full, Wait };
    virtual PointState StateOf(const ICell* cell) const {
        return ShouldTryToSpawnAt(cell) ? PointState::Try : PointState::Wait;
    }
    virtual void OnPieceSpawned(IPiece* piece) = 0;
    virtual void InitializeSpawningRules(std::vector<std::unique_ptr<ISpawningRules>>& rules,
                                         IGoalsTracker* goalsTracker);
    IPiece* TrySpawnAt(ICell* cell);

    IGameBoard& gameBoard;
    // Set by a system whose points are Full exactly while they hold a main-layer piece: the walk
    // answers those itself and asks StateOf only of the others.
    bool fullWhileHeld_ = false;

private:
    SpawningSettings spawningSettings_;
    std::unordered_set<const void*> spawnBlockers_;
    SpawnPoints spawnPoints_;
    std::vector<ICell*> spawnPointsWalked_; // a spawn may change the spawn points under the walk
    std::int32_t numToSpawn_ = std::numeric_limits<std::int32_t>::max();
    std::vector<std::unique_ptr<ISpawningRules>> spawningRules_;
    StandardSpawningRules* standardRules_ = nullptr;
    LevelType levelType_ = LevelType::Normal;
    const SpawningConfiguration* spawningConfiguration_ = nullptr;
    Engine::Subscription cellsChanged_;
    // The spawn points known full, a bit each by place in the list (none on a board of more than
    // 64): each held a main-layer piece when last asked, and no change logged since at its cell or
    // column, nor one with no place, can have taken it away. Brought up to date whenever the grid
    // has moved; a walk asks only the others.
    const GridChanges& gridChanges_;
    std::uint64_t knownFull_ = 0;
    // How many they are, as last found (it only weighs reading the log against asking them).
    std::size_t knownCount_ = 0;
    // Whether every point was known full, and the grid's count of changes when the points were last
    // brought up to date: while it stands, the tick has nothing to ask.
    bool allFullKnown_ = false;
    std::uint64_t seenAt_ = 0;
    // Where the grid's log stood then, and its count of changes with no place: changes logged
    // since at no point's cell (falls and hits below the points) leave the points as they were.
    std::uint64_t seenLogAt_ = 0;
    std::uint64_t seenAnywhere_ = 0;
    // By column, the rows of its points (a bit a row) and the bits of those points; empty when a
    // point stands where no bit can tell it (the log is then never read).
    struct PointColumn {
        std::uint64_t rows = 0;
        std::uint64_t points = 0;
    };
    std::vector<PointColumn> pointColumns_;
    // The bits of all the points, when they number 64 or fewer.
    std::uint64_t allPoints_ = 0;
    PointState StateAt(const ICell* cell) const;
    // The bits of the points a change logged since they were last seen may have emptied; all of
    // them when the log cannot tell.
    std::uint64_t PointsTouchedSinceSeen() const;
    void PassOverFullPoints(const std::vector<ICell*>& spawnPoints);
    // The tick past its quiet case, kept out of line so that a quiet tick stays a few tests.
    void TickWithWork();
    bool crossCheckFullPoints_ = false;
    std::uint64_t fullPointsKept_ = 0;
    std::uint64_t fullPointsMissed_ = 0;
};

// New pieces enter from the top, dropping in from the cell above.
class TopSpawnerSystem final : public BaseSpawnerSystem {
public:
    explicit TopSpawnerSystem(IGameBoard& gameBoard) : BaseSpawnerSystem(gameBoard) { fullWhileHeld_ = true; }
    Coord SpawnDirection() const override { return Coord::Down; }
    void Start() override;

protected:
    ISpawnPointDetector& SpawnPointDetector() override { return spawnPointDetector_; }
    bool ShouldTryToSpawnAt(const ICell* cell) const override;
    PointState StateOf(const ICell* cell) const override;
    void OnPieceSpawned(IPiece* piece) override;

private:
    TopCellSpawnPointDetector spawnPointDetector_;
    IGravitySystem* gravitySystem_ = nullptr;
};

} // namespace BoardEngine
