/*
 * Joins neighbouring blocker pieces into parent-child chains and takes them apart from the end.
 * The system builds the links at level load and on the tick after a blocker was added, then kills
 * lone links whose component asks for it. A hit on one link is handed down to the outermost live
 * one, whose death sequence detaches it and plays out its retraction. The system, the death
 * sequence and the chain-list helpers edit the same raw Parent and Child pointers, so both sides
 * of a link must be kept in step.
 */
#include "board/rules/retractable_blocker/RetractableBlocker.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/GoalLogics.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/retractable_blocker/RetractableBlockerGoalLogic.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <array>
#include <string>

namespace BoardEngine {

namespace {

// Indexed by the enum's number, so the order must follow RetractableBlockerDirection: entry 5,
// UpLeft, is (-1, 1).
constexpr std::array<Coord, 9> kSteps = {Coord(0, 0),  Coord(0, 1), Coord(0, -1),  Coord(-1, 0), Coord(1, 0),
                                         Coord(-1, 1), Coord(1, 1), Coord(-1, -1), Coord(1, -1)};

bool IsRetracting(const IPiece* piece) {
    return piece->Busyness().IsBusyWith<RetractableBlockerBusyState>();
}

RetractableBlockerState* FirstLink(RetractableBlockerState* state) {
    while (state->Parent != nullptr)
        state = state->Parent;
    return state;
}

// Position indexes count from each end link (0) up towards its start.
void RenumberFromEnds(const std::vector<RetractableBlockerState*>& links) {
    for (RetractableBlockerState* link : links) {
        // Only childless links begin a count, so start, middle and end of a three-link chain get
        // 2, 1 and 0.
        if (link->Child != nullptr) continue;
        std::int32_t index = 0;
        for (RetractableBlockerState* at = link; at != nullptr; at = at->Parent)
            at->positionIndex = index++;
    }
}

RetractableBlockerState* FindState(const RetractableChainStates& states, Coord at) {
    for (const auto& [coord, state] : states)
        if (coord == at) return state;
    return nullptr;
}

Coord CellOf(const RetractableBlockerState& state) {
    const ICell* cell = state.Piece != nullptr ? state.Piece->Cell() : nullptr;
    return cell != nullptr ? cell->coord() : Coord::Zero;
}

} // namespace

Coord DirectionStep(RetractableBlockerDirection direction) {
    // A negative number turns into a huge index here, so the single bound check covers both sides
    // and gives a zero step.
    const auto index = static_cast<std::size_t>(direction);
    return index < kSteps.size() ? kSteps[index] : Coord::Zero;
}

RetractableBlockerDirection Opposite(RetractableBlockerDirection direction) {
    // Slot value - 1 holds the opposite's number: UpLeft is 5, and slot 4 holds 8, DownRight.
    static constexpr std::array<std::int32_t, 8> kOpposites = {2, 1, 4, 3, 8, 7, 6, 5};
    const auto value = static_cast<std::int32_t>(direction);
    if (value < 1 || value > 8) return RetractableBlockerDirection::End;
    return static_cast<RetractableBlockerDirection>(kOpposites[static_cast<std::size_t>(value - 1)]);
}

// ---- state -----------------------------------------------------------------------------------

std::int32_t RetractableBlockerState::GetLength() const {
    std::int32_t length = 0;
    for (const RetractableBlockerState* at = this; at != nullptr; at = at->Child)
        ++length;
    return length;
}

std::int32_t RetractableBlockerState::GetTotalChainLength() const {
    const RetractableBlockerState* first = this;
    while (first->Parent != nullptr)
        first = first->Parent;
    return first->GetLength();
}

// Copies just what CompareValues compares. The copy starts unlinked and with no consumed scopes;
// BuildChains links it once its piece is on the board.
std::shared_ptr<IRuntimeState> RetractableBlockerState::CreateCopy() const {
    auto copy = Fibers::MakePooledShared<RetractableBlockerState>();
    copy->Direction = Direction;
    copy->SetIsStartPoint(isStartPoint_);
    copy->GroupId = GroupId;
    return copy;
}

bool RetractableBlockerState::CompareValues(const IRuntimeState* other) const {
    const auto& o = dynamic_cast<const RetractableBlockerState&>(*other);
    return o.Direction == Direction && o.isStartPoint_ == isStartPoint_ && o.GroupId == GroupId;
}

// ---- component -------------------------------------------------------------------------------

void RetractableBlocker::PieceInitialized(IPiece& piece) const {
    // The handlers keep raw pointers to the component and the piece. The piece owns the
    // subscriptions, but the component has to outlive the piece.
    const RetractableBlocker* self = this;
    IPiece* own = &piece;
    piece.InstallDeathSequence([self](IPiece* dying) { return DeathSequence(self, dying); });
    piece.Own(piece.WasHit().Subscribe([self, own](const HitInfo& hit) { self->PieceWasHit(own, hit); }));
    // A lock on a link makes every link beyond it busy.
    piece.Own(piece.Busyness().BusyLockAquired().Subscribe([own](LockOwner owner) {
        // The child is looked up when the lock arrives, as links change during play. The child's
        // own handler then passes the lock on to the next link.
        const auto* state = own->States().GetState<RetractableBlockerState>();
        if (state != nullptr && state->Child != nullptr && state->Child->Piece != nullptr)
            state->Child->Piece->Busyness().TryAcquireLock(owner);
    }));
    piece.Own(piece.Busyness().BusyLockReleased().Subscribe([own](LockOwner owner) {
        const auto* state = own->States().GetState<RetractableBlockerState>();
        if (state != nullptr && state->Child != nullptr && state->Child->Piece != nullptr)
            state->Child->Piece->Busyness().TryReleaseLock(owner);
    }));
}

// Kills the outermost live link, whichever link was hit, by calling itself on the child until no
// live child is left. In a chain A, B, C a hit on A kills C; a second attack on A while C is dying
// stops at B.
void RetractableBlocker::PieceWasHit(IPiece* piece, const HitInfo& hit) const {
    auto* state = piece->States().GetState<RetractableBlockerState>();
    if (state == nullptr) return;
    const AttackScope* scope = hit.attackInfo.attackScope;
    // A scope that has already cost this chain a link is refused here, so one attack covering
    // several links takes only one of them.
    if (!state->CanBeAttackedByScope(scope) || IsRetracting(piece)) return;
    // The hit travels to the outermost live link.
    if (RetractableBlockerState* child = state->Child; child != nullptr && child->Piece != nullptr &&
                                                       !IsRetracting(child->Piece) &&
                                                       !child->Piece->IsDying()) {
        HitInfo passed = hit;
        passed.piece = child->Piece;
        if (const auto* component = child->Piece->Definition().GetComponent<RetractableBlocker>())
            component->PieceWasHit(child->Piece, passed);
        return;
    }
    // Both directions are marked before the dying check, so the scope is spent for the rest of the
    // chain even if this link is dying already.
    for (RetractableBlockerState* above = state->Parent; above != nullptr; above = above->Parent)
        above->ConsumeScope(scope);
    for (RetractableBlockerState* below = state->Child; below != nullptr; below = below->Child)
        below->ConsumeScope(scope);
    if (piece->IsDying()) return;
    piece->Die();
    // GetChainLength leaves this link out, so 1 means a single live link remains. With the flag
    // set, a two-link chain goes in one hit: the end dies, the count is 1, and the start dies too.
    // `state` is read after Die, so Die must not destroy it at once.
    if (RetractableBlockerUtility::GetChainLength(*state) > 1 || !destroyStartWhenItsLastPart) return;
    RetractableBlockerState* remaining = state->Parent != nullptr ? state->Parent : state->Child;
    if (remaining != nullptr && remaining->Piece != nullptr) remaining->Piece->Die();
}

Fibers::Routine RetractableBlocker::DeathSequence(const RetractableBlocker* self, IPiece* piece) {
    while (piece->IsBusy())
        co_yield nullptr;
    auto* state = piece->States().GetState<RetractableBlockerState>();
    if (state == nullptr) co_return;
    auto busy = piece->Busyness().SetShared(Fibers::MakePooledShared<RetractableBlockerBusyState>());
    // Clearing the parent's Child ends the wait of a dying parent in the loop below. This link's
    // own Parent pointer stays, because FirstLink climbs it to raise the signal on the chain's
    // first link.
    if (state->Parent != nullptr) state->Parent->Child = nullptr;
    FirstLink(state)->InvokeChainRetracted();
    const auto clock = piece->GameBoard().Clock();
    while (busy->RetractionPercent < 1.0f) {
        // Children retract first.
        while (state->Child != nullptr)
            co_yield nullptr;
        // With a speed of 6 and a delta time of 0.1 the percent goes to 0.6, then to 1.2, which is
        // clamped to 1.
        busy->RetractionPercent += clock->DeltaTime() * RETRACTION_SPEED;
        if (busy->RetractionPercent > 1.0f) {
            busy->RetractionPercent = 1.0f;
            break;
        }
        co_yield nullptr;
    }
    // A child can be here if the percent landed on exactly 1: the loop then yields once more and
    // ends without waiting for a child linked in that pause. Its Parent is cleared so that it does
    // not point at a dead link.
    if (state->Child != nullptr) {
        state->Child->Parent = nullptr;
        state->Child = nullptr;
    }
    piece->Busyness().Clear<RetractableBlockerBusyState>();
    if (state->IsStartPoint() && state->Child == nullptr) {
        state->InvokeChainCleared();
        co_yield BoardTime::Wait(clock, self->startingPointDeathDelay);
    }
}

// ---- utilities -------------------------------------------------------------------------------

std::int32_t RetractableBlockerUtility::GetChainLength(const RetractableBlockerState& state) {
    std::int32_t length = 0;
    // A dying link ends the count on its side: in A, B, C, D with B dying, C gets 0 upwards and 1
    // downwards. Each neighbour must have a Piece, as it is read without a check.
    for (const RetractableBlockerState* at = state.Parent; at != nullptr && !at->Piece->IsDying();
         at = at->Parent)
        ++length;
    for (const RetractableBlockerState* at = state.Child; at != nullptr && !at->Piece->IsDying();
         at = at->Child)
        ++length;
    return length;
}

// The result points into `activeChains`, so adding a chain to that vector can leave it dangling.
// It is null when no list holds the cell.
RetractableChain* RetractableBlockerUtility::FindActiveChainForBlocker(Coord pos,
                                                                       RetractableChains& activeChains) {
    for (RetractableChain& chain : activeChains)
        if (std::find(chain.begin(), chain.end(), pos) != chain.end()) return &chain;
    return nullptr;
}

bool RetractableBlockerUtility::FindBlockerPosition(const RetractableChainStates& states,
                                                    const RetractableBlockerState* state, Coord& position) {
    for (const auto& [coord, entry] : states)
        if (entry == state) {
            position = coord;
            return true;
        }
    position = Coord::Zero;
    return false;
}

// Without a parent the link opens a chain under `lastGroupId`; with one it takes the parent's
// group instead. The cell goes to the back of the parent's list, so list order matches link order
// only if the parent was the last link.
void RetractableBlockerUtility::AddToChains(RetractableBlockerState& state,
                                            RetractableBlockerState* parentState,
                                            RetractableChains& activeChains, std::int32_t lastGroupId) {
    if (parentState == nullptr) {
        activeChains.push_back({CellOf(state)});
        state.GroupId = lastGroupId;
        return;
    }
    if (RetractableChain* chain = FindActiveChainForBlocker(CellOf(*parentState), activeChains))
        chain->push_back(CellOf(state));
    parentState->Child = &state;
    state.Parent = parentState;
    state.GroupId = parentState->GroupId;
}

// Takes the link out of both containers or of neither, as the -1 exits come before the first
// erase. Removing B from A, B, C returns 1, which is now C's place in the list and so fits the
// `pos` of ClearBrokenChain.
std::int32_t RetractableBlockerUtility::RemoveFromChain(const RetractableBlockerState& state,
                                                        RetractableChain* chain,
                                                        RetractableChainStates& states) {
    if (chain == nullptr) return -1;
    const auto entry =
        std::find_if(states.begin(), states.end(), [&](const auto& e) { return e.second == &state; });
    if (entry == states.end()) return -1;
    const auto at = std::find(chain->begin(), chain->end(), entry->first);
    if (at == chain->end()) return -1;
    const auto index = static_cast<std::int32_t>(at - chain->begin());
    chain->erase(at);
    RetractableBlockerState* removed = entry->second;
    states.erase(entry);
    if (removed->Parent != nullptr) removed->Parent->Child = nullptr;
    if (removed->Child != nullptr) removed->Child->Parent = nullptr;
    return index;
}

// Turns the cell list round and rewrites the pointers to match: A, B, C becomes C, B, A, with C
// parentless and A childless.
void RetractableBlockerUtility::ReverseChain(RetractableChain& chain, const RetractableChainStates& states) {
    std::reverse(chain.begin(), chain.end());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        RetractableBlockerState* link = FindState(states, chain[i]);
        if (link == nullptr) continue;
        link->Direction = Opposite(link->Direction);
        if (i == 0) link->Parent = nullptr;
        if (i + 1 == chain.size()) {
            link->SetIsStartPoint(false);
            link->Child = nullptr;
            continue;
        }
        RetractableBlockerState* next = FindState(states, chain[i + 1]);
        link->Child = next;
        if (next != nullptr) next->Parent = link;
    }
}

// Moves the link and those beyond it into a new list with group `lastGroupId`: splitting A, B, C,
// D at C leaves A, B and returns C, D. The Parent and Child pointers are not changed.
RetractableChain RetractableBlockerUtility::SplitChain(RetractableBlockerState& state,
                                                       RetractableChain& chain,
                                                       const RetractableChainStates& states,
                                                       RetractableChains& activeChains,
                                                       std::int32_t lastGroupId) {
    RetractableChain split;
    for (RetractableBlockerState* at = &state; at != nullptr; at = at->Child) {
        Coord position;
        if (!FindBlockerPosition(states, at, position)) continue;
        chain.erase(std::remove(chain.begin(), chain.end(), position), chain.end());
        split.push_back(position);
        at->GroupId = lastGroupId;
    }
    // The append comes last: `chain` may be an element of `activeChains`, and growing that vector
    // could invalidate the reference.
    activeChains.push_back(split);
    return split;
}

// Removes the pieces from index `pos` on, end first, through Pieces().Remove and not Die. A `pos`
// past the end, such as a -1 converted to size_t, removes nothing.
void RetractableBlockerUtility::ClearBrokenChain(const RetractableChain* chain, std::size_t pos,
                                                 const RetractableChainStates& states,
                                                 IGameBoard& gameBoardModel) {
    if (chain == nullptr) return;
    std::vector<IPiece*> collected;
    for (std::size_t i = pos; i < chain->size(); ++i)
        if (const RetractableBlockerState* state = FindState(states, (*chain)[i]);
            state != nullptr && state->Piece != nullptr)
            collected.push_back(state->Piece);
    for (auto it = collected.rbegin(); it != collected.rend(); ++it)
        gameBoardModel.Pieces().Remove(*it);
}

// ---- system ----------------------------------------------------------------------------------

RetractableBlockerSystem::RetractableBlockerSystem(IPieces& pieces,
                                                   IPieceTrackingListFactory& pieceTrackingListFactory,
                                                   IGoalLogicFactoryRegistry& goalLogicFactoryRegistry)
    : pieces_(pieces) {
    auto isBlocker = [](const IPieceDefinition& type) { return type.HasComponent<RetractableBlocker>(); };
    pieceAdded_ = SubscribePieceAdded(pieces, isBlocker, [this](IPiece* piece) { OnPieceAdded(piece); });
    pieceRemoved_ =
        SubscribePieceRemoved(pieces, isBlocker, [this](IPiece* piece) { OnPieceRemoved(piece); });
    goalLogicFactoryRegistry.Register(
        Fibers::MakePooledShared<RetractableBlockerGoalLogicFactory>(pieceTrackingListFactory));
}

// The level data is not read: chains come from the states of pieces already on the board, so these
// must be placed first.
void RetractableBlockerSystem::LoadLevelData(const LevelData&) {
    BuildChains();
    DestroySoloBlockers();
    isDirty_ = false;
}

void RetractableBlockerSystem::Tick() {
    // Only a blocker coming gives it work.
    SleepTicks();
    if (!isDirty_) return;
    // The sleep and this reset both come before the build, so that a blocker added while it runs
    // can wake the ticks and set the flag again.
    isDirty_ = false;
    BuildChains();
    DestroySoloBlockers();
}

// Works in passes: collect one link a cell, join each to the link it points at, turn childless
// links into ends, then signal. Links that already exist stay in place on a rebuild.
void RetractableBlockerSystem::BuildChains() {
    struct Link {
        Coord at;
        RetractableBlockerState* state;
        const RetractableBlocker* component;
    };
    std::vector<Link> links;
    std::vector<RetractableBlockerState*> states;
    for (IPiece* piece : pieces_.IteratePieces(CellsFilter::AllCells)) {
        const auto* component = piece->Definition().GetComponent<RetractableBlocker>();
        auto* state = piece->States().GetState<RetractableBlockerState>();
        if (piece->Cell() == nullptr || component == nullptr || state == nullptr) continue;
        state->DestroyStartWhenItsLastPiece = component->DestroyStartWhenItsLastPiece();
        const Coord at = piece->Cell()->coord();
        // One link a cell: a second piece on the same cell replaces the first in the map.
        auto same = std::find_if(links.begin(), links.end(), [&](const Link& l) { return l.at == at; });
        if (same != links.end()) {
            *same = {at, state, component};
            states[static_cast<std::size_t>(same - links.begin())] = state;
            continue;
        }
        links.push_back({at, state, component});
        states.push_back(state);
    }
    for (const Link& link : links) {
        RetractableBlockerState* state = link.state;
        if (state->Direction == RetractableBlockerDirection::End) continue;
        const Coord target = link.at + state->DirectionCoord();
        const auto found =
            std::find_if(links.begin(), links.end(), [&](const Link& l) { return l.at == target; });
        if (found == links.end()) {
            RenumberFromEnds(states);
            continue;
        }
        RetractableBlockerState* child = found->state;
        if (child->GroupId != state->GroupId) continue;
        // A child keeps its first parent. On a rebuild that can be this very link, which is no
        // error; a second claimant is logged and not joined.
        if (child->Parent != nullptr) {
            if (child->Parent != state)
                KorvaneModules::KorvaneLogging::Log::Error(
                    Logging::BoardElementsLogCategory::Instance(), [&] {
                        return "Multiple Retractable blockers are pointing to the same child --> pos: " +
                               link.at.ToString() + ", groupId: " + std::to_string(child->GroupId);
                    });
            continue;
        }
        if (found->component->PieceDefinition() == nullptr || link.component->PieceDefinition() == nullptr ||
            found->component->PieceDefinition()->Id() != link.component->PieceDefinition()->Id())
            continue;
        // An end, or a child going the same way, passes; a bend needs both components to allow it.
        if (child->Direction != RetractableBlockerDirection::End && child->Direction != state->Direction &&
            !(link.component->AllowDirectionChange() && found->component->AllowDirectionChange()))
            continue;
        state->Child = child;
        child->Parent = state;
        RenumberFromEnds(states);
    }
    // This overwrites the direction a childless link had, so a later build skips it as a parent
    // unless Direction is set again.
    for (RetractableBlockerState* state : states)
        if (state->Child == nullptr) state->Direction = RetractableBlockerDirection::End;
    // Raised after all linking, so listeners on any link see finished chains.
    for (RetractableBlockerState* state : states)
        state->InvokeChainBuilt();
}

// Needs the links from BuildChains, or joined pieces would look alone. Busy pieces are passed over
// until the next call.
void RetractableBlockerSystem::DestroySoloBlockers() {
    std::vector<IPiece*> lone;
    for (IPiece* piece : activeBlockers_) {
        const auto* component = piece->Definition().GetComponent<RetractableBlocker>();
        const auto* state = piece->States().GetState<RetractableBlockerState>();
        if (piece->Cell() != nullptr && !piece->IsBusy() && component != nullptr &&
            component->DestroyStartWhenItsLastPiece() && state != nullptr && state->Parent == nullptr &&
            state->Child == nullptr)
            lone.push_back(piece);
    }
    for (IPiece* piece : lone) {
        // Leaving the list before Die keeps a later call from killing the piece again while it is
        // still dying.
        activeBlockers_.erase(std::remove(activeBlockers_.begin(), activeBlockers_.end(), piece),
                              activeBlockers_.end());
        piece->Die();
    }
}

void RetractableBlockerSystem::OnPieceAdded(IPiece* piece) {
    if (!piece->Definition().HasComponent<RetractableBlocker>()) return;
    activeBlockers_.push_back(piece);
    isDirty_ = true;
    WakeTicks();
}

void RetractableBlockerSystem::OnPieceRemoved(IPiece* piece) {
    if (!piece->Definition().HasComponent<RetractableBlocker>()) return;
    auto* state = piece->States().GetState<RetractableBlockerState>();
    activeBlockers_.erase(std::remove(activeBlockers_.begin(), activeBlockers_.end(), piece),
                          activeBlockers_.end());
    if (state == nullptr) return;
    RetractableBlockerState* parent = state->Parent;
    // Each side is cleared only if it still points at this link, as the death sequence may have
    // cut it already.
    if (parent != nullptr && parent->Child == state) parent->Child = nullptr;
    if (state->Child != nullptr && state->Child->Parent == state) state->Child->Parent = nullptr;
    // The parent is the new end and gets 0: if 3, 2, 1, 0 loses the link at 1, the two above
    // become 1, 0. Links beyond the gap still count from their own end.
    std::int32_t index = 0;
    for (RetractableBlockerState* at = parent; at != nullptr; at = at->Parent)
        at->positionIndex = index++;
}

} // namespace BoardEngine
