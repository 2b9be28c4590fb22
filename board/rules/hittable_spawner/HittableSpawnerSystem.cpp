/*
 * Turns hits on spawner pieces into new pieces on other cells. A hit is recorded on the piece's
 * state, and the one that reaches the needed count creates a replacer, at once or after the board
 * has become stable. The tick then lets the active replacers collect targets, wait out the delay
 * and put the new pieces in place. Goal tracking can hold a spawn back or, after a delay, disable
 * spawners across the board. Replacers, reservers and the cleaner work on one shared set of
 * reserved targets. With nothing left to do the system sleeps until a signal wakes it.
 */
#include "board/rules/hittable_spawner/HittableSpawnerSystem.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "board/rules/element_support/PieceReplacement.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/hittable_spawner/TopmostTargets.h"
#include "core/fibers/FiberHelper.h"

namespace BoardEngine {

namespace {

// The colour a spawner passes on to what it spawns. A piece without a colour state gives None,
// which TrySpawnPiece takes as leaving the new piece's colours alone.
MatchColors ColorsOf(const IPiece& piece) {
    const auto* colours = piece.GetState<ColorableState>();
    return colours != nullptr ? colours->Colors : MatchColors::None;
}

} // namespace

// ---- one replacement ---------------------------------------------------------------------------

HittableSpawnerPieceReplacer::HittableSpawnerPieceReplacer(
    const HittableSpawner& spawner, HittableSpawnerState* state, MatchColors color,
    std::unique_ptr<IHittableSpawnerTargetReserver> targetReserver,
    const ICellBlockerSystem* cellBlockerSystem, const ICells& cells, IPieces& pieces,
    IGravitySystem* gravitySystem, IHittableSpawnerGlobalReservedTargets& globalReservedTargets,
    std::shared_ptr<const IBoardClock> clock)
    : spawner_(spawner), color_(color), cellBlockerSystem_(cellBlockerSystem), cells_(cells), state_(state),
      targetReserver_(std::move(targetReserver)), pieces_(pieces), gravitySystem_(gravitySystem),
      globalReservedTargets_(globalReservedTargets), clock_(std::move(clock)) {}

// The piece argument is ignored: the rule is applied to whatever lies on the cell's main layer, or
// to null when there is no cell or no such piece.
bool HittableSpawnerPieceReplacer::CanTargetPiece(IPiece*, const ICell* cell) const {
    IPiece* main = cell != nullptr ? cell->GetPiece(BoardLayer::Main) : nullptr;
    return HittableSpawnerTargetRules::CanTargetPiece(spawner_.PieceToTarget(), spawner_.PieceToSpawn(),
                                                      color_, main, cell, cellBlockerSystem_, spawner_);
}

// Unlike the base version, this judges the piece it is handed. The rule also gets all the cells,
// because whether a cell is topmost depends on the others in its column.
bool HittableSpawnerTopmostPieceReplacer::CanTargetPiece(IPiece* piece, const ICell* cell) const {
    return HittableSpawnerTopmostTargetRules::CanTargetPiece(spawner_.PieceToTarget(),
                                                             spawner_.PieceToSpawn(), color_, piece, cell,
                                                             cellBlockerSystem_, spawner_, cells_);
}

// Has to run before the first Tick, which does nothing while isDone_ is still true. The target
// list is replaced and not cleared, because the state may still share the previous one through
// SetTargets.
void HittableSpawnerPieceReplacer::Start() {
    fiber_.Terminate();
    isDone_ = false;
    replacedTargets_ = 0;
    searchDuration_ = 0.0f;
    // The first tick searches at once.
    timeSinceLastSearch_ = spawner_.SearchInterval();
    spawnAmount_ = state_->SpawnAmount;
    targets_ = std::make_shared<HittableSpawnerTargets>();
}

// While the search time lasts, the full SpawnAmount is required; after that, whatever was found
// has to do. With SpawnAmount 3 and two targets found, nothing is placed until the maximum search
// duration is used up, then the expected count drops to 2 and both are placed. With no target at
// all it drops to 0, and the replacer ends with nothing replaced.
void HittableSpawnerPieceReplacer::Tick() {
    if (isDone_) return;
    std::int32_t expected = 0;
    if (searchDuration_ >= spawner_.MaxSearchDuration()) {
        expected = TargetCount();
    } else {
        SearchAndReserveTargets();
        expected = state_->SpawnAmount;
    }
    spawnAmount_ = expected;
    PlaceOnTargetsWhenPossible(expected);
    searchDuration_ += clock_->DeltaTime();
    // Stepped before the check below, so that the replacement which completes the count also ends
    // the replacer in this same tick.
    fiber_.Step();
    if (replacedTargets_ >= spawnAmount_) isDone_ = true;
}

// Runs each tick but searches only once per interval. With an interval of 0.1 and ticks of 0.04,
// the first tick searches, and after it every third one does, when the gathered time reaches 0.12.
void HittableSpawnerPieceReplacer::SearchAndReserveTargets() {
    timeSinceLastSearch_ += clock_->DeltaTime();
    if (timeSinceLastSearch_ < spawner_.SearchInterval()) return;
    timeSinceLastSearch_ = 0.0f;
    if (spawner_.SpawningSettings().SpawnAtAtRandomPositions()) {
        // Targets found earlier are kept and just the shortfall is requested: with SpawnAmount 3
        // and one target held, the reserver is asked for 2.
        const std::int32_t missing = state_->SpawnAmount - TargetCount();
        if (missing <= 0) return;
        const auto& found = targetReserver_->TryReserve(missing);
        targets_->insert(targets_->end(), found.begin(), found.end());
        return;
    }
    // Fixed positions are looked up once.
    if (targets_->empty()) FindSpawnPositionCells();
}

void HittableSpawnerPieceReplacer::FindSpawnPositionCells() {
    for (const Coord at : spawner_.SpawningSettings().SpawnPositions()) {
        ICell* cell = cells_.Get(at, CellsFilter::OnlyEnabledCells);
        // Positions without an enabled cell, or with one that may not be targeted, are left out.
        // The list can therefore be shorter than the configured one, and if it is also shorter
        // than SpawnAmount, placement waits for the search time to run out.
        if (cell == nullptr) continue;
        IPiece* main = cell->GetPiece(BoardLayer::Main);
        if (!CanTargetPiece(main, cell)) continue;
        // Fixed targets are not reserved: no mark, no gravity block.
        targets_->push_back(std::make_shared<HittableSpawnerTarget>(cell, main));
    }
}

// Called every tick. The check for a running routine keeps a placement that is still waiting from
// being started a second time over the same targets.
void HittableSpawnerPieceReplacer::PlaceOnTargetsWhenPossible(std::int32_t expectedSpawnAmount) {
    if (!fiber_.IsDone() || TargetCount() < expectedSpawnAmount) return;
    fiber_.Run(PlaceOnTargets());
}

// Gives each target its own routine and runs them side by side, so a target that is still busy
// does not hold up the others. The state receives the same list object, not a copy.
Fibers::Routine HittableSpawnerPieceReplacer::PlaceOnTargets() {
    std::vector<Fibers::Routine> placements;
    placements.reserve(targets_->size());
    for (const auto& target : *targets_)
        placements.push_back(PlaceOnTarget(target));
    state_->SetTargets(targets_);
    co_yield Fibers::FiberHelper::RunParallel(std::move(placements));
}

// Handles one target from the delay to the replacement. Every way out first raises
// replacedTargets_, because Tick compares that number with the expected one to know when the spawn
// is over.
Fibers::Routine HittableSpawnerPieceReplacer::PlaceOnTarget(std::shared_ptr<HittableSpawnerTarget> target) {
    co_yield BoardTime::Wait(clock_, spawner_.DelayBeforeSpawningPiece());
    // An empty cell holds no piece that would have to become free, so there is a single attempt,
    // counted whatever its outcome.
    if (!target->HasPiece()) {
        TrySpawnPiece(*target, spawner_.PieceToSpawn());
        ++replacedTargets_;
        co_return;
    }
    for (;;) {
        IPiece* piece = target->Piece();
        // A piece gone from the board is replaced by nothing; its death may keep it busy for good.
        const bool gone = !target->HasPosition();
        // Waits only for a piece that is busy without carrying the reservation mark. The mark
        // itself must not count here: it is cleared in TrySpawnPiece, which is reached after this
        // check, so waiting for it would block the placement on its own reservation.
        if (!gone && piece->IsBusy() && !piece->Busyness().IsBusyWith<BusyAsHittableSpawnerTarget>()) {
            co_yield nullptr;
            continue;
        }
        if (TrySpawnPiece(*target, spawner_.PieceToSpawn())) {
            ++replacedTargets_;
            co_return;
        }
        co_yield nullptr;
    }
}

// True means that the target is dealt with, not that a piece was created: it is also returned when
// the target has lost its position or the kind to spawn is unresolved. False is returned when the
// creation gave no piece, and PlaceOnTarget then tries an occupied target again on the next tick.
bool HittableSpawnerPieceReplacer::TrySpawnPiece(const HittableSpawnerTarget& target,
                                                 const IPieceDefinition* replaceWith) {
    if (!target.HasPosition()) return true;
    // An unresolved kind was logged when the definitions were read; nothing is taken away.
    if (replaceWith == nullptr) return true;
    // Copied before the old piece is removed below, since a target whose piece has left the board
    // no longer has a position to ask for.
    const Coord at = target.Position();
    if (target.Cell() != nullptr && gravitySystem_ != nullptr)
        gravitySystem_->RemoveBlockCell(target.Cell()->coord());
    if (IPiece* piece = target.Piece()) {
        // The mark comes off whether the piece is removed or not. One that stays beside the new
        // piece would otherwise remain busy and out of clusters.
        if (piece->Busyness().IsBusyWith<BusyAsHittableSpawnerTarget>())
            piece->Busyness().Clear<BusyAsHittableSpawnerTarget>();
        piece->States().RemoveState<AllowGravityState>();
        // A piece on another layer stays beside the new one, still kept out of portals.
        if (piece->Definition().BoardLayer() == replaceWith->BoardLayer()) {
            // The new piece keeps the bubble over the cell.
            if (auto* replaced = piece->States().GetStateImplementing<IReplacementAwareState>())
                replaced->PieceIsBeingReplaced();
            // Only a piece on the layer of the new one has to make room. Its replacement-aware
            // state is told first, while the piece is still on the board.
            pieces_.Remove(piece);
        }
    }
    // Dropped before the creation, so the board-wide reservation ends even if no piece comes of
    // it.
    globalReservedTargets_.Remove(&target);
    const MatchColors color = color_;
    // The colour goes in through the creation callback, captured by value. A new piece without a
    // colour state is left as it is.
    IPiece* created = pieces_.CreatePieceAt(replaceWith->Id(), at, [color](IPiece* newPiece) {
        if (color == MatchColors::None) return;
        if (auto* colours = newPiece->GetState<ColorableState>()) colours->Colors = color;
    });
    if (created != nullptr) state_->FirePieceSpawned(created);
    return created != nullptr;
}

// ---- factory -----------------------------------------------------------------------------------

HittableSpawnerPieceReplacerFactory::HittableSpawnerPieceReplacerFactory(
    IGameBoard& gameBoard, const ICellBlockerSystem* cellBlockerSystem, IGravitySystem* gravitySystem,
    HittableSpawnerGlobalReservedTargets& globalReservedTargets)
    : gameBoard_(gameBoard), cellBlockerSystem_(cellBlockerSystem), random_(gameBoard.CreateRandom()),
      gravitySystem_(gravitySystem), globalReservedTargets_(globalReservedTargets) {}

// Chooses the reserver and the replacer as a pair, because each covers one way of finding targets:
// the reserver serves random positions, the replacer's CanTargetPiece the fixed ones. Both have to
// follow the same topmost rule. One random source serves all replacers made here.
std::unique_ptr<HittableSpawnerPieceReplacer>
HittableSpawnerPieceReplacerFactory::Create(const HittableSpawner& spawner, HittableSpawnerState* state,
                                            MatchColors color) {
    const ICells& cells = gameBoard_.Cells();
    if (spawner.CanOnlyTargetTopmostCells()) {
        auto topmostCells = std::make_unique<TopmostCells>(cells, spawner, cellBlockerSystem_, color,
                                                           globalReservedTargets_, gravitySystem_);
        // The picker is given the object and not the pointer. Moving the pointer into the reserver
        // afterwards leaves the object where it is.
        auto picker = std::make_unique<TopmostCellPicker>(*topmostCells, *random_);
        auto reserver = std::make_unique<HittableSpawnerTopmostTargetReserver>(
            spawner, *state, gravitySystem_, std::move(topmostCells), std::move(picker),
            globalReservedTargets_);
        return std::make_unique<HittableSpawnerTopmostPieceReplacer>(
            spawner, state, color, std::move(reserver), cellBlockerSystem_, cells, gameBoard_.Pieces(),
            gravitySystem_, globalReservedTargets_, gameBoard_.Clock());
    }
    auto reserver = std::make_unique<HittableSpawnerDefaultTargetReserver>(
        spawner, *state, gravitySystem_, std::make_unique<RandomHittableSpawnerTargetSelector>(*random_),
        cellBlockerSystem_, cells, gameBoard_.Pieces(), color, globalReservedTargets_);
    return std::make_unique<HittableSpawnerPieceReplacer>(
        spawner, state, color, std::move(reserver), cellBlockerSystem_, cells, gameBoard_.Pieces(),
        gravitySystem_, globalReservedTargets_, gameBoard_.Clock());
}

// ---- hits --------------------------------------------------------------------------------------

HittableSpawnerDamaging::HittableSpawnerDamaging(IAttackSystem* attackSystem,
                                                 std::unique_ptr<HittableSpawnerPieceReplacerFactory> factory,
                                                 const BoardEngine::HittableSpawnerGoalTracking& goalTracking,
                                                 const IBoardStability& boardStability, IPieces& pieces,
                                                 std::shared_ptr<const IBoardClock> clock)
    : pieceReplacerFactory_(std::move(factory)), goalTracking_(goalTracking), boardStability_(boardStability),
      pieces_(pieces), clock_(std::move(clock)) {
    // On a board without an attack system there is no subscription, so no hit is counted and no
    // spawn ever starts.
    if (attackSystem != nullptr)
        pieceHit_ = attackSystem->PieceHit().Subscribe([this](const HitInfo& info) { OnPieceHit(info); });
}

// The subscription calls back into this object and the waiting routine uses its members, so both
// are ended before any member is destroyed.
HittableSpawnerDamaging::~HittableSpawnerDamaging() {
    pieceHit_.Reset();
    boardStabilityFiber_.Terminate();
}

std::int32_t HittableSpawnerDamaging::GetPieceCountInActiveReplacement() const {
    std::int32_t count = 0;
    for (const auto& replacer : activePieceReplacers_)
        count += replacer->TargetCount();
    return count;
}

// Pieces without the component or its state, and disabled spawners, are passed over. The hit is
// recorded before the goal check, and a blocked spawn does not reset the count, so hits taken
// during a block are not thrown away here.
void HittableSpawnerDamaging::OnPieceHit(const HitInfo& hitInfo) {
    IPiece* piece = hitInfo.piece;
    if (piece == nullptr) return;
    const auto* spawner = piece->Definition().GetComponent<HittableSpawner>();
    if (spawner == nullptr) return;
    auto* state = piece->GetState<HittableSpawnerState>();
    if (state == nullptr || state->IsDisabled()) return;
    state->Hit(hitInfo.damage);
    if (ShouldBlockSpawn(*spawner, *state, piece)) return;
    // One hit starts at most one spawn, however large its damage: with 3 hits needed, a damage of
    // 7 starts one spawn and not two.
    if (state->Hits() < state->HitsNeededToSpawn) return;
    // The colour is read at the moment of the hit and travels with the spawn, even if that first
    // waits for a stable board.
    StartSpawningPieces(state, *spawner, ColorsOf(*piece));
    // Hits past the needed count are dropped.
    state->ResetHits();
    // The spawn just started has reserved nothing yet, so its pieces are counted as on their way:
    // without them this check would repeat the one that let the spawn through and never hold.
    const auto& settings = spawner->SpawningSettings();
    const std::int32_t starting = settings.SpawnAtAtRandomPositions()
                                      ? state->SpawnAmount
                                      : static_cast<std::int32_t>(settings.SpawnPositions().size());
    // If running replacements hold 2 targets and this spawn is to add 3, the goal is checked
    // against 5 pieces on their way. A positive answer does not stop the spawn just started; it
    // asks Tick to disable spawners later.
    if (!state->IsDisabled() && state->StopCondition == HittableSpawnerStopCondition::WhenEnoughToComplete &&
        goalTracking_.DidOrCanReachGoal(*spawner, piece, GetPieceCountInActiveReplacement() + starting)) {
        mustDisableSpawnersNextTick_ = true;
        disableTime_ += clock_->DeltaTime();
    }
}

// WhenGoalComplete looks at the goal alone, while WhenEnoughToComplete also counts the targets of
// running replacements and so can block before the goal is complete.
bool HittableSpawnerDamaging::ShouldBlockSpawn(const HittableSpawner& spawner,
                                               const HittableSpawnerState& state, IPiece* piece) const {
    switch (state.StopCondition) {
    case HittableSpawnerStopCondition::WhenGoalComplete:
        return goalTracking_.IsGoalComplete(spawner, piece);
    case HittableSpawnerStopCondition::WhenEnoughToComplete:
        return goalTracking_.DidOrCanReachGoal(spawner, piece, GetPieceCountInActiveReplacement());
    case HittableSpawnerStopCondition::Never:
        break;
    }
    return false;
}

void HittableSpawnerDamaging::StartSpawningPieces(HittableSpawnerState* state, const HittableSpawner& spawner,
                                                  MatchColors color) {
    if (!spawner.WaitForBoardToBecomeStable()) {
        SpawnPieces(state, spawner, color);
        return;
    }
    // The routine keeps plain pointers to the state and the spawner from tick to tick, so both
    // have to outlive the wait.
    boardStabilityFiber_.Run(DelayedPieceTargeting(state, &spawner, color), true);
}

// The flag on the state is raised just for the wait. If the board is already stable, the loop does
// not yield and the spawn starts in the routine's first step.
Fibers::Routine HittableSpawnerDamaging::DelayedPieceTargeting(HittableSpawnerState* state,
                                                               const HittableSpawner* spawner,
                                                               MatchColors color) {
    state->IsWaitingForBoardToBeStable = true;
    while (!boardStability_.IsBoardStable())
        co_yield nullptr;
    state->IsWaitingForBoardToBeStable = false;
    SpawnPieces(state, *spawner, color);
}

// Start has to come before the replacer is listed for ticking: one that was not started counts as
// done and would be dropped by the next Tick without spawning anything.
void HittableSpawnerDamaging::SpawnPieces(HittableSpawnerState* state, const HittableSpawner& spawner,
                                          MatchColors color) {
    auto replacer = pieceReplacerFactory_->Create(spawner, state, color);
    replacer->Start();
    activePieceReplacers_.push_back(std::move(replacer));
}

// The stability wait is stepped first, so a spawn it releases is listed in time to make its first
// search in this same tick.
void HittableSpawnerDamaging::Tick() {
    boardStabilityFiber_.Step();
    // Goes from the back, so that erasing an entry shifts only those that have already been
    // ticked.
    for (std::size_t i = activePieceReplacers_.size(); i-- > 0;) {
        auto& replacer = activePieceReplacers_[i];
        replacer->Tick();
        if (!replacer->IsDone()) continue;
        // Taken off the list before the event is raised, so a listener that asks for the count of
        // active targets no longer finds this one included.
        std::unique_ptr<HittableSpawnerPieceReplacer> done = std::move(replacer);
        activePieceReplacers_.erase(activePieceReplacers_.begin() + static_cast<std::ptrdiff_t>(i));
        onReplaceActionEnd_.Raise({done->ReplacedTargets(), done->ExpectedReplacedTargets(), &done->Spawner(),
                                   &done->SpawnerState()});
    }
    if (!mustDisableSpawnersNextTick_) return;
    disableTime_ += clock_->DeltaTime();
    // Time is added only for a pending disabling. With ticks of 0.25, a single hit contributes
    // 0.25 and the next three ticks bring the sum to 1.0, at which point the spawners are
    // disabled.
    if (disableTime_ < DisableDelay) return;
    mustDisableSpawnersNextTick_ = false;
    DisableAllHitSpawners();
}

// Covers every spawner piece on enabled cells, not just the one whose hit led here. Those with the
// stop condition Never carry on.
void HittableSpawnerDamaging::DisableAllHitSpawners() {
    for (IPiece* piece : pieces_.IteratePieces(CellsFilter::OnlyEnabledCells)) {
        if (!piece->Definition().HasComponent<HittableSpawner>()) continue;
        auto* state = piece->GetState<HittableSpawnerState>();
        if (state == nullptr || state->IsDisabled() ||
            state->StopCondition == HittableSpawnerStopCondition::Never)
            continue;
        state->DisableSpawning();
    }
}

// ---- the system --------------------------------------------------------------------------------

HittableSpawnerSystem::HittableSpawnerSystem(IGameBoard& gameBoard, const ICells& cells,
                                             const IGoalsTracker* goalsTracker, IAttackSystem* attackSystem,
                                             const ICellBlockerSystem* cellBlockerSystem,
                                             IGravitySystem* gravitySystem,
                                             const IBoardStability& boardStability)
    : goalTracking_(goalsTracker, cells),
      globalReservedTargets_(std::make_unique<HittableSpawnerGlobalReservedTargets>()),
      reservedTargetsCleaner_(std::make_unique<HittableSpawnerReservedTargetsCleaner>(
          gameBoard.GetSystem<BoardInput>(), *globalReservedTargets_, boardStability)),
      damaging_(std::make_unique<BoardEngine::HittableSpawnerDamaging>(
          attackSystem,
          std::make_unique<HittableSpawnerPieceReplacerFactory>(gameBoard, cellBlockerSystem, gravitySystem,
                                                                *globalReservedTargets_),
          goalTracking_, boardStability, gameBoard.Pieces(), gameBoard.Clock())),
      boardStability_(boardStability) {
    // After the parts' own subscriptions, so a wake comes with the work it wakes for.
    if (attackSystem != nullptr)
        wakeOnHit_ = attackSystem->PieceHit().Subscribe([this](const HitInfo&) { WakeTicks(); });
    if (auto* boardInput = gameBoard.GetSystem<BoardInput>())
        wakeOnMove_ =
            boardInput->Events().MadeMove().Subscribe([this](const DetectedInput&) { WakeTicks(); });
    // Without this signal wakeOnSettled_ stays empty, and Tick then keeps checking for stability
    // instead of sleeping through the wait.
    if (Engine::Signal<>* settled = boardStability.Settled())
        wakeOnSettled_ = settled->Subscribe([this] { WakeTicks(); });
}

HittableSpawnerSystem::~HittableSpawnerSystem() = default;

void HittableSpawnerSystem::Tick() {
    damaging_->Tick();
    reservedTargetsCleaner_->Tick();
    // After every move the clearing waits for a stable board, which takes the whole cascade.
    const bool waitsForSettled =
        wakeOnSettled_ && !reservedTargetsCleaner_->IsIdle() && !boardStability_.IsBoardStable();
    // Decided after both parts have ticked. A cleaner with work left keeps the system awake if the
    // board is already stable, so the clearing can go on next tick, or if no settled signal would
    // wake it.
    if (damaging_->IsIdle() && (reservedTargetsCleaner_->IsIdle() || waitsForSettled))
        SleepTicks(); // until a hit, a move or a settled board
}

} // namespace BoardEngine
