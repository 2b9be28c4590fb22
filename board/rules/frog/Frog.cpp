/*
 * Makes frogs trade places with the piece above them once a move's logic has settled. A made move
 * only sets a flag; a later tick sorts the frogs and tries to start a hop for each. A hop swaps
 * the two cells at once, then a jump group advances the progress held in both pieces' busy states
 * until it completes. A frog that can't hop yet keeps a count of owed jumps and is retried on
 * later ticks, while one with no prospect of hopping drops them. Busy-state handlers mark a frog
 * for retry when it becomes free between ticks.
 */
#include "board/rules/frog/Frog.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoardBase.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/PieceTrackingList.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>

namespace BoardEngine {

// Copies the same four fields that CompareValues checks; a new field has to be added to both, or
// copies and comparisons will disagree.
std::shared_ptr<IRuntimeState> FrogState::CreateCopy() const {
    auto copy = std::make_shared<FrogState>();
    copy->WasAffectedByGravity = WasAffectedByGravity;
    copy->IsWaitingForDelayedGravity = IsWaitingForDelayedGravity;
    copy->IsDelayedBlockedFromLeaving = IsDelayedBlockedFromLeaving;
    copy->QueuedJumps = QueuedJumps;
    return copy;
}

bool FrogState::CompareValues(const IRuntimeState* other) const {
    // The cast gives null both for a null argument and for another state type, so either compares
    // as unequal.
    const auto* o = dynamic_cast<const FrogState*>(other);
    return o != nullptr && o->WasAffectedByGravity == WasAffectedByGravity &&
           o->IsWaitingForDelayedGravity == IsWaitingForDelayedGravity &&
           o->IsDelayedBlockedFromLeaving == IsDelayedBlockedFromLeaving && o->QueuedJumps == QueuedJumps;
}

// Keeps coordinates rather than cell pointers; both cells must be non-null here.
FrogSwapBusyState::FrogSwapBusyState(const ICell* from, const ICell* to)
    : From(from->coord()), To(to->coord()) {}

FrogJumpGroup::FrogJumpGroup(IPiece* frogPiece, IPiece* targetPiece,
                             std::shared_ptr<FrogSwapBusyState> busyStateFrog,
                             std::shared_ptr<FrogSwapBusyState> busyStateTarget)
    : frogPiece_(frogPiece), targetPiece_(targetPiece), busyStateFrog_(std::move(busyStateFrog)),
      busyStateTarget_(std::move(busyStateTarget)) {}

void FrogJumpGroup::Step(float deltaTime) {
    // While the delay runs, the busy states are not written, so both pieces still report position
    // 0 although their cells are already swapped.
    if (delay_ >= 0.0f) {
        delay_ -= deltaTime;
        // The part of the step beyond the delay already moves the pieces.
        if (delay_ <= 0.0f) progression_ += -delay_;
        return;
    }
    // A step of 0.05 adds 0.3, so progress from 0 goes 0.3, 0.6, 0.9 and is then capped at 1,
    // which is the value IsCompleted waits for.
    progression_ = std::min(1.0f, progression_ + deltaTime * JUMP_SPEED);
    busyStateFrog_->Position = progression_;
    busyStateTarget_->Position = progression_;
}

FrogSystem::FrogSystem(IBoardInput& boardInput, IPieceTrackingListFactory& pieceTrackingListFactory,
                       IGravitySystem& gravitySystem, ICells& cells, IClusterSystem& clusterSystem,
                       GameBoardBase& gameBoard)
    : pieceTrackingListFactory_(pieceTrackingListFactory), gameBoard_(gameBoard),
      gravitySystem_(gravitySystem), cells_(cells), clusterSystem_(clusterSystem) {
    madeMove_ = boardInput.Events().MadeMove().Subscribe([this](const DetectedInput& i) { OnMadeMove(i); });
    startedFalling_ =
        gravitySystem.PieceStartedFalling().Subscribe([this](IPiece* piece) { PieceStartedFalling(piece); });
    // A piece may leave the board in the middle of its hop; its group then finishes without it.
    pieceRemoved_ = SubscribePieceRemoved(gameBoard.Pieces(), [this](IPiece* piece) {
        for (auto& group : jumpGroups_)
            group->Forget(piece);
    });
}

FrogSystem::~FrogSystem() = default;

// A frog in transit without a cell, or standing in a disabled cell, does not count.
bool FrogSystem::IsFrogPiece(const IPiece* piece) {
    return piece->Definition().HasComponent<Frog>() && piece->Cell() != nullptr &&
           !piece->Cell()->IsDisabled();
}

bool FrogSystem::IsFrogBlockedFromLeavingPiece(const IPiece* piece) {
    return piece->Definition().HasComponent<FrogBlockFromLeaving>();
}

void FrogSystem::Start() {
    pieceTrackingList_ = pieceTrackingListFactory_.CreateEnabledPieceTrackingList(
        PieceTypePredicate{[](const IPieceDefinition& type) { return type.HasComponent<Frog>(); },
                           [](IPiece* piece) { return IsFrogPiece(piece); }});
    frogBlockedFromLeavingList_ = pieceTrackingListFactory_.CreateEnabledPieceTrackingList(PieceTypePredicate{
        [](const IPieceDefinition& type) { return type.HasComponent<FrogBlockFromLeaving>(); }, {}});
    blockerRemoved_ = frogBlockedFromLeavingList_->Removed().Subscribe(
        [this](IPiece* piece) { OnFrogBlockedFromLeavingRemoved(piece); });
    // Only this system hears its own list, so the two handlers stay and a flag mutes them while a
    // tick runs, instead of a subscription made and dropped on every tick.
    listAdded_ = pieceTrackingList_->Added().Subscribe([this](IPiece* frog) {
        // Tick puts the system to sleep on a board without frogs, so a new frog has to wake it.
        WakeTicks();
        if (listening_) StartListening(frog);
    });
    listRemoved_ = pieceTrackingList_->Removed().Subscribe([this](IPiece* frog) {
        // While muted the map has already been emptied, so there is nothing to erase.
        if (listening_) busyStateHandlers_.erase(frog);
    });
    StartListeningToBusyStateChanges();
}

void FrogSystem::StartListening(IPiece* frog) {
    // Assigning through the map replaces an earlier subscription of the same frog, so it is never
    // heard twice.
    busyStateHandlers_[frog] =
        frog->Busyness().BusyStateChanged().Subscribe([this, frog] { OnBusyStateChanged(frog); });
}

void FrogSystem::StartListeningToBusyStateChanges() {
    if (!pieceTrackingList_) return;
    for (IPiece* frog : pieceTrackingList_->GetAllPieces())
        StartListening(frog);
    listening_ = true;
}

void FrogSystem::StopListeningToBusyStateChanges() {
    busyStateHandlers_.clear();
    listening_ = false;
}

// A frog that becomes free while it still owes a jump is marked here, so that the next tick's
// retry loop picks it up.
void FrogSystem::OnBusyStateChanged(IPiece* frog) {
    const auto* state = frog->GetState<FrogState>();
    if (state != nullptr && !frog->IsBusy() && state->QueuedJumps > 0)
        frog->Busyness().Set(Fibers::MakePooledShared<FrogWaitingForJumpBusyState>());
}

// The flag goes to the piece in the blocker's cell, and only if that piece has a frog state. It
// makes the next after-move check pass over a frog that has just been released.
void FrogSystem::OnFrogBlockedFromLeavingRemoved(IPiece* piece) {
    const ICell* cell = piece->Cell();
    if (cell == nullptr) return;
    if (IPiece* main = cell->GetPiece())
        if (auto* state = main->GetState<FrogState>()) state->IsDelayedBlockedFromLeaving = true;
}

// No hop starts here: the move's logic may still be running, so the check is left to a tick that
// finds it finished.
void FrogSystem::OnMadeMove(const DetectedInput&) {
    isDirty_ = true;
    WakeTicks();
}

void FrogSystem::PieceStartedFalling(IPiece* piece) {
    auto* state = piece->GetState<FrogState>();
    if (state == nullptr) return;
    // A foreseen fall only ends the waiting. A fall that begins without that flag, including a
    // second one before the check, makes the check skip the frog.
    if (!state->IsWaitingForDelayedGravity) state->WasAffectedByGravity = true;
    state->IsWaitingForDelayedGravity = false;
}

void FrogSystem::Tick() {
    // Without a frog or a hop there is nothing to stop hearing, step or start: only the move's
    // check is settled, as the full tick would settle it once the move's logic is done.
    if (jumpGroups_.empty() && busyStateHandlers_.empty() &&
        (!pieceTrackingList_ || pieceTrackingList_->Count() == 0)) {
        if (isDirty_ && !gameBoard_.IsLogicRunning()) isDirty_ = false;
        // Most boards hold no frog: nothing to do until a move or a frog comes.
        if (!isDirty_) SleepTicks(); // until a move is made or a frog joins the list
        return;
    }
    TickWithFrogs();
}

// The order matters: finished hops free their frogs first, the retry loop can then start an owed
// jump in the same tick, and the after-move check comes last, so that it sees the busy states both
// have left.
[[gnu::noinline]] void FrogSystem::TickWithFrogs() {
    // The busy states this tick sets itself must not come back as changes.
    StopListeningToBusyStateChanges();
    const float deltaTime = gameBoard_.Clock()->DeltaTime();
    // Runs backwards because erasing an entry shifts only those behind it, which have already been
    // stepped.
    for (auto i = static_cast<std::ptrdiff_t>(jumpGroups_.size()) - 1; i >= 0; --i) {
        FrogJumpGroup& group = *jumpGroups_[static_cast<std::size_t>(i)];
        group.Step(deltaTime);
        if (!group.IsCompleted()) continue;
        // Taken out of the list before finishing, so the group stays alive for the end signal
        // while JumpGroups no longer contains it.
        const std::unique_ptr<FrogJumpGroup> done = std::move(jumpGroups_[static_cast<std::size_t>(i)]);
        jumpGroups_.erase(jumpGroups_.begin() + i);
        FinishJump(*done);
    }
    if (pieceTrackingList_) {
        const std::vector<IPiece*> frogs = pieceTrackingList_->GetAllPieces();
        // No callback is passed: a retry that has to wait again must not add another owed jump.
        for (IPiece* frog : frogs)
            if (frog->Busyness().IsBusyWith<FrogWaitingForJumpBusyState>()) StartJump(frog, nullptr);
    }
    if (isDirty_ && !gameBoard_.IsLogicRunning()) {
        CheckAllPiecesIfShouldStartToJump();
        isDirty_ = false;
    }
    StartListeningToBusyStateChanges();
}

void FrogSystem::CheckAllPiecesIfShouldStartToJump() {
    if (!pieceTrackingList_) return;
    std::vector<IPiece*> frogs = pieceTrackingList_->GetAllPieces();
    // A frog on its way through a portal stands in no cell until its clone comes out of the exit:
    // it has no row to be sorted by and nowhere to hop from.
    std::erase_if(frogs, [](const IPiece* frog) { return frog->Cell() == nullptr; });
    // Upper frogs first: a frog right below another then meets the piece swapped down, busy, and
    // waits for it.
    std::stable_sort(frogs.begin(), frogs.end(), [](const IPiece* a, const IPiece* b) {
        // Larger y is higher on the board; frogs in the same row keep their list order.
        return a->Cell()->coord().y > b->Cell()->coord().y;
    });
    for (IPiece* frog : frogs) {
        auto* state = frog->GetState<FrogState>();
        if (state == nullptr) continue;
        if (!state->WasAffectedByGravity && !state->IsDelayedBlockedFromLeaving)
            StartJump(frog, &FrogSystem::MakePieceWaitForAnotherJump);
        // Cleared whether or not a jump was tried, so each event costs the frog at most one check.
        state->WasAffectedByGravity = false;
        state->IsDelayedBlockedFromLeaving = false;
    }
}

// Drops all owed jumps, not just the current one, and removes the waiting mark so the retry loop
// leaves the frog alone.
void FrogSystem::GiveUp(IPiece* frogPiece, FrogState& state) {
    state.QueuedJumps = 0;
    if (frogPiece->Busyness().IsBusyWith<FrogWaitingForJumpBusyState>())
        frogPiece->Busyness().Clear<FrogWaitingForJumpBusyState>();
}

// Each early exit after the null test either waits or gives up. Waiting keeps the owed jumps and,
// when called from the after-move check, adds one; giving up sets them to zero. Obstacles that may
// pass lead to waiting, the others to giving up.
void FrogSystem::StartJump(IPiece* frogPiece, WaitCallback pieceShouldWaitToJump) {
    auto* state = frogPiece->GetState<FrogState>();
    ICell* frogCell = frogPiece->Cell();
    if (state == nullptr || frogCell == nullptr) return;
    const auto wait = [&] {
        if (pieceShouldWaitToJump != nullptr) (this->*pieceShouldWaitToJump)(frogPiece);
    };
    if (state->IsWaitingForDelayedGravity) return wait();
    if (frogCell->HasComponentInAnyLayer<FrogBlockFromLeaving>()) return GiveUp(frogPiece, *state);
    // The second test catches a piece that reports busy without having a current state object.
    if (frogPiece->Busyness().IsBusyWithOtherThan<FrogWaitingForJumpBusyState>() ||
        (frogPiece->IsBusy() && frogPiece->Busyness().Get() == nullptr))
        return wait();
    // The fall takes precedence over the hop. The flag holds back further jumps until
    // PieceStartedFalling clears it.
    if (WillPieceFallDown(frogPiece)) {
        state->IsWaitingForDelayedGravity = true;
        return GiveUp(frogPiece, *state);
    }
    ICell* target = cells_.GetNeighbor(frogCell, Coord::Up);
    if (target == nullptr || target->HasComponentInAnyLayer<FrogBlockFromEntering>())
        return GiveUp(frogPiece, *state);
    IPiece* other = target->GetPiece();
    // Tested before CanSwapWithPiece, which refuses frogs: a frog above that is hopping or about
    // to hop may move away, so it is worth waiting for. An idle frog above ends the attempt below.
    if (other != nullptr && (other->Busyness().IsBusyWith<FrogSwapBusyState>() ||
                             other->Busyness().IsBusyWith<FrogWaitingForJumpBusyState>()))
        return wait();
    if (other == nullptr) {
        if (WillCellBeOccupiedByFallingPiece(target)) return wait();
        return GiveUp(frogPiece, *state);
    }
    if (!CanSwapWithPiece(other)) return GiveUp(frogPiece, *state);
    // Comes after the swap test, so a busy piece that could never be swapped is not waited for.
    if (other->IsBusy()) return wait();

    if (frogPiece->Busyness().IsBusyWith<FrogWaitingForJumpBusyState>())
        frogPiece->Busyness().Clear<FrogWaitingForJumpBusyState>();
    // A first attempt straight from the check owes nothing yet, so the count must not drop below
    // zero.
    if (state->QueuedJumps > 0) --state->QueuedJumps;
    // Both pieces are made busy before their cells change. For a frog at (2,3) under a piece at
    // (2,4), the frog's state runs from (2,3) to (2,4) and the other's from (2,4) to (2,3).
    auto frogBusy =
        frogPiece->Busyness().SetShared(Fibers::MakePooledShared<FrogSwapBusyState>(frogCell, target));
    auto otherBusy =
        other->Busyness().SetShared(Fibers::MakePooledShared<FrogSwapBusyState>(target, frogCell));
    // The upper piece leaves its cell first, so the frog moves into an emptied cell and vacates
    // its own before the other piece takes it.
    other->SetCell(nullptr);
    frogPiece->SetCell(target);
    other->SetCell(frogCell);
    jumpGroups_.push_back(
        std::make_unique<FrogJumpGroup>(frogPiece, other, std::move(frogBusy), std::move(otherBusy)));
    frogSwapStarted_.Raise(*jumpGroups_.back());
}

// A check that arrives in mid-hop raises the count from 0 to 1 but leaves the swap state in place;
// FinishJump sets the waiting mark afterwards.
void FrogSystem::MakePieceWaitForAnotherJump(IPiece* frogPiece) {
    auto* state = frogPiece->GetState<FrogState>();
    if (state == nullptr) return;
    ++state->QueuedJumps;
    if (!frogPiece->IsBusy() && !state->IsWaitingForDelayedGravity)
        frogPiece->Busyness().Set(Fibers::MakePooledShared<FrogWaitingForJumpBusyState>());
}

// Either piece may be null here if it left the board during the hop, and the swap state is cleared
// only where it is still the current one.
void FrogSystem::FinishJump(const FrogJumpGroup& group) {
    IPiece* frog = group.FrogPiece();
    IPiece* other = group.TargetPiece();
    if (other != nullptr && other->Busyness().IsBusyWith<FrogSwapBusyState>())
        other->Busyness().Clear<FrogSwapBusyState>();
    if (frog != nullptr && frog->Busyness().IsBusyWith<FrogSwapBusyState>())
        frog->Busyness().Clear<FrogSwapBusyState>();
    // The busy-state handlers are muted during the tick, so OnBusyStateChanged cannot mark a frog
    // that owes more jumps; it has to be done here.
    if (const auto* state = frog != nullptr ? frog->GetState<FrogState>() : nullptr;
        state != nullptr && state->QueuedJumps > 0)
        frog->Busyness().Set(Fibers::MakePooledShared<FrogWaitingForJumpBusyState>());
    frogSwapEnded_.Raise(group);
    clusterSystem_.MarkDirty();
}

// ---- gravity forecasts ---------------------------------------------------------------------

bool FrogSystem::IsPieceAffectedByGravity(const IPiece* piece) const {
    return piece->Definition().HasComponent<Gravity>() &&
           !piece->States().HasState<PieceGravityBlockingState>();
}

bool FrogSystem::IsPieceInCellAffectedByGravity(const ICell* cell) const {
    const IPiece* piece = cell->GetPiece();
    return piece != nullptr && IsPieceAffectedByGravity(piece);
}

// Looks for a gap from the piece's own cell down to row 0. With the frog at y 3, a piece under
// gravity at y 2 and an empty cell at y 1, the answer is true; with a fixed piece at y 2 it is
// false, unless that cell lets falls through. The piece must stand in a cell.
bool FrogSystem::WillPieceFallDown(const IPiece* piece) const {
    const Coord at = piece->Cell()->coord();
    for (std::int32_t y = at.y; y >= 0; --y) {
        const ICell* cell = cells_.Get(at.x, y);
        if (cell == nullptr) continue;
        if (!cell->HasPieceInMainLayer() && !cell->HasComponentInAnyLayer<FrogBlockFromEntering>())
            return true;
        // A piece that can fall itself does not settle the question: it would move down too if
        // there is a gap further below.
        if (IsPieceInCellAffectedByGravity(cell)) continue;
        if (!cell->HasComponentInAnyLayer<GravityFallThrough>()) return false;
    }
    return false;
}

// Searches upwards from the given cell for something that will drop into it. If y 4 and y 5 are
// empty and y 6 holds a one-cell piece under gravity, the cell at y 4 will be filled; a cell that
// blocks entering stops the search first.
bool FrogSystem::WillCellBeOccupiedByFallingPiece(const ICell* from) const {
    const Coord at = from->coord();
    for (std::int32_t y = at.y; y < cells_.Rows(); ++y) {
        const ICell* cell = cells_.Get(at.x, y);
        if (cell == nullptr) continue;
        if (gravitySystem_.IsCellOccupiedByFall(cell)) return true;
        if (cell->HasComponentInAnyLayer<FrogBlockFromEntering>()) return false;
        const IPiece* main = cell->GetPiece();
        // Empty cells and those that let falls through are passed over, so the first other main
        // piece decides.
        if (main == nullptr || cell->HasComponentInAnyLayer<GravityFallThrough>()) continue;
        if (CoversSeveralCells(main)) return false;
        return IsPieceAffectedByGravity(main);
    }
    return false;
}

bool FrogSystem::CoversSeveralCells(const IPiece* piece) {
    // A piece without an occupancy object counts as covering a single cell.
    return piece->CellOccupancy() != nullptr && piece->CellOccupancy()->CoordCount() > 1;
}

bool FrogSystem::CanSwapWithPiece(const IPiece* piece) const {
    return !piece->Definition().HasComponent<Frog>() && IsPieceAffectedByGravity(piece) &&
           !CoversSeveralCells(piece);
}

} // namespace BoardEngine
