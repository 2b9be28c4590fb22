/*
 * Lets gatherer pieces collect matching pieces as these are removed from the board, and die when
 * their goal is met. GathererSystem offers each removed piece to the gatherers on the board and
 * starts a delayed routine for each one that accepts it. GathererState books a piece in two steps,
 * first as under way and, after the delay, as gathered.
 */
#include "board/rules/gatherer/Gatherer.h"

#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/CoordExtensions.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/engine/play/GoalLogics.h"

#include <algorithm>

namespace BoardEngine {

using TargetValueEvaluation::Elements::IGatherer;

// Pieces under way count against the goal, so no more are claimed than it needs. With a goal of
// 10, 7 gathered and 3 under way, 3 + 7 < 10 fails and the next piece is refused.
bool GathererState::CanGatherMore() const {
    return static_cast<std::int64_t>(gatheringPieces_.size()) + AmountGathered < Goal;
}

void GathererState::StartGatheringPiece(IPiece* piece) {
    if (!CanGatherMore()) return;
    gatheringPieces_.push_back(piece);
    StartedGatheringPiece.Raise(piece);
}

// The entry leaves the list as the count rises, so the sum tested by CanGatherMore stays the same.
// Testing for equality raises GoalReached at the step that meets the goal and not again for a
// count beyond it.
void GathererState::FinishGatheringPiece(IPiece* piece) {
    if (auto it = std::find(gatheringPieces_.begin(), gatheringPieces_.end(), piece);
        it != gatheringPieces_.end())
        gatheringPieces_.erase(it);
    ++AmountGathered;
    AmountGatheredChanged.Raise();
    if (AmountGathered == Goal) GoalReached.Raise();
}

bool GathererState::CanGatherPiece(IPiece* piece, const ColorableState* otherColorableState,
                                   const IGatherer& gatherer) const {
    if (piece->States().GetStateImplementing<IGoalTrackingIgnoreRemovingState>() != nullptr) return false;
    return CanGatherPiece(piece->Definition(), otherColorableState, gatherer);
}

// Looks at gathered pieces only, not at those under way, which is why OnPieceRemoved asks
// CanGatherMore as well.
bool GathererState::CanGatherPiece(const IPieceDefinition& pieceDefinition,
                                   const ColorableState* otherColorableState,
                                   const IGatherer& gatherer) const {
    return AmountGathered < Goal && IsTargetPiece(pieceDefinition, otherColorableState, gatherer);
}

// A gatherer without a ColorableState takes its target piece in any colour. One that has it needs
// equal Colors, and so refuses a piece that has no colour state.
bool GathererState::IsTargetPiece(const IPieceDefinition& pieceDefinition,
                                  const ColorableState* otherColorableState,
                                  const IGatherer& gatherer) const {
    const auto* component = dynamic_cast<const Gatherer*>(&gatherer);
    if (component == nullptr || pieceDefinition.Id() != component->TargetedPiece()) return false;
    const auto* own = Piece() != nullptr ? Piece()->GetState<ColorableState>() : nullptr;
    return own == nullptr || (otherColorableState != nullptr && otherColorableState->Colors == own->Colors);
}

// Only the marker kGoalOfDefinition is replaced; a goal that was set otherwise is kept.
void GathererState::Initialized() {
    if (Goal != kGoalOfDefinition || Piece() == nullptr) return;
    if (const auto* gatherer = Piece()->Definition().GetComponent<Gatherer>()) Goal = gatherer->goal;
}

// The copy shares the pointers to the pieces under way, but starts without the subscribers of this
// state's signals.
std::shared_ptr<IRuntimeState> GathererState::CreateCopy() const {
    auto copy = std::make_shared<GathererState>();
    copy->Goal = Goal;
    copy->AmountGathered = AmountGathered;
    copy->gatheringPieces_ = gatheringPieces_;
    return copy;
}

// Compares how many pieces are under way, not which ones.
bool GathererState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const GathererState*>(other);
    return o != nullptr && o->Goal == Goal && o->AmountGathered == AmountGathered &&
           o->gatheringPieces_.size() == gatheringPieces_.size();
}

GathererSystem::GathererSystem(IPieces& pieces, ICells& cells, IGameBoard& gameBoard)
    : pieces_(pieces), cells_(cells), gameBoard_(gameBoard) {}

const std::vector<GathererState*>& GathererSystem::States() const {
    if (!cache_) cache_ = std::make_unique<PieceStateCache<GathererState>>(pieces_, cells_);
    return cache_->CachedStates();
}

std::vector<TargetValueEvaluation::Elements::IGathererState*> GathererSystem::GathererStates() const {
    const auto& states = States();
    return {states.begin(), states.end()};
}

void GathererSystem::Start() {
    // Called to build the cache before the first removal arrives.
    States();
    // Drops an earlier subscription first, so a second Start does not leave two handlers side by
    // side.
    pieceRemoved_.Reset();
    pieceRemoved_ = SubscribePieceRemoved(pieces_, [this](IPiece* piece) { OnPieceRemoved(piece); });
}

// At 0.1 per cell and a cut-off of 0.2, a distance of 5 gives 0.3. A distance of 1 gives -0.1,
// which GatherPiece takes as no wait.
float GathererSystem::GetWaitingTime(const ICell* startingCell, const ICell* endingCell,
                                     const Gatherer& gatherer) {
    return CoordExtensions::Distance(startingCell->coord(), endingCell->coord()) *
               gatherer.GatheringTimePerCell() -
           gatherer.GatheringEarlyCutOffTime();
}

// One blocked cell among those the gatherer covers is enough. Offsets count from its primary
// position, and coordinates without a cell are skipped.
bool GathererSystem::HasGathererBlocker(const GathererState& gathererState) const {
    const IPiece* piece = gathererState.Piece();
    if (piece == nullptr || piece->Cell() == nullptr) return false;
    const Coord origin = piece->Cell()->coord();
    if (piece->Cell()->HasComponentInAnyLayer<GathererBlocker>()) return true;
    if (piece->CellOccupancy() == nullptr) return false;
    for (const Coord offset : piece->CellOccupancy()->IterateCoords())
        if (const ICell* cell = cells_.Get(origin + offset);
            cell != nullptr && cell->HasComponentInAnyLayer<GathererBlocker>())
            return true;
    return false;
}

void GathererSystem::OnPieceRemoved(IPiece* piece) {
    const ICell* from = piece->Cell();
    if (from == nullptr) return;
    // Every piece removed passes here, and most boards hold no gatherer.
    if (States().empty()) return;
    const auto* colours = piece->GetState<ColorableState>();
    // A copy: a gatherer that dies of this piece leaves the cache while the walk goes on.
    const std::vector<GathererState*> states = States();
    for (GathererState* state : states) {
        IPiece* gathererPiece = state->Piece();
        if (gathererPiece == nullptr || gathererPiece == piece || gathererPiece->Cell() == nullptr) continue;
        const auto* gatherer = gathererPiece->Definition().GetComponent<Gatherer>();
        if (gatherer == nullptr || !state->CanGatherMore() ||
            !state->CanGatherPiece(piece, colours, *gatherer) || HasGathererBlocker(*state))
            continue;
        // Booked before the routine starts, so the next removal already finds this piece counted.
        // The walk goes on afterwards, and one removed piece can serve several gatherers.
        state->StartGatheringPiece(piece);
        gameBoard_.RunLogic(GatherPiece(&gameBoard_, piece, gathererPiece,
                                        GetWaitingTime(from, gathererPiece->Cell(), *gatherer)));
    }
}

Fibers::Routine GathererSystem::GatherPiece(IGameBoard* board, IPiece* piece, IPiece* gathererPiece,
                                            float seconds) {
    if (seconds > 0.0f) co_yield BoardTime::Wait(board->Clock(), seconds);
    auto* state = gathererPiece->GetState<GathererState>();
    if (state == nullptr) co_return;
    state->FinishGatheringPiece(piece);
    // Of several routines ending for one gatherer, the one that meets the goal kills it, unless it
    // is already dying or off the board.
    if (state->AmountGathered == state->Goal && !gathererPiece->IsDying() && gathererPiece->Cell() != nullptr)
        gathererPiece->Die();
}

} // namespace BoardEngine
