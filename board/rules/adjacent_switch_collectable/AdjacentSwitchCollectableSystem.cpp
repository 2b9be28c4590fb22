/*
 * Lets birds hop between touching pieces after a spent move and takes groups of pieces without a
 * live bird off the board. The tracking list mirrors the pieces as states, and the clusters and
 * the switcher both work from that one list, so it must be built before them. Removed pieces,
 * changed cells and spent moves only set a flag and wake the system; its tick does the work later,
 * clusters before hops, once nothing blocks it. A collected bird is the exception: the clusters
 * react to it inside the signal.
 */
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectableSystem.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/cage/CageSystem.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>

namespace BoardEngine {

namespace {

template <class T> bool Contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool HoldsBlocker(const ICell* cell) {
    if (cell == nullptr) return false;
    for (const IPiece* piece : cell->IteratePieces())
        if (piece->Definition().HasComponent<AdjacentSwitchCollectableBlocker>()) return true;
    return false;
}

} // namespace

// ---- tracking list ------------------------------------------------------------------------------

AdjacentSwitchCollectablePieceTrackingList::AdjacentSwitchCollectablePieceTrackingList(
    IPieceTrackingListFactory& pieceTrackingListFactory) {
    pieceTrackingList_ = pieceTrackingListFactory.CreateAllPieceTrackingList(PieceTypePredicate{
        [](const IPieceDefinition& type) { return type.HasComponent<AdjacentSwitchCollectable>(); }, {}});
    subscriptions_.reserve(2);
    subscriptions_.push_back(
        pieceTrackingList_->Added().Subscribe([this](IPiece* piece) { OnAdded(piece); }));
    subscriptions_.push_back(
        pieceTrackingList_->Removed().Subscribe([this](IPiece* piece) { OnRemoved(piece); }));
    // Pieces tracked before the subscription are fed in by hand. The walk uses a copy of the list,
    // and OnAdded skips a state it already holds.
    for (IPiece* piece : std::vector<IPiece*>(pieceTrackingList_->GetAllPieces()))
        OnAdded(piece);
}

void AdjacentSwitchCollectablePieceTrackingList::OnAdded(IPiece* piece) {
    auto* state = piece->GetState<State>();
    if (state == nullptr || Contains(states_, state)) return;
    subscriptions_.push_back(state->Collected().Subscribe([this](State* s) { pieceCollected_.Raise(s); }));
    states_.push_back(state);
}

void AdjacentSwitchCollectablePieceTrackingList::OnRemoved(IPiece* piece) {
    auto* state = piece->GetState<State>();
    if (state == nullptr) return;
    // Erased before the signal, so a listener that reads GetStates no longer finds the piece.
    std::erase(states_, state);
    pieceRemoved_.Raise();
}

std::vector<Coord> AdjacentSwitchCollectablePieceTrackingList::GetOccupiedPositions() const {
    std::vector<Coord> occupied;
    for (const State* state : states_)
        if (state->HasCollectable && state->Piece != nullptr && state->Piece->Cell() != nullptr)
            occupied.push_back(state->Piece->Cell()->coord());
    return occupied;
}

// ---- moves -------------------------------------------------------------------------------------

AdjacentSwitchCollectableMovesTracker::AdjacentSwitchCollectableMovesTracker(IMovesTracker& movesTracker)
    : movesTracker_(movesTracker) {
    onMovesChanged_ =
        movesTracker.MovesAmountChanged().Subscribe([this](std::int32_t) { OnMovesAmountChanged(); });
}

void AdjacentSwitchCollectableMovesTracker::Start() {
    lastCurrentMoves_ = movesTracker_.CurrentMoves();
    initializedMoves_ = false;
}

// Only a count below the stored one is a move. With 9 stored, five extra moves make 14 and nothing
// is raised until the count reaches 8, which is then stored. With 0 stored, the next count is
// taken as a new start: 5 is stored silently and the drop to 4 raises the notice.
void AdjacentSwitchCollectableMovesTracker::OnMovesAmountChanged() {
    const std::int32_t current = movesTracker_.CurrentMoves();
    if (current == 0) initializedMoves_ = false;
    if (current == lastCurrentMoves_) return;
    if (lastCurrentMoves_ != 0 || initializedMoves_) {
        // Added moves are no move: the stored count stays until the moves left fall below it.
        if (current < lastCurrentMoves_) {
            lastCurrentMoves_ = current;
            onMoveChanged_.Raise();
        }
        return;
    }
    // Out of moves and given more.
    initializedMoves_ = true;
    lastCurrentMoves_ = current;
}

// ---- clusters ----------------------------------------------------------------------------------

std::int32_t AdjacentSwitchCollectableCluster::GetBirdCount() const {
    return static_cast<std::int32_t>(
        std::count_if(cluster_.begin(), cluster_.end(), [](const State* s) { return s->HasCollectable; }));
}

AdjacentSwitchCollectableClusters::AdjacentSwitchCollectableClusters(
    AdjacentSwitchCollectablePieceTrackingList& pieceTrackingList, ICells& cells)
    : pieceTrackingList_(pieceTrackingList) {
    subscriptions_.reserve(3);
    subscriptions_.push_back(pieceTrackingList.PieceRemoved().Subscribe([this] { shouldRebuild_ = true; }));
    subscriptions_.push_back(cells.EnabledCellsChanged().Subscribe([this] { shouldRebuild_ = true; }));
    subscriptions_.push_back(
        pieceTrackingList.PieceCollected().Subscribe([this](State* s) { OnCollected(s); }));
}

void AdjacentSwitchCollectableClusters::Tick() {
    if (!shouldRebuild_) return;
    // Cleared before the rebuild, because the rebuild may remove pieces and so ask for another
    // one; clearing it afterwards would lose that request.
    shouldRebuild_ = false;
    Rebuild();
}

std::shared_ptr<AdjacentSwitchCollectableCluster>
AdjacentSwitchCollectableClusters::FindOrCreate(State* state) {
    for (const auto& cluster : clusters_)
        if (Contains(cluster->cluster_, state)) return cluster;
    auto cluster = Fibers::MakePooledShared<Cluster>();
    cluster->cluster_.push_back(state);
    clusters_.push_back(cluster);
    return cluster;
}

// Starts from nothing and merges clusters whenever two states touch. For A, B and C in a row, A
// takes in B, then B, now in the same cluster, takes in C, giving one cluster of three. A piece
// with no neighbour, or off the grid, stays a cluster of one.
void AdjacentSwitchCollectableClusters::Rebuild() {
    clusters_.clear();
    const std::vector<State*>& states = pieceTrackingList_.GetStates();
    for (State* a : states) {
        const auto own = FindOrCreate(a);
        for (State* b : states) {
            if (b == a || !a->IsNeighbour(*b)) continue;
            const auto other = FindOrCreate(b);
            if (other == own) continue;
            own->cluster_.insert(own->cluster_.end(), other->cluster_.begin(), other->cluster_.end());
            std::erase(clusters_, other);
        }
    }
    // Comes after the loops because removing pieces can change the list that they walk.
    DestroyEmptyClusters(nullptr);
}

// A bird on a piece with no hit points left does not keep a cluster alive, nor does one on the
// ignored piece. A cluster with no members is empty as well.
bool AdjacentSwitchCollectableClusters::IsEmpty(const Cluster& cluster, const State* ignored) const {
    return std::none_of(cluster.cluster_.begin(), cluster.cluster_.end(), [ignored](const State* s) {
        return s != ignored && s->HasCollectable && s->HitPoints() > 0;
    });
}

void AdjacentSwitchCollectableClusters::DestroyEmptyClusters(const State* ignored) {
    // Removing pieces reaches back into the tracking list: walk copies.
    for (const auto& cluster : std::vector<std::shared_ptr<Cluster>>(clusters_)) {
        if (!IsEmpty(*cluster, ignored)) continue;
        std::erase(clusters_, cluster);
        for (State* member : std::vector<State*>(cluster->cluster_)) {
            if (member == ignored) continue;
            // Sent even to members that are dying or off the grid; the check below only limits
            // which pieces are removed.
            member->InvokeClusterDestroyed();
            IPiece* piece = member->Piece;
            if (piece == nullptr || piece->IsDying() || piece->Cell() == nullptr) continue;
            if (const auto* component = piece->Definition().GetComponent<AdjacentSwitchCollectable>())
                component->RemovePiece(piece);
        }
    }
}

// The collected piece may still be listed as holding its bird, so it is ignored when emptiness is
// judged. In a cluster of three with that one bird, the other two are removed here. The rebuild
// then regroups what is left without waiting for a tick.
void AdjacentSwitchCollectableClusters::OnCollected(State* state) {
    DestroyEmptyClusters(state);
    Rebuild();
}

// ---- switching ---------------------------------------------------------------------------------

AdjacentSwitchCollectableSwitcher::AdjacentSwitchCollectableSwitcher(
    IPieces& pieces, ICells& cells, std::unique_ptr<KorvaneModules::Random::IRandom> random,
    AdjacentSwitchCollectablePieceTrackingList& pieceTrackingList,
    AdjacentSwitchCollectableMovesTracker& movesTracker)
    : random_(std::move(random)), pieceTrackingList_(pieceTrackingList), pieces_(pieces), cells_(cells) {
    // A flag, not a count: several moves spent before the next working tick give one round of
    // hops.
    onMoveChanged_ = movesTracker.OnMoveChanged().Subscribe([this] { shouldSwitch_ = true; });
}

void AdjacentSwitchCollectableSwitcher::Tick() {
    if (!shouldSwitch_) return;
    shouldSwitch_ = false;
    Switch();
}

void AdjacentSwitchCollectableSwitcher::Switch() {
    processedCollectables_.clear();
    // Taken once: a bird never lands where another has just left.
    const std::vector<Coord> occupied = pieceTrackingList_.GetOccupiedPositions();
    for (State* state : std::vector<State*>(pieceTrackingList_.GetStates())) {
        // The walk may reach a piece that received its bird earlier in this pass. If A's bird hops
        // to B and B comes later in the list, B is skipped, so one bird makes at most one hop per
        // pass.
        if (!state->HasCollectable || Contains(processedCollectables_, state)) continue;
        IPiece* piece = state->Piece;
        if (piece == nullptr || piece->Cell() == nullptr) continue;
        // A busy piece keeps its bird, except when it is busy with the cage's state.
        if (piece->IsBusy() && !piece->Busyness().IsBusyWith<CageSystem::BusyState>()) continue;
        if (HoldsBlocker(piece->Cell())) continue;
        TryHop(state, occupied);
    }
}

// Draws the four directions in random order without repeats and takes the first usable one, so the
// loop ends after four tries at most. Returns false, with the bird where it was, if none is
// usable.
bool AdjacentSwitchCollectableSwitcher::TryHop(State* state, const std::vector<Coord>& occupied) {
    const Coord from = state->Piece->Cell()->coord();
    std::vector<Coord> directions(AdjacentCoords.begin(), AdjacentCoords.end());
    while (!directions.empty()) {
        const auto index =
            static_cast<std::size_t>(random_->Range(0, static_cast<std::int32_t>(directions.size())));
        const Coord target = from + directions[index];
        directions.erase(directions.begin() + static_cast<std::ptrdiff_t>(index));
        // Cells that held a bird at the start stay closed for the whole pass. If a bird has left
        // (2, 3) for (2, 4), another at (1, 3) still cannot enter (2, 3).
        if (Contains(occupied, target)) continue;
        IPiece* piece = pieces_.GetMainPieceAt(target, CellsFilter::OnlyEnabledCells);
        if (piece == nullptr || !piece->Definition().HasComponent<AdjacentSwitchCollectable>() ||
            piece->IsDying())
            continue;
        if (HoldsBlocker(cells_.Get(target, CellsFilter::OnlyEnabledCells))) continue;
        auto* next = piece->GetState<State>();
        // Catches a bird that landed here during this pass, which the positions taken at the start
        // do not show.
        if (next == nullptr || next->HasCollectable) continue;
        // Taken off before it is put on, so the two states never both report the bird.
        state->SetCollectable(false);
        next->SetCollectable(true);
        processedCollectables_.push_back(next);
        return true;
    }
    return false;
}

// ---- system ------------------------------------------------------------------------------------

AdjacentSwitchCollectableSystem::AdjacentSwitchCollectableSystem(
    IMovesTracker& movesTracker, MovesBasedBlockingSystem* movesBasedBlockingSystem,
    IInputBlockingSystem* inputBlockingSystem, PowerComboSystem* powerComboSystem, IPieces& pieces,
    ICells& cells, std::unique_ptr<KorvaneModules::Random::IRandom> random,
    IPieceTrackingListFactory& pieceTrackingListFactory, IGoalLogicFactoryRegistry& goalLogicFactoryRegistry)
    : movesBasedBlockingSystem_(movesBasedBlockingSystem), inputBlockingSystem_(inputBlockingSystem),
      powerComboSystem_(powerComboSystem), pieceTrackingList_(pieceTrackingListFactory),
      adjacentSwitchCollectableMovesTracker_(movesTracker),
      adjacentSwitchCollectableClusters_(pieceTrackingList_, cells),
      adjacentSwitchCollectableSwitcher_(pieces, cells, std::move(random), pieceTrackingList_,
                                         adjacentSwitchCollectableMovesTracker_) {
    // Each of these events also sets a request flag in the clusters or the switcher. A new kind of
    // request needs a wake here too, or it waits until another event wakes the tick.
    wakes_ = {pieceTrackingList_.PieceRemoved().Subscribe([this] { WakeTicks(); }),
              cells.EnabledCellsChanged().Subscribe([this] { WakeTicks(); }),
              adjacentSwitchCollectableMovesTracker_.OnMoveChanged().Subscribe([this] { WakeTicks(); })};
    goalLogicFactoryRegistry.Register(Fibers::MakePooledShared<AdjacentSwitchCollectableGoalLogicFactory>(
        pieces, pieceTrackingListFactory));
}

// The baseline of moves is taken before the first tick. If something blocks that tick, the rebuild
// request stays set and a later tick serves it.
void AdjacentSwitchCollectableSystem::Start() {
    adjacentSwitchCollectableMovesTracker_.Start();
    adjacentSwitchCollectableClusters_.RequestRebuild();
    Tick();
}

bool AdjacentSwitchCollectableSystem::CanTick() const {
    return !(movesBasedBlockingSystem_ != nullptr && movesBasedBlockingSystem_->IsBlockingMoves()) &&
           !(inputBlockingSystem_ != nullptr && inputBlockingSystem_->IsBlockingInput()) &&
           !(powerComboSystem_ != nullptr && powerComboSystem_->HasAnyLogicRunning());
}

void AdjacentSwitchCollectableSystem::Tick() {
    // Nothing waits on most ticks: the blocking questions, asked of three systems, come after.
    if (!adjacentSwitchCollectableClusters_.RebuildRequested() &&
        !adjacentSwitchCollectableSwitcher_.SwitchRequested()) {
        SleepTicks(); // until a request comes
        return;
    }
    // Returns without sleeping, so later ticks keep asking until the block ends; both requests
    // stay set meanwhile.
    if (!CanTick()) return;
    adjacentSwitchCollectableClusters_.Tick();
    adjacentSwitchCollectableSwitcher_.Tick();
}

} // namespace BoardEngine
