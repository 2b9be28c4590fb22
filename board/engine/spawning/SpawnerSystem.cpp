#include "board/engine/spawning/SpawnerSystem.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/FormationChecking.h"
#include "board/engine/clusters/FormationSettings.h"
#include "board/engine/clusters/RandomMatchColorsAssignmentSystem.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/GridChanges.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/MovesTracker.h"
#include "core/fibers/BlockPool.h"

#include <utility>

namespace BoardEngine {

BaseSpawnerSystem::BaseSpawnerSystem(IGameBoard& gameBoard_)
    : gameBoard(gameBoard_), spawnPoints_(gameBoard_),
      gridChanges_(std::as_const(gameBoard_.Pieces().Cells()).Changes()) {
    if (const auto* stored = gameBoard.Setup().Get<SpawningSettings>()) spawningSettings_ = *stored;
}

std::vector<Point> BaseSpawnerSystem::BuildSpawnMaskPoints() const {
    std::vector<Point> result;
    const Coord direction = SpawnDirection();
    for (const ICell* cell : spawnPoints_.IterateSpawnPoints()) {
        const Coord at = cell->coord() - direction;
        result.push_back(Point{at.x, at.y});
    }
    return result;
}

void BaseSpawnerSystem::LoadLevelData(const LevelData& levelData) {
    spawningConfiguration_ = levelData.FindSpawningConfiguration();
    const auto* basic = levelData.FindBasicData();
    levelType_ = basic != nullptr ? basic->Type : LevelType::Normal;
    InitializeSpawningRules(spawningRules_, gameBoard.GetSystem<IGoalsTracker>());
}

void BaseSpawnerSystem::InitializeSpawningRules(std::vector<std::unique_ptr<ISpawningRules>>& rules,
                                                IGoalsTracker* goalsTracker) {
    rules.clear();
    // A level without fixed pieces is not asked for them at every spawn point on every tick.
    auto fixed = std::make_unique<PreDeterminedSpawns>(spawningConfiguration_, gameBoard, Hooks);
    if (fixed->HoldsAny()) rules.push_back(std::move(fixed));
    auto standard = std::make_unique<StandardSpawningRules>(
        gameBoard, goalsTracker, spawningSettings_, spawningConfiguration_,
        std::make_unique<StandardSpawningRulesOverrider>(levelType_, Hooks),
        std::make_unique<SpawnBlocking>(gameBoard.Pieces().Definitions()), Hooks);
    standardRules_ = standard.get();
    rules.push_back(std::move(standard));
}

void BaseSpawnerSystem::Start() {
    // Links the assembly left open go to the board's own systems.
    if (!Hooks.currentMoves)
        if (auto* moves = gameBoard.GetSystem<IMovesTracker>())
            Hooks.currentMoves = [moves] { return moves->CurrentMoves(); };
    if (!Hooks.assignRandomColor)
        if (auto* colours = gameBoard.GetSystem<RandomMatchColorsAssignmentSystem>())
            Hooks.assignRandomColor = [colours](IPiece* piece, bool ignoreFormationChecking) {
                colours->AssignRandomColor(piece, ignoreFormationChecking);
            };
    if (!Hooks.isPiecePartOfFormation) {
        const auto* clusters = gameBoard.GetSystem<ClusterSystem>();
        const auto* formations = gameBoard.Setup().Get<FormationSettings>();
        if (clusters != nullptr && formations != nullptr)
            Hooks.isPiecePartOfFormation = [clusters, formations](IPiece* piece) {
                return FormationChecking::IsPiecePartOfFormation(*clusters, piece, formations->formations,
                                                                 CellsFilter::AllCells);
            };
    }
    cellsChanged_ = gameBoard.Pieces().Cells().EnabledCellsChanged().Subscribe([this] { Rebuild(); });
    Rebuild();
}

void BaseSpawnerSystem::Rebuild() {
    spawnPoints_.Rebuild(spawningConfiguration_, SpawnPointDetector());
    allFullKnown_ = false;
    pointRowsByColumn_.clear();
    for (const ICell* cell : spawnPoints_.IterateSpawnPoints()) {
        const Coord at = cell->coord();
        if (at.x < 0 || at.y < 0 || at.y >= 64 || at.x >= 4096) {
            pointRowsByColumn_.clear();
            return;
        }
        if (static_cast<std::size_t>(at.x) >= pointRowsByColumn_.size())
            pointRowsByColumn_.resize(static_cast<std::size_t>(at.x) + 1, 0);
        pointRowsByColumn_[static_cast<std::size_t>(at.x)] |= std::uint64_t{1} << at.y;
    }
}

bool BaseSpawnerSystem::AllPointsUntouchedSinceFull() const {
    if (pointRowsByColumn_.empty() || gridChanges_.Anywhere() != allFullAnywhere_) return false;
    // A thousand changes a play pass through here: the column's bits are read once, a negative
    // column fails the same unsigned test as one past the end, and the answer is folded in.
    const std::uint64_t* rowsOf = pointRowsByColumn_.data();
    const std::size_t columns = pointRowsByColumn_.size();
    bool touched = false;
    const bool logged = gridChanges_.ForEachLoggedSince(allFullLogAt_, [&](std::int32_t x, std::int32_t y) {
        if (static_cast<std::uint32_t>(x) >= columns) return;
        const std::uint64_t rows = rowsOf[static_cast<std::uint32_t>(x)];
        // A whole column is logged at row -1.
        touched |= y < 0 ? rows != 0 : static_cast<std::uint32_t>(y) < 64 && ((rows >> y) & 1u) != 0;
    });
    return logged && !touched;
}

void BaseSpawnerSystem::PassOverFullPoints(const std::vector<ICell*>& spawnPoints) {
    fullPointsKept_ += spawnPoints.size();
    if (crossCheckFullPoints_)
        for (const ICell* cell : spawnPoints)
            if (!cell->HasPieceInMainLayer()) ++fullPointsMissed_;
}

BaseSpawnerSystem::PointState BaseSpawnerSystem::StateAt(const ICell* cell) const {
    return fullWhileHeld_ && cell->HasPieceInMainLayer() ? PointState::Full : StateOf(cell);
}

IPiece* BaseSpawnerSystem::TrySpawnAt(ICell* cell) {
    for (const auto& rule : spawningRules_)
        if (IPiece* piece = rule->TrySpawnAt(cell)) {
            OnPieceSpawned(piece);
            return piece;
        }
    return nullptr;
}

void BaseSpawnerSystem::Tick() {
    if (!spawnBlockers_.empty() || numToSpawn_ < 1) return;
    if (allFullKnown_ && allFullAt_ == gridChanges_.Count() && !crossCheckFullPoints_) {
        fullPointsKept_ += spawnPoints_.IterateSpawnPoints().size();
        return;
    }
    TickWithWork();
}

[[gnu::noinline]] void BaseSpawnerSystem::TickWithWork() {
    const auto& spawnPoints = spawnPoints_.IterateSpawnPoints();
    // A settled board changes nothing between taps, and pieces falling or hit below the points
    // leave them as they were: all full, they need no asking.
    if (allFullKnown_ && (allFullAt_ == gridChanges_.Count() || AllPointsUntouchedSinceFull())) {
        allFullAt_ = gridChanges_.Count();
        allFullLogAt_ = gridChanges_.LogEnd();
        PassOverFullPoints(spawnPoints);
        return;
    }
    // Most ticks every spawn point is full or waits on a fall: nothing is spawned and the list
    // needs no copy. The copy starts at the first point to try, as a spawn may change the list.
    std::size_t first = 0;
    bool allFull = true;
    for (; first < spawnPoints.size(); ++first) {
        const PointState state = StateAt(spawnPoints[first]);
        if (state == PointState::Try) break;
        allFull = allFull && state == PointState::Full;
    }
    allFullKnown_ = first == spawnPoints.size() && allFull;
    allFullAt_ = gridChanges_.Count();
    allFullLogAt_ = gridChanges_.LogEnd();
    allFullAnywhere_ = gridChanges_.Anywhere();
    if (first == spawnPoints.size()) return;
    spawnPointsWalked_.assign(spawnPoints.begin() + static_cast<std::ptrdiff_t>(first), spawnPoints.end());
    struct Walk {
        StandardSpawningRules* rules;
        explicit Walk(StandardSpawningRules* rules_) : rules(rules_) {
            if (rules != nullptr) rules->BeginWalk();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() {
            if (rules != nullptr) rules->EndWalk();
        }
    } walk(standardRules_);
    bool tried = false;
    for (ICell* cell : spawnPointsWalked_) {
        if (numToSpawn_ < 1) return;
        // The first point was asked above, and nothing changed since.
        if (tried && StateAt(cell) != PointState::Try) continue;
        tried = true;
        if (IPiece* piece = TrySpawnAt(cell)) {
            piece->SetCell(cell);
            --numToSpawn_;
        }
    }
}

void TopSpawnerSystem::Start() {
    gravitySystem_ = gameBoard.GetSystem<IGravitySystem>();
    BaseSpawnerSystem::Start();
}

bool TopSpawnerSystem::ShouldTryToSpawnAt(const ICell* cell) const {
    return StateOf(cell) == PointState::Try;
}

BaseSpawnerSystem::PointState TopSpawnerSystem::StateOf(const ICell* cell) const {
    if (cell->HasPieceInMainLayer()) return PointState::Full;
    if (gravitySystem_ != nullptr &&
        (gravitySystem_->IsCellOccupiedByFall(cell) || gravitySystem_->IsCellGravityBlocked(cell)))
        return PointState::Wait;
    return PointState::Try;
}

void TopSpawnerSystem::OnPieceSpawned(IPiece* piece) {
    piece->States().AddState(Fibers::MakePooledShared<TopSpawnState>());
}

} // namespace BoardEngine
