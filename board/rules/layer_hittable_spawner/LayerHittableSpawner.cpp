/*
 * Spawns pieces onto a board layer when a spawner piece is hit. OnPieceHit asks the stop
 * condition, adds the expected number to a running count and starts a fiber. After a first delay
 * the fiber collects cells and creates pieces marked busy; after a second one it clears the marks
 * and takes the same number off the count. That count feeds the goal check, so a hit during a
 * placement sees what is already on its way. CanTargetCell decides which cells qualify.
 */
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/hittable_spawner/HittableSpawnerTargets.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>

namespace BoardEngine {

void LayerHittableSpawner::PieceInitialized(IPiece& piece) const {
    PieceComponentOf<LayerHittableSpawnerState>::PieceInitialized(piece);
    // The component itself stores the resolved definition, so the lookup runs once however many
    // pieces it initialises. A failed lookup is logged once and leaves PieceToSpawn() null, and
    // placements then create nothing.
    if (resolved_) return;
    resolved_ = true;
    if (pieceToSpawn.empty()) return;
    const auto& definitions = piece.GameBoard().Pieces().Definitions();
    pieceToSpawnDefinition_ = definitions.Contains(pieceToSpawn) ? definitions.Get(pieceToSpawn) : nullptr;
    if (pieceToSpawnDefinition_ == nullptr)
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoardElementsLogCategory::Instance(), [&] {
            return "LayerHittableSpawner of " + piece.Definition().Id() + ": pieceToSpawn \"" + pieceToSpawn +
                   "\" names no definition";
        });
}

void LayerHittableSpawnBlocking::BlockSpawn() {
    // Once the flag is set, no further signal goes out. Hits are gated by ShouldBlockSpawn, not by
    // this flag.
    if (isSpawnBlocked_) return;
    spawnBlockedForCurrentLevel_.Raise();
    isSpawnBlocked_ = true;
}

LayerHittableSpawnerSystem::LayerHittableSpawnerSystem(IPieces& pieces, const ICells& cells,
                                                       IAttackSystem* attackSystem, IGameBoard& gameBoard,
                                                       IGoalsTracker* goalsTracker,
                                                       PortalSystem* portalSystem)
    : goalTracking_(goalsTracker, cells), pieces_(pieces), cells_(cells), clock_(gameBoard.Clock()),
      random_(gameBoard.CreateRandom()), portalSystem_(portalSystem) {
    if (goalsTracker != nullptr)
        pieceCollected_ = goalsTracker->Events().PieceCollected().Subscribe(
            [this](IGoalData* goal, IPiece* piece) { HandlePieceCollected(goal, piece); });
    if (attackSystem != nullptr)
        pieceHit_ = attackSystem->PieceHit().Subscribe([this](const HitInfo& info) { OnPieceHit(info); });
}

LayerHittableSpawnerSystem::~LayerHittableSpawnerSystem() {
    // Both callbacks capture this, so they are cut off first; a hit arriving afterwards cannot
    // start another fiber.
    pieceCollected_.Reset();
    pieceHit_.Reset();
    fiberRunner_.Terminate();
}

void LayerHittableSpawnerSystem::HandlePieceCollected(IGoalData* goalData, IPiece* piece) {
    if (goalData == nullptr || piece == nullptr) return;
    // Does not depend on a spawner's stop condition: a collected bubble whose goal has nothing
    // left is enough.
    if (PieceIdentification::IsBubble(piece->Definition().Id()) && goalData->GoalAmountLeft() < 1)
        blocking_.BlockSpawn();
}

void LayerHittableSpawnerSystem::OnPieceHit(const HitInfo& hitInfo) {
    IPiece* piece = hitInfo.piece;
    if (piece == nullptr) return;
    const auto* spawner = piece->Definition().GetComponent<LayerHittableSpawner>();
    if (spawner == nullptr) return;
    auto* state = piece->GetState<LayerHittableSpawnerState>();
    if (state == nullptr || ShouldBlockSpawn(*spawner, *state)) return;
    SpawnPieces(*piece, *spawner, *state);
    // Asked again because SpawnPieces has just raised the active count: under
    // WhenEnoughToComplete, a goal short of 3 pieces can count as covered once an estimate of 3 is
    // added.
    if (ShouldBlockSpawn(*spawner, *state)) blocking_.BlockSpawn();
}

bool LayerHittableSpawnerSystem::ShouldBlockSpawn(const LayerHittableSpawner& spawner,
                                                  const LayerHittableSpawnerState& state) const {
    // The condition is read from the piece's own state, not from the shared component, so two
    // pieces of one definition can differ.
    switch (state.StopCondition) {
    case HittableSpawnerStopCondition::WhenGoalComplete:
        return goalTracking_.IsGoalComplete(spawner);
    case HittableSpawnerStopCondition::WhenEnoughToComplete:
        return goalTracking_.DidOrCanReachGoal(spawner, piecesInActivePlacement_);
    case HittableSpawnerStopCondition::Never:
        break;
    }
    return false;
}

void LayerHittableSpawnerSystem::SpawnPieces(IPiece& piece, const LayerHittableSpawner& spawner,
                                             LayerHittableSpawnerState& state) {
    if (piece.Cell() == nullptr) return;
    // Added at the hit, before a piece exists, so a second hit within the delay already takes this
    // placement into account.
    piecesInActivePlacement_ += spawner.SpawningSettings().SpawnCountEstimate();
    // First stepped by the next tick of this system.
    fiberRunner_.Run(DelayedSpawnedPieces(piece.Cell()->coord(), &spawner, &state));
    // Tick lets the system sleep when no fiber is left; without this call the new fiber would not
    // be stepped.
    WakeTicks();
}

Fibers::Routine LayerHittableSpawnerSystem::DelayedSpawnedPieces(Coord coord,
                                                                 const LayerHittableSpawner* spawner,
                                                                 LayerHittableSpawnerState* state) {
    // The cells are chosen after the wait, so the choice reflects the board at that moment and not
    // at the hit.
    co_yield BoardTime::Wait(clock_, spawner->DelayBeforeFindingTarget());
    std::vector<IPiece*> created;
    if (const IPieceDefinition* kind = spawner->PieceToSpawn()) {
        for (ICell* cell : CollectCells(coord, *spawner)) {
            IPiece* piece = pieces_.CreatePieceAt(kind->Id(), cell->coord());
            if (piece == nullptr) continue;
            piece->Busyness().Set(Fibers::MakePooledShared<BusyState>());
            created.push_back(piece);
        }
    }
    // Runs even when nothing was created, and must come before the list is moved into the next
    // routine.
    state->NotifyCreatedPiecesChanged(created);
    co_yield DelayedPieceUnblocking(std::move(created), spawner);
}

Fibers::Routine LayerHittableSpawnerSystem::DelayedPieceUnblocking(std::vector<IPiece*> createdPieces,
                                                                   const LayerHittableSpawner* spawner) {
    co_yield BoardTime::Wait(clock_, spawner->DelayBeforeSpawningPiece());
    // Only this system's own mark is cleared; a piece that is busy with another state by now is
    // left alone.
    for (IPiece* piece : createdPieces)
        if (piece->Busyness().IsBusyWith<BusyState>()) piece->Busyness().Clear<BusyState>();
    // The estimate that was added, not the number made.
    piecesInActivePlacement_ -= spawner->SpawningSettings().SpawnCountEstimate();
}

std::vector<ICell*> LayerHittableSpawnerSystem::CollectCells(Coord coord,
                                                             const LayerHittableSpawner& spawner) const {
    std::vector<ICell*> result;
    const auto& settings = spawner.SpawningSettings();
    // Random mode draws from the whole board and ignores coord; the pattern mode further down
    // places its offsets around it.
    if (settings.SpawnAtAtRandomPositions()) {
        for (ICell* cell : cells_.Iterate(CellsFilter::OnlyEnabledCells))
            if (CanTargetCell(cell, spawner)) result.push_back(cell);
        // A shuffled copy cut to the amount.
        const auto count = static_cast<std::int32_t>(result.size());
        // Each slot swaps with a random one at or after it, the upper bound being exclusive. The
        // last slot has no partner left, so a list of 0 or 1 cells makes no draw.
        for (std::int32_t i = 0; i + 1 < count; ++i)
            std::swap(result[static_cast<std::size_t>(i)],
                      result[static_cast<std::size_t>(random_->Range(i, count))]);
        // A negative amount cast to size_t would become a huge limit and keep every cell; clamped
        // to 0 it keeps none.
        const auto amount = static_cast<std::size_t>(std::max(0, settings.SpawnAmountAtRandomPositions()));
        if (result.size() > amount) result.resize(amount);
        return result;
    }
    // From (4, 3), offset (1, 2) asks for (5, 5). An offset without a usable cell is dropped and
    // not replaced, so fewer cells than offsets may come back.
    for (const Coord offset : settings.SpawnPositions()) {
        ICell* cell =
            cells_.Get(Coord(coord.x + offset.x, coord.y + offset.y), CellsFilter::OnlyEnabledCells);
        if (cell != nullptr && CanTargetCell(cell, spawner)) result.push_back(cell);
    }
    return result;
}

bool LayerHittableSpawnerSystem::CanTargetCell(const ICell* cell, const LayerHittableSpawner& spawner) const {
    if (cell == nullptr) return false;
    const IPieceDefinition* kind = spawner.PieceToSpawn();
    const std::int32_t layerCount = static_cast<std::int32_t>(cell->PiecesByLayer().size());
    // Layer numbers come from definitions and settings, so one this cell has no slot for counts as
    // empty.
    const auto hasLayer = [&](std::int32_t layer) {
        return layer >= 0 && layer < layerCount && cell->HasPieceInLayer(layer);
    };
    if (kind != nullptr && hasLayer(kind->BoardLayer())) return false;
    for (const std::int32_t layer : spawner.OtherBlockedLayers())
        if (hasLayer(layer)) return false;
    // The trait's ids are compared with the spawner's own definition, not with that of the spawned
    // piece.
    if (const auto* trait = cell->Traits().Get<CellTraitPreventHittableSpawn>();
        trait != nullptr && spawner.PieceDefinition() != nullptr &&
        std::find(trait->PieceIds.begin(), trait->PieceIds.end(), spawner.PieceDefinition()->Id()) !=
            trait->PieceIds.end())
        return false;
    if (IsThereAnyMultiCellPieceWithGravityAbove(*cell)) return false;
    // A piece that can fall through portals into the column lands on the new piece's cell.
    if (portalSystem_ != nullptr) {
        const ICell* from = cell;
        // The bound ends the walk even if portal chains form a loop: a 9 by 9 board allows 82
        // passes. Each pass climbs to a destination portal, jumps to the first portal of its chain
        // and searches the column above that one.
        for (std::int32_t guard = 0; guard <= cells_.Columns() * cells_.Rows(); ++guard) {
            const ICell* destination = TryGetDestinationPortalCellAbove(*from);
            if (destination == nullptr) break;
            const auto first = portalSystem_->GetFirstPortalInChain(destination->coord());
            if (!first || *first == nullptr) break;
            if (IsThereAnyMultiCellPieceWithGravityAbove(**first)) return false;
            if (*first == from) break;
            from = *first;
        }
    }
    const IPiece* main = pieces_.GetMainPieceAt(cell->coord(), CellsFilter::OnlyEnabledCells);
    if (main == nullptr) return true;
    const IPieceDefinition& definition = main->Definition();
    if (definition.HasComponent<LayerSpawnBlocker>()) return false;
    bool coverable = definition.HasComponent<AllowBubbles>();
    // Without AllowBubbles, a piece is coverable only if it has health and fills a single cell, so
    // a 2 by 1 piece is refused. A piece without occupancy data counts as 1 by 1.
    if (!coverable && main->States().GetStateImplementing<IHealthState>() != nullptr) {
        const Coord size =
            main->CellOccupancy() != nullptr ? main->CellOccupancy()->CalculateSize() : Coord(1, 1);
        coverable = size.x <= 1 && size.y <= 1;
    }
    // BlockBubbles overrides both ways of being coverable.
    return coverable && !definition.HasComponent<BlockBubbles>();
}

bool LayerHittableSpawnerSystem::IsThereAnyMultiCellPieceWithGravityAbove(const ICell& cell) const {
    const Coord at = cell.coord();
    for (std::int32_t y = at.y + 1; y < cells_.Rows(); ++y) {
        const ICell* above = cells_.Get(at.x, y, CellsFilter::OnlyEnabledCells);
        // A missing or disabled cell ends the search, so a piece above such a gap does not count.
        if (above == nullptr) return false;
        const IPiece* main = above->GetPiece(BoardLayer::Main);
        if (main != nullptr && main->Definition().HasComponent<StaticMultiCellLayout>() &&
            main->Definition().HasComponent<Gravity>())
            return true;
    }
    return false;
}

ICell* LayerHittableSpawnerSystem::TryGetDestinationPortalCellAbove(const ICell& startingCell) const {
    const Coord at = startingCell.coord();
    // Starts at the cell itself, unlike the multi-cell search, because that cell may be the portal
    // destination.
    for (std::int32_t y = at.y; y < cells_.Rows(); ++y) {
        ICell* cell = cells_.Get(at.x, y, CellsFilter::OnlyEnabledCells);
        if (cell == nullptr) return nullptr;
        if (const auto* portal = cell->Traits().Get<CellTraitPortal>();
            portal != nullptr && portal->IsDestination)
            return cell;
    }
    return nullptr;
}

} // namespace BoardEngine
