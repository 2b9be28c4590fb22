/*
 * Groups blockers into chains by following each one's direction to its neighbour, and destroys a
 * chain once its remaining blockers are all broken. Added pieces mark the system dirty, and the
 * level load or the next tick rebuilds the coordinate lists and the links between states. A hit
 * takes two steps: the component marks the state broken, then the system looks up the chain by
 * coordinate and counts its broken members. The count therefore relies on the component's handler
 * having run first for the same hit.
 */
#include "board/rules/contiguous_blocker/ContiguousBlocker.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/rules/element_support/LogCategory.h"

#include <algorithm>
#include <array>
#include <string>

namespace BoardEngine {

namespace {

// Indexed by the numeric value of ContiguousBlockerDirection, so both must keep the same order:
// UpLeft is 5 and entry 5 is Up + Left. The neighbour search also walks this table, which makes
// its order the search priority, straight neighbours before diagonal ones.
constexpr std::array<Coord, 9> kDirectionCoords = {
    Coord::Zero,
    Coord::Up,
    Coord::Down,
    Coord::Left,
    Coord::Right,
    Coord::Up + Coord::Left,
    Coord::Up + Coord::Right,
    Coord::Down + Coord::Left,
    Coord::Down + Coord::Right,
};

bool Contains(const ContiguousBlockerChain& chain, Coord at) {
    return std::find(chain.begin(), chain.end(), at) != chain.end();
}

void AddUnlessPresent(ContiguousBlockerChain& chain, Coord at) {
    if (!Contains(chain, at)) chain.push_back(at);
}

ContiguousBlockerState* StateAt(const ContiguousBlockerStates& states, Coord at) {
    const auto it = std::find_if(states.begin(), states.end(), [at](const auto& e) { return e.first == at; });
    return it != states.end() ? it->second : nullptr;
}

} // namespace

// The flag is stored before the signal goes out, so a handler that reads IsBroken sees the new
// value.
void ContiguousBlockerState::SetIsBroken(bool value) {
    isBroken_ = value;
    broken_.Raise(*this);
}

// A negative direction turns into a huge unsigned index, so the single upper check catches it as
// well and yields Zero.
Coord ContiguousBlockerState::DirectionCoord() const {
    const auto index = static_cast<std::size_t>(Direction);
    return index < kDirectionCoords.size() ? kDirectionCoords[index] : Coord::Zero;
}

// Link and the signals are left out: a copy starts unlinked and without subscribers. The flag is
// written directly because SetIsBroken would raise Broken.
std::shared_ptr<IRuntimeState> ContiguousBlockerState::CreateCopy() const {
    auto copy = std::make_shared<ContiguousBlockerState>();
    copy->isBroken_ = isBroken_;
    copy->Direction = Direction;
    copy->GroupId = GroupId;
    return copy;
}

// Compares the same three values that CreateCopy carries over, so a fresh copy equals its source
// even when the source is linked. Null or another state type compares unequal.
bool ContiguousBlockerState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const ContiguousBlockerState*>(other);
    return o != nullptr && o->Direction == Direction && o->isBroken_ == isBroken_ && o->GroupId == GroupId;
}

void ContiguousBlocker::PieceInitialized(IPiece& piece) const {
    piece.Own(piece.WasHit().Subscribe([](const HitInfo& hit) {
        if (hit.piece == nullptr) return;
        // SetIsBroken raises its signal on every call, so this test keeps later hits on a broken
        // blocker from announcing the break again.
        if (auto* state = hit.piece->GetState<ContiguousBlockerState>();
            state != nullptr && !state->IsBroken())
            state->SetIsBroken(true);
    }));
}

// ---- chain helpers -----------------------------------------------------------------------------

ContiguousBlockerChain*
ContiguousBlockerUtility::FindActiveChainForBlocker(Coord blockerPos,
                                                    std::vector<ContiguousBlockerChain>& activeChains) {
    for (auto& chain : activeChains)
        if (Contains(chain, blockerPos)) return &chain;
    return nullptr;
}

// secondChain must be an element of activeChains, because its index is computed from its address.
// The coordinates are appended without a duplicate check, which relies on the two chains having
// none in common.
void ContiguousBlockerUtility::MergeActiveChains(ContiguousBlockerChain& firstChain,
                                                 ContiguousBlockerChain& secondChain,
                                                 std::vector<ContiguousBlockerChain>& activeChains) {
    if (&firstChain == &secondChain) return;
    firstChain.insert(firstChain.end(), secondChain.begin(), secondChain.end());
    secondChain.clear();
    // Erasing moves the chains after it: callers look their chains up again.
    activeChains.erase(activeChains.begin() + (&secondChain - activeChains.data()));
}

// The piece's own cell takes precedence; the list is searched by address only for a state without
// a piece or a cell. Zero can also be a real coordinate, so the return value tells whether a
// position was found.
bool ContiguousBlockerUtility::FindBlockerPosition(const ContiguousBlockerStates& contiguousBlockerStates,
                                                   const ContiguousBlockerState& state, Coord& position) {
    if (state.Piece != nullptr && state.Piece->Cell() != nullptr) {
        position = state.Piece->Cell()->coord();
        return true;
    }
    for (const auto& [at, s] : contiguousBlockerStates)
        if (s == &state) {
            position = at;
            return true;
        }
    position = Coord::Zero;
    return false;
}

// A candidate can close the chain only if no third member links to it already. In A to B to C to
// D, the end D cannot take B, because A links there, but it can take A, which nobody links to. The
// blocker being linked and the candidate itself are left out of the test.
bool ContiguousBlockerUtility::CanBlockerBeUsedToCloseChain(
    const ContiguousBlockerStates& allBlockerStates, Coord comparisonCoord,
    const ContiguousBlockerState& candidateBlockerState, const ContiguousBlockerChain& activeChain) {
    Coord candidateAt;
    FindBlockerPosition(allBlockerStates, candidateBlockerState, candidateAt);
    for (const Coord at : activeChain) {
        if (at == comparisonCoord || at == candidateAt) continue;
        const ContiguousBlockerState* member = StateAt(allBlockerStates, at);
        if (member != nullptr && member->Link == &candidateBlockerState) return false;
    }
    return true;
}

// Returns the first neighbour that passes every test; no scores are compared. The table starts
// with the zero offset, so the blocker meets itself first and is rejected for having an equal
// direction. Groups must match exactly here, so -1 pairs only with -1, whereas BuildChains lets -1
// join any group.
ContiguousBlockerState*
ContiguousBlockerUtility::FindBestNeighbourToLink(ContiguousBlockerState& blockerState,
                                                  const ContiguousBlockerStates& allBlockerStates,
                                                  std::vector<ContiguousBlockerChain>& activeChains) {
    Coord at;
    if (!FindBlockerPosition(allBlockerStates, blockerState, at)) return nullptr;
    const ContiguousBlockerChain* chain = FindActiveChainForBlocker(at, activeChains);
    if (chain == nullptr) return nullptr;
    for (const Coord offset : kDirectionCoords) {
        const Coord candidateAt = at + offset;
        ContiguousBlockerState* candidate = StateAt(allBlockerStates, candidateAt);
        // A candidate that already links to this blocker is refused, since linking back would only
        // make a pair pointing at each other.
        if (candidate == nullptr || candidate->Link == &blockerState ||
            candidate->Direction == blockerState.Direction || candidate->GroupId != blockerState.GroupId ||
            !Contains(*chain, candidateAt) ||
            !CanBlockerBeUsedToCloseChain(allBlockerStates, at, *candidate, *chain))
            continue;
        return candidate;
    }
    return nullptr;
}

// ---- system ------------------------------------------------------------------------------------

ContiguousBlockerSystem::ContiguousBlockerSystem(IGameBoard& gameBoard) : gameBoard_(gameBoard) {
    // Additions are filtered by component at the subscription. Removals arrive for other pieces
    // too, so OnPieceRemoved filters them by their state.
    pieceAdded_ = SubscribePieceAdded(
        gameBoard.Pieces(),
        [](const IPieceDefinition& type) { return type.HasComponent<ContiguousBlocker>(); },
        [this](IPiece* piece) { OnPieceAdded(piece); });
    pieceRemoved_ =
        SubscribePieceRemoved(gameBoard.Pieces(), [this](IPiece* piece) { OnPieceRemoved(piece); });
}

// Pieces added before the load have set the dirty flag; clearing it after the build spares the
// next tick a second, identical one.
void ContiguousBlockerSystem::LoadLevelData(const LevelData&) {
    BuildChains();
    isDirty_ = false;
}

void ContiguousBlockerSystem::Tick() {
    // Only a blocker coming gives it work.
    SleepTicks();
    if (!isDirty_) return;
    // Cleared before the build, so a blocker added by a ChainBuilt handler sets it again and gets
    // its own rebuild.
    isDirty_ = false;
    BuildChains();
}

void ContiguousBlockerSystem::OnPieceAdded(IPiece* piece) {
    if (piece == nullptr || !piece->Definition().HasComponent<ContiguousBlocker>() ||
        piece->Cell() == nullptr)
        return;
    activeBlockersByCoord_[piece->Cell()->coord()] = piece;
    isDirty_ = true;
    WakeTicks();
    piece->Own(piece->WasHit().Subscribe([this](const HitInfo& hit) { OnPieceWasHit(hit); }));
}

void ContiguousBlockerSystem::OnPieceRemoved(IPiece* piece) {
    if (piece == nullptr) return;
    auto* state = piece->GetState<ContiguousBlockerState>();
    if (state == nullptr) return;
    state->Link = nullptr;
    // Matched by piece and not by coordinate: the piece may have no cell by now, and another
    // blocker may already be registered at its old place. The chain keeps the coordinate, which
    // CheckBlockerChainStatus then passes over.
    std::erase_if(activeBlockersByCoord_, [piece](const auto& e) { return e.second == piece; });
}

void ContiguousBlockerSystem::OnPieceWasHit(const HitInfo& hit) {
    if (hit.piece == nullptr || hit.piece->Cell() == nullptr) return;
    if (const auto* chain =
            ContiguousBlockerUtility::FindActiveChainForBlocker(hit.piece->Cell()->coord(), activeChains_))
        CheckBlockerChainStatus(ContiguousBlockerChain(*chain));
}

// Works in two passes: the first follows directions to form chains and links, the second tries to
// close the open ends. Blockers at x = 0, 1 and 2 that all point right give {0, 1}, then {0, 1,
// 2}; the last one finds nothing at 3 and is left to the second pass.
void ContiguousBlockerSystem::BuildChains() {
    ContiguousBlockerStates all;
    for (IPiece* piece : gameBoard_.Pieces().IteratePieces(CellsFilter::AllCells)) {
        if (piece->Cell() == nullptr || !piece->Definition().HasComponent<ContiguousBlocker>()) continue;
        auto* state = piece->GetState<ContiguousBlockerState>();
        const Coord at = piece->Cell()->coord();
        // The first blocker listed at a coordinate wins, so coordinates in the list are unique and
        // StateAt has one possible answer.
        if (state != nullptr && StateAt(all, at) == nullptr) all.emplace_back(at, state);
    }
    activeChains_.clear();
    for (const auto& [at, state] : all) {
        const Coord target = at + state->DirectionCoord();
        ContiguousBlockerState* targetState = StateAt(all, target);
        // Two different groups never join through a direction, but -1 on either side matches
        // anything: 1 and 2 stay apart, 1 and -1 join.
        if (targetState != nullptr && state->GroupId != -1 && targetState->GroupId != -1 &&
            state->GroupId != targetState->GroupId)
            continue;
        ContiguousBlockerChain* own = ContiguousBlockerUtility::FindActiveChainForBlocker(at, activeChains_);
        ContiguousBlockerChain* targets =
            ContiguousBlockerUtility::FindActiveChainForBlocker(target, activeChains_);
        if (own == nullptr) {
            if (targets != nullptr) {
                AddUnlessPresent(*targets, at);
            } else {
                activeChains_.push_back({at});
            }
        } else if (targets != nullptr && targets != own) {
            // Needed when a link bridges two chains built earlier: with A to B and C to D in
            // place, B pointing at C makes one chain of four. Without it a coordinate could end up
            // in two chains.
            ContiguousBlockerUtility::MergeActiveChains(*own, *targets, activeChains_);
        }
        if (targetState == nullptr) continue;
        state->Link = targetState;
        // Looked up again because push_back or the merge may have moved the chains, leaving own
        // and targets stale. The result cannot be null, as the branches above have put this
        // coordinate in a chain.
        AddUnlessPresent(*ContiguousBlockerUtility::FindActiveChainForBlocker(at, activeChains_), target);
    }
    // Runs after all directions are resolved, since the closing test reads the links of the other
    // members.
    for (const auto& [at, state] : all) {
        if (state->Link != nullptr) continue;
        if (ContiguousBlockerState* partner =
                ContiguousBlockerUtility::FindBestNeighbourToLink(*state, all, activeChains_))
            state->Link = partner;
        state->ChainBuilt.Raise();
    }
}

void ContiguousBlockerSystem::CheckBlockerChainStatus(const ContiguousBlockerChain& chain) {
    std::vector<IPiece*> pieces;
    std::size_t broken = 0;
    for (const Coord at : chain) {
        const auto it = activeBlockersByCoord_.find(at);
        // Blockers that are gone or already dying do not hold the chain back: with three
        // coordinates, one dying and two broken, the count is 2 of 2 and the chain goes.
        if (it == activeBlockersByCoord_.end() || it->second->IsDying()) continue;
        pieces.push_back(it->second);
        const auto* state = it->second->GetState<ContiguousBlockerState>();
        if (state != nullptr && state->IsBroken()) ++broken;
    }
    // The empty test matters because 0 broken of 0 pieces would otherwise count as complete. A
    // piece without the state is never counted as broken, so it keeps the chain alive.
    if (pieces.empty() || broken != pieces.size()) return;
    // The pieces were collected beforehand because Die can lead to removals from the coordinate
    // map, which would upset a walk over it. Signals go out before Die, while the piece is still
    // alive for its handlers.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto* state = pieces[i]->GetState<ContiguousBlockerState>();
        if (state != nullptr) {
            state->ChainRemoved.Raise();
            if (i == 0) activeChainRemoved_.Raise(*state);
        }
        pieces[i]->Die();
    }
}

void ContiguousBlockerSystem::DebugActiveChains() const {
    for (std::size_t i = 0; i < activeChains_.size(); ++i)
        KorvaneModules::KorvaneLogging::Log::Debug(Logging::BoardElementsLogCategory::Instance(), [&] {
            std::string coords;
            for (const Coord at : activeChains_[i])
                coords += at.ToString() + ", ";
            return "Active chain " + std::to_string(i) + " --> " + coords;
        });
}

} // namespace BoardEngine
