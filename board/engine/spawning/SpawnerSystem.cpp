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

#include <bit>
#include <utility>

namespace BoardEngine {

BaseSpawnerSystem::BaseSpawnerSystem(IGameBoard& gameBoard_)
    : gameBoard(gameBoard_), spawnPoints_(gameBoard_),
      gridChanges_(std::as_const(gameBoard_.Pieces().Cells()).Changes()) {
    if (const auto* stored = gameBoard.Setup().Get<SpawningSettings>()) spawningSettings_ = *stored;
}

std::vector<SpawnMaskPoint> BaseSpawnerSystem::BuildSpawnMaskPoints() const {
    std::vector<SpawnMaskPoint> result;
    const Coord direction = SpawnDirection();
    for (const ICell* cell : spawnPoints_.IterateSpawnPoints()) {
        const Coord at = cell->coord() - direction;
        result.push_back(SpawnMaskPoint{at.x, at.y});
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
    knownFull_ = 0;
    knownCount_ = 0;
    pointColumns_.clear();
    const auto& points = spawnPoints_.IterateSpawnPoints();
    allPoints_ = points.empty() || points.size() > 64 ? 0 : ~std::uint64_t{0} >> (64 - points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Coord at = points[i]->coord();
        if (at.x < 0 || at.y < 0 || at.y >= 64 || at.x >= 4096) {
            pointColumns_.clear();
            return;
        }
        const auto column = static_cast<std::size_t>(at.x);
        if (column >= pointColumns_.size()) pointColumns_.resize(column + 1);
        pointColumns_[column].rows |= std::uint64_t{1} << at.y;
        // Past the 64th, a point's column counts as touching every point.
        pointColumns_[column].points |= i < 64 ? std::uint64_t{1} << i : ~std::uint64_t{0};
    }
}

std::uint64_t BaseSpawnerSystem::PointsTouchedSinceSeen() const {
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    if (pointColumns_.empty() || gridChanges_.Anywhere() != seenAnywhere_) return kAll;
    // A thousand changes a play pass through here: the column is read once, a negative column
    // fails the same unsigned test as one past the end, and the answer is folded in. A change at
    // one of a column's point rows counts for all of that column's points.
    const PointColumn* columnsOf = pointColumns_.data();
    const std::size_t columns = pointColumns_.size();
    std::uint64_t touched = 0;
    const bool logged = gridChanges_.ForEachLoggedSince(seenLogAt_, [&](std::int32_t x, std::int32_t y) {
        if (static_cast<std::uint32_t>(x) >= columns) return;
        const PointColumn& column = columnsOf[static_cast<std::uint32_t>(x)];
        // A whole column is logged at row -1.
        const bool hit =
            y < 0 ? column.rows != 0 : static_cast<std::uint32_t>(y) < 64 && ((column.rows >> y) & 1u) != 0;
        touched |= column.points & (std::uint64_t{0} - static_cast<std::uint64_t>(hit));
    });
    return logged ? touched : kAll;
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
    if (allFullKnown_ && seenAt_ == gridChanges_.Count() && !crossCheckFullPoints_) {
        fullPointsKept_ += spawnPoints_.IterateSpawnPoints().size();
        return;
    }
    TickWithWork();
}

[[gnu::noinline]] void BaseSpawnerSystem::TickWithWork() {
    const auto& spawnPoints = spawnPoints_.IterateSpawnPoints();
    // Pieces falling or hit below the points leave them as they were; a settled board changes
    // nothing between taps.
    std::uint64_t known = knownFull_;
    bool touched = false;
    if ((known != 0 || allFullKnown_) && seenAt_ != gridChanges_.Count()) {
        // Reading an entry of the log costs about what asking a point does: past as many entries
        // as points known full, the points are asked instead.
        const std::size_t knownCount = allFullKnown_ ? spawnPoints.size() : knownCount_;
        const std::uint64_t points =
            gridChanges_.LogEnd() - seenLogAt_ > knownCount ? ~std::uint64_t{0} : PointsTouchedSinceSeen();
        known &= ~points;
        touched = points != 0;
    }
    seenAt_ = gridChanges_.Count();
    seenLogAt_ = gridChanges_.LogEnd();
    seenAnywhere_ = gridChanges_.Anywhere();
    // All full, they need no asking.
    if (allFullKnown_ && !touched) {
        PassOverFullPoints(spawnPoints);
        return;
    }
    // Most ticks every spawn point is full or waits on a fall: nothing is spawned and the list
    // needs no copy. The copy starts at the first point to try, as a spawn may change the list.
    // The points known full are passed over unasked, the others asked in order.
    const std::size_t count = spawnPoints.size();
    std::size_t first = count;
    bool allFull = true;
    std::uint64_t full = known;
    std::size_t asked = 0;
    // False at the first point to try.
    const auto visit = [&](std::size_t i, std::uint64_t bit) {
        ++asked;
        const PointState state = StateAt(spawnPoints[i]);
        if (state == PointState::Try) {
            first = i;
            return false;
        }
        if (state == PointState::Full)
            full |= bit;
        else
            allFull = false;
        return true;
    };
    if (allPoints_ != 0) {
        for (std::uint64_t ask = allPoints_ & ~known; ask != 0; ask &= ask - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(ask));
            if (!visit(i, std::uint64_t{1} << i)) break;
        }
    } else {
        for (std::size_t i = 0; i < count && visit(i, 0); ++i) {
        }
    }
    // Those known full ahead of the first to try were passed over: every other point ahead of it
    // was asked.
    const std::size_t passed = first - (first == count ? asked : asked - 1);
    if (passed != 0) {
        fullPointsKept_ += passed;
        if (crossCheckFullPoints_)
            for (std::uint64_t bits = first >= 64 ? known : known & ((std::uint64_t{1} << first) - 1);
                 bits != 0; bits &= bits - 1)
                if (!spawnPoints[static_cast<std::size_t>(std::countr_zero(bits))]->HasPieceInMainLayer())
                    ++fullPointsMissed_;
    }
    knownFull_ = full;
    knownCount_ = static_cast<std::size_t>(std::popcount(full));
    allFullKnown_ = first == count && allFull;
    if (first == count) return;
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
    // The block is a look-up, the fall a walk of every falling piece: the cheap question first.
    if (gravitySystem_ != nullptr &&
        (gravitySystem_->IsCellGravityBlocked(cell) || gravitySystem_->IsCellOccupiedByFall(cell)))
        return PointState::Wait;
    return PointState::Try;
}

void TopSpawnerSystem::OnPieceSpawned(IPiece* piece) {
    piece->States().AddState(Fibers::MakePooledShared<TopSpawnState>());
}

} // namespace BoardEngine
