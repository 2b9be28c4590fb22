/*
 * Keeps a limited group of collectables hittable and rotates them as the player's moves go by.
 * After the first pick in Start, signals about pieces, moves, combos and boosters only update
 * lists and flags, and Tick does the switching. Pieces enter through OnPieceAdded; the chosen
 * group then passes from the picker through activeStates_ and activeTurnsLeft_ to
 * UpdateActivesState, which tells the pieces. The lists hold raw state pointers, so a collectable
 * has to be taken out of them when its piece is removed.
 */
#include "board/rules/switch_collectables/SwitchCollectables.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/spawning/SeededShuffleUtility.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/combos/MagicToAny.h"
#include "board/rules/combos/PowerComboSystem.h"
#include "board/rules/power/MovesBasedBlockingSystem.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Refill delays after a collectable leaves, in board ticks.
constexpr std::int32_t kRefillTicks = 24;
// Used when a magic-to-any combo has started and combo logic is still running as the collectable
// leaves.
constexpr std::int32_t kRefillTicksAfterMagicToAny = 10;

template <class T> bool Contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// The picker and the initial shuffle share one random source, so adding or reordering a draw
// changes later picks for the same seed. The limit of 1 passed here stands only until a
// collectable registers.
SwitchCollectablePrioritySystem::SwitchCollectablePrioritySystem(
    IGameBoard& gameBoard, IMovesTracker* movesTracker, MovesBasedBlockingSystem* movesBasedBlockingSystem,
    IInputBlockingSystem* inputBlockingSystem, PowerComboSystem* powerComboSystem,
    BoosterSystem* boosterSystem)
    : gameBoard_(gameBoard), movesTracker_(movesTracker), movesBasedBlockingSystem_(movesBasedBlockingSystem),
      inputBlockingSystem_(inputBlockingSystem), powerComboSystem_(powerComboSystem),
      boosterSystem_(boosterSystem), random_(gameBoard.CreateRandom()), multiPriorityPicker_(random_, 1) {}

void SwitchCollectablePrioritySystem::Start() {
    lastCurrentMoves_ = movesTracker_ != nullptr ? movesTracker_->CurrentMoves() : 0;
    movesCounterChanged_ = false;
    hasReceivedMoreMoves_ = false;
    IPieces& pieces = gameBoard_.Pieces();
    // Room for the seven subscriptions below at once, not by regrowth.
    subscriptions_.reserve(subscriptions_.size() + 7);
    subscriptions_.push_back(SubscribePieceAdded(pieces, [this](IPiece* piece) { OnPieceAdded(piece); }));
    subscriptions_.push_back(SubscribePieceRemoved(
        pieces,
        [](const IPieceDefinition& type) {
            return type.HasComponent<BlockSwitchCollectable>() || type.HasComponent<SwitchCollectable>();
        },
        [this](IPiece* piece) { OnPieceRemoved(piece); }));
    if (movesTracker_ != nullptr)
        subscriptions_.push_back(
            movesTracker_->MovesAmountChanged().Subscribe([this](std::int32_t) { OnMovesChanged(); }));
    subscriptions_.push_back(
        gameBoard_.Cells().EnabledCellsChanged().Subscribe([this] { OnEnabledCellsChanged(); }));
    if (powerComboSystem_ != nullptr)
        subscriptions_.push_back(powerComboSystem_->ComboStarted().Subscribe(
            [this](const ComboEventInfo& info) { OnComboStarted(info); }));
    if (boosterSystem_ != nullptr) {
        auto& events = boosterSystem_->BoosterEvents();
        subscriptions_.push_back(events.OnBoosterStarted().Subscribe(
            [this](IBoosterDefinition*, Coord) { boosterHasStarted_ = true; }));
        subscriptions_.push_back(
            events.OnBoosterEnded().Subscribe([this](IBoosterDefinition*) { boosterHasStarted_ = false; }));
    }
    // Registers the pieces already on the board. This has to precede the pick, because
    // registration fills collectables_ and sets maxActiveStates_.
    OnEnabledCellsChanged();
    isLessOrEqualToMaxActive_ = false;
    PickNewActiveStates(nullptr, true);
}

// A piece that is leaving or dying may still sit in the cell's layers, so both are skipped;
// otherwise a blocker on its way out would keep the cell blocked.
bool SwitchCollectablePrioritySystem::IsBlocked(const ICell* cell, const IPiece* leaving) const {
    // Asked for every piece added: the layers as they stand, not a list built per call.
    for (const IPiece* piece : cell->PiecesByLayer())
        if (piece != nullptr && piece != leaving && !piece->IsDying() &&
            piece->Definition().HasComponent<BlockSwitchCollectable>())
            return true;
    return false;
}

bool SwitchCollectablePrioritySystem::IsActive(State state) const {
    return Contains(activeStates_, state);
}

// OnPieceAdded refuses pieces in disabled cells, so they need a second look when the enabled cells
// change. It also turns away pieces already registered, which lets the whole board be scanned
// again.
void SwitchCollectablePrioritySystem::OnEnabledCellsChanged() {
    for (IPiece* piece : gameBoard_.Pieces().IteratePieces(CellsFilter::OnlyEnabledCells))
        OnPieceAdded(piece);
}

void SwitchCollectablePrioritySystem::OnPieceAdded(IPiece* piece, const IPiece* leaving) {
    const ICell* cell = piece->Cell();
    if (cell == nullptr || cell->IsDisabled()) return;
    // Nearly every piece added is no collectable: that is asked before its cell's layers are.
    const auto* component = piece->Definition().FindComponentImplementing<SwitchCollectable>();
    if (component == nullptr) return;
    auto* state = piece->GetState<SwitchCollectableState>();
    if (state == nullptr || Contains(collectables_, state) || IsBlocked(cell, leaving)) return;
    WakeTicks();
    // Both values are shared by the whole board: the last collectable registered sets the turns,
    // while the limit is the largest seen, at least 1, and does not shrink when pieces leave.
    turnsOpen_ = component->TurnsOpen();
    maxActiveStates_ = std::max({1, maxActiveStates_, state->AmountOfPieceTypesActiveAtOnce});
    multiPriorityPicker_.MaxActiveStates = maxActiveStates_;
    multiPriorityPicker_.Add(state);
    collectables_.push_back(state);
    // The filter reads CanBeHit at the time of the hit, so later switches take effect without
    // installing it again.
    piece->InstallCustomHitFilter([state](const HitInfo&) { return state->CanBeHit; });
}

void SwitchCollectablePrioritySystem::OnPieceRemoved(IPiece* piece) {
    // A departing blocker frees its cell unless another blocker remains. It is passed along as the
    // leaving piece because it still has its cell here and would otherwise block the pieces being
    // registered.
    if (piece->Definition().HasComponent<BlockSwitchCollectable>() && piece->Cell() != nullptr &&
        !IsBlocked(piece->Cell(), piece))
        for (IPiece* other : piece->Cell()->IteratePieces())
            if (other != piece) OnPieceAdded(other, piece);
    if (!piece->Definition().HasComponent<SwitchCollectable>()) return;
    auto* state = piece->GetState<SwitchCollectableState>();
    if (state == nullptr || !Contains(collectables_, state)) return;
    WakeTicks();
    multiPriorityPicker_.Remove(state);
    std::erase(collectables_, state);
    std::erase(activeStates_, state);
    activeTurnsLeft_.erase(state);
    // A refill already counting down is not restarted: if a second collectable leaves with 19
    // ticks to go, the 19 stands and one refill serves both.
    if (fillActiveCountDown_ >= 0) return;
    if (magicToAnyIsRunning_ && powerComboSystem_ != nullptr && powerComboSystem_->HasAnyLogicRunning()) {
        fillActiveCountDown_ = kRefillTicksAfterMagicToAny;
    } else {
        fillActiveCountDown_ = kRefillTicks;
        magicToAnyIsRunning_ = false;
    }
}

// Turns changes of the counter into a pending move. Going from 20 to 19 sets the flag; five added
// moves make it 24, which is ignored, and the next drop to count is the one to 18. Going from 0 to
// 5 only stores the 5, and the drop to 4 is then counted.
void SwitchCollectablePrioritySystem::OnMovesChanged() {
    iterateEndState_ = true;
    WakeTicks();
    const std::int32_t current = movesTracker_->CurrentMoves();
    if (current == lastCurrentMoves_) return;
    if (lastCurrentMoves_ != 0 || hasReceivedMoreMoves_) {
        // Added moves are no move: counting waits until the count falls below where it was.
        if (current >= lastCurrentMoves_) return;
        movesCounterChanged_ = true;
        lastCurrentMoves_ = current;
        hasReceivedMoreMoves_ = false;
    } else {
        // Out of moves and given more.
        hasReceivedMoreMoves_ = true;
        lastCurrentMoves_ = current;
    }
}

void SwitchCollectablePrioritySystem::OnComboStarted(const ComboEventInfo& info) {
    if (dynamic_cast<const MagicToAny*>(info.Logic.get()) != nullptr) magicToAnyIsRunning_ = true;
}

void SwitchCollectablePrioritySystem::Tick() {
    // A running booster also freezes the refill countdown, which is lowered only in TickWithWork.
    if (boosterHasStarted_) return;
    // No refill counting down, no move to count and no end state to look at: the tick would change
    // nothing whether or not moves, input or combos block it, so it does not ask them. Without
    // actives that holds only on a board no collectable has come to yet (none to fill) once its
    // end state is announced.
    if (fillActiveCountDown_ < 0 && !movesCounterChanged_ && !iterateEndState_ &&
        (!activeStates_.empty() || (maxActiveStates_ <= 0 && isLessOrEqualToMaxActive_))) {
        SleepTicks(); // until moves change or a collectable comes or goes
        return;
    }
    TickWithWork();
}

// Runs the refill countdown first, even while moves or input are blocked, then counts a finished
// move, and last looks for gaps and the end state. A blocked tick leaves movesCounterChanged_ set,
// so the move is counted on a later tick; since it is a flag, several drops in between count as
// one.
[[gnu::noinline]] void SwitchCollectablePrioritySystem::TickWithWork() {
    if (fillActiveCountDown_ >= 0) {
        // The decrement after the fill takes the countdown from 0 to -1, its idle value. A start
        // of 24 therefore fills on the 25th tick that gets here.
        if (fillActiveCountDown_ == 0) FillMissingActives(true);
        --fillActiveCountDown_;
    }
    if ((movesBasedBlockingSystem_ != nullptr && movesBasedBlockingSystem_->IsBlockingMoves()) ||
        (inputBlockingSystem_ != nullptr && inputBlockingSystem_->IsBlockingInput()) ||
        (powerComboSystem_ != nullptr && powerComboSystem_->HasAnyLogicRunning()))
        return;
    if (movesCounterChanged_) {
        movesCounterChanged_ = false;
        // A pending refill can be dropped because the gap check below fills missing actives in
        // this same tick.
        fillActiveCountDown_ = -1;
        activesToSwitch_.clear();
        // The copy keeps the loop valid should a call inside it change activeStates_.
        for (State state : std::vector<State>(activeStates_)) {
            const auto it = activeTurnsLeft_.find(state);
            if (it != activeTurnsLeft_.end()) {
                // A newcomer from a refill during the move skips this count and its report. With
                // turnsOpen_ at 3, the others go 3, 2, 1, 0 and are due on the third counted move.
                if (ignoreForTurns_.contains(state)) continue;
                if (--it->second <= 0) activesToSwitch_.push_back(state);
            }
            SetSwitchState(state);
        }
        // The exemption covers one counted move.
        ignoreForTurns_.clear();
        if (!activesToSwitch_.empty()) {
            PickNewActiveStates(&activesToSwitch_, false);
            // One that stays because nothing could replace it starts a new period.
            for (State state : activesToSwitch_)
                if (auto it = activeTurnsLeft_.find(state); it != activeTurnsLeft_.end())
                    it->second = turnsOpen_;
        }
    }
    // With actives on the board, the rest runs only after a change of moves; with none, it is
    // tried on each tick that reaches this line.
    if (!iterateEndState_ && !activeStates_.empty()) return;
    iterateEndState_ = false;
    if (static_cast<std::int32_t>(activeStates_.size()) < maxActiveStates_) FillMissingActives(false);
    EnsureEndState();
}

// Once the end state is announced there is nothing left to switch to, so the pieces hear no more
// turn counts.
void SwitchCollectablePrioritySystem::SetSwitchState(State state) {
    if (isLessOrEqualToMaxActive_) return;
    if (const auto it = activeTurnsLeft_.find(state); it != activeTurnsLeft_.end())
        state->InvokeTurnsLeftToSwitch(it->second);
}

// The old group is copied before the pick, since UpdateActivesState compares the two to find
// newcomers. An empty result leaves the pieces as they were.
void SwitchCollectablePrioritySystem::PickNewActiveStates(const std::vector<State>* switchables,
                                                          bool initialize) {
    static const std::vector<State> none;
    const std::vector<State> lastActiveStates = activeStates_;
    FillActiveStates(switchables != nullptr ? *switchables : none, lastActiveStates, initialize);
    if (!activeStates_.empty()) UpdateActivesState(lastActiveStates);
}

void SwitchCollectablePrioritySystem::FillActiveStates(const std::vector<State>& switchables,
                                                       const std::vector<State>& lastActiveStates,
                                                       bool initialize) {
    // When the limit equals the number of collectables there is nothing to choose, so all become
    // active. No turn counts are added on this path.
    if (maxActiveStates_ == static_cast<std::int32_t>(collectables_.size())) {
        activeStates_ = collectables_;
        return;
    }
    std::vector<State> prePrioritizedStates;
    for (State state : activeStates_)
        if (!Contains(switchables, state)) prePrioritizedStates.push_back(state);
    // After the start, the picker is given only the actives that are not yet due.
    activeStates_ = initialize ? PickInitialActiveStates()
                               : multiPriorityPicker_.PickPrioritizedStatesGroup(&prePrioritizedStates);
    // Too few others: switching states stay.
    for (State state : lastActiveStates) {
        // With a limit of 2 and one active due, a pick that returns just the other one leaves a
        // place free, and the due state goes back into it.
        if (static_cast<std::int32_t>(activeStates_.size()) >= maxActiveStates_) break;
        if (!IsActive(state)) activeStates_.push_back(state);
    }
    // Both steps read activeStates_, so they have to wait until the group is final.
    AddActiveComponentsToActiveTurnsLeft();
    ClearActiveTurnsLeftForNonActive();
}

// Prefers collectables that are hittable from the start. With a limit of 2 and five collectables,
// three hittable ones are shuffled and cut to two, which form the group; a single hittable one is
// handed to the picker, whose answer becomes the group.
std::vector<SwitchCollectablePrioritySystem::State>
SwitchCollectablePrioritySystem::PickInitialActiveStates() {
    multiPriorityPicker_.MaxActiveStates = maxActiveStates_;
    std::vector<State> starting;
    for (State state : collectables_)
        if (state->CanBeHit) starting.push_back(state);
    SeededShuffleUtility::Shuffle(starting, *random_);
    if (static_cast<std::int32_t>(starting.size()) > maxActiveStates_)
        starting.resize(static_cast<std::size_t>(maxActiveStates_));
    std::vector<State> group;
    if (static_cast<std::int32_t>(starting.size()) == maxActiveStates_ ||
        static_cast<std::int32_t>(collectables_.size()) < maxActiveStates_) {
        // This group was not chosen by the picker, so the picker has to be told of it.
        multiPriorityPicker_.OverridePrioritizedComponents(starting);
        group = starting;
    } else {
        group = multiPriorityPicker_.PickPrioritizedStatesGroup(&starting);
    }
    for (State state : group) {
        state->SetCanBeHit(true);
        state->InvokeActiveStateChanged(true);
    }
    return group;
}

// Hands the current actives to the picker and replaces activeStates_ with its answer. Adjusting
// the turn counts afterwards lets running counts go on and starts newcomers at turnsOpen_.
void SwitchCollectablePrioritySystem::FillMissingActives(bool fillWhileSimulationIsRunning) {
    const std::vector<State> lastActiveStates = activeStates_;
    activeStates_ = multiPriorityPicker_.PickPrioritizedStatesGroup(&lastActiveStates);
    // The move still playing out does not count against the newcomers.
    if (fillWhileSimulationIsRunning)
        for (State state : activeStates_)
            if (!Contains(lastActiveStates, state)) ignoreForTurns_.insert(state);
    AddActiveComponentsToActiveTurnsLeft();
    ClearActiveTurnsLeftForNonActive();
    UpdateActivesState(lastActiveStates);
}

// Locked collectables only have their lock reported and keep CanBeHit as it was. Inactive ones are
// told so on each pass, active ones only if they were not in the last group.
void SwitchCollectablePrioritySystem::UpdateActivesState(const std::vector<State>& lastActiveStates) {
    for (State state : collectables_) {
        const bool active = IsActive(state);
        if (!active) activeTurnsLeft_.erase(state);
        if (state->IsLocked()) {
            state->InvokeIsLockedState();
            continue;
        }
        state->SetCanBeHit(active);
        if (!active || !Contains(lastActiveStates, state)) state->InvokeActiveStateChanged(active);
    }
}

// Tells the collectables whether the ones left all fit within the limit. With a limit of 2, three
// collectables hear false on each pass; when one leaves, the other two hear true once, and a new
// arrival brings back false.
void SwitchCollectablePrioritySystem::EnsureEndState() {
    if (static_cast<std::int32_t>(collectables_.size()) > maxActiveStates_) {
        for (State state : collectables_)
            state->InvokeLastActiveLeft(false);
        isLessOrEqualToMaxActive_ = false;
        return;
    }
    // Once announced, the end state stands until collectables outnumber the actives again.
    if (isLessOrEqualToMaxActive_) return;
    for (State state : collectables_)
        state->InvokeLastActiveLeft(true);
    isLessOrEqualToMaxActive_ = true;
}

void SwitchCollectablePrioritySystem::AddActiveComponentsToActiveTurnsLeft() {
    // A count already running is left alone by try_emplace; only states without an entry start at
    // turnsOpen_.
    for (State state : activeStates_)
        activeTurnsLeft_.try_emplace(state, turnsOpen_);
}

void SwitchCollectablePrioritySystem::ClearActiveTurnsLeftForNonActive() {
    std::erase_if(activeTurnsLeft_, [this](const auto& entry) { return !IsActive(entry.first); });
}

} // namespace BoardEngine
