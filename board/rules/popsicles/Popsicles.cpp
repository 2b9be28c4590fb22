/*
 * Limits how neighbour hits reach a popsicle and runs the goal that counts its items. The goal
 * takes its amount from the board once, when it is built, and then lowers it by one per collected
 * popsicle item. The tracking list only tells listeners that something changed and leaves the
 * amount alone. Goals are made through a factory that the system registers in its constructor.
 */
#include "board/rules/popsicles/Popsicles.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "core/fibers/BlockPool.h"

#include <algorithm>
#include <limits>

namespace BoardEngine {

namespace {

bool IsPopsicle(const IPiece* piece) {
    return piece != nullptr && piece->Definition().Id() == Popsicles::PieceId;
}

} // namespace

// Asking has a side effect: a neighbour hit that passes is recorded at once under its attack
// scope. If one attack clears two cells beside the popsicle, the first hit passes and the second
// is refused. The record is made before the base class decides, so a hit refused there still uses
// up the scope. Other hit types go straight to the base.
bool Popsicles::IsAttackAllowed(IPiece* piece, const CellAttackInfo& attackInfo) const {
    auto* state = piece != nullptr ? piece->GetState<TwoStageItemsContainerState>() : nullptr;
    if (state != nullptr && attackInfo.hitType == HitType::Neighbor) {
        if (!state->NotYetHitByScopeId(attackInfo.attackScope)) return false;
        state->AddHit(attackInfo.attackScope);
    }
    return TwoStageItemsContainer::IsAttackAllowed(piece, attackInfo);
}

PopsiclesGoalLogic::PopsiclesGoalLogic(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                                       std::shared_ptr<const LevelGoal> levelGoal)
    : ClearAllGoalData(std::move(levelGoal)), pieces_(pieces) {
    popsiclePieces_ = pieceTrackingListFactory.CreateAllPieceTrackingList(
        PieceTypePredicate{[](const IPieceDefinition& type) { return type.Id() == Popsicles::PieceId; }, {}});
    const auto changed = [this](IPiece*) { goalStateChanged_.Raise(); };
    subscriptions_.push_back(popsiclePieces_->Added().Subscribe(changed));
    subscriptions_.push_back(popsiclePieces_->Removed().Subscribe(changed));
    subscriptions_.push_back(
        pieces_.PieceCollectedForGoal().Subscribe([this](IPiece* piece) { HandlePieceCollected(piece); }));
    // Counted from the pieces on the board at this moment, so the goal must be built after the
    // level's popsicles are placed.
    goalAmountLeft_ = GetGoalAmountLeft();
}

bool PopsiclesGoalLogic::IsMatch(const std::string& pieceId, MatchColors colors) const {
    return GoalLogicHelpers::IsMatch(pieceId, pieceId_, colors, MatchColors::None);
}

// A finished goal claims no cell. Otherwise a popsicle on any layer is enough, and empty layers
// are skipped.
bool PopsiclesGoalLogic::CellContributesTowardsActiveGoal(const ICell* cell) const {
    if (cell == nullptr || IsGoalComplete()) return false;
    const auto& layers = cell->PiecesByLayer();
    return std::any_of(layers.begin(), layers.end(), [this](const IPiece* piece) {
        return piece != nullptr && IsMatch(piece->Definition().Id(), MatchColors::None);
    });
}

void PopsiclesGoalLogic::HandlePieceCollected(IPiece* piece) {
    if (!IsPopsicle(piece)) return;
    // Items of popsicles made after the set-up were never counted in: stop at 0, where the goal is
    // complete.
    if (goalAmountLeft_ > 0) --goalAmountLeft_;
    // The amount is lowered before the signals, so listeners read the new value. They are told
    // even when it was already 0.
    pieceCollected_.Raise(piece);
    goalStateChanged_.Raise();
}

std::int32_t PopsiclesGoalLogic::GetGoalAmountLeft() const {
    // One hit point stands for one item, and negative values count as 0: popsicles with 4, 0 and
    // -1 give 4. The sum is kept in 64 bits and capped on return, so it cannot wrap.
    std::int64_t items = 0;
    for (IPiece* piece : pieces_.IteratePieces(CellsFilter::OnlyEnabledCells))
        if (IsPopsicle(piece))
            if (const auto* state = piece->GetState<TwoStageItemsContainerState>())
                items += std::max(0, state->HitPoints());
    return static_cast<std::int32_t>(std::min<std::int64_t>(items, std::numeric_limits<std::int32_t>::max()));
}

PopsiclesSystem::PopsiclesSystem(IPieces& pieces, IGoalLogicFactoryRegistry& goalLogicFactoryRegistry,
                                 IPieceTrackingListFactory& pieceTrackingListFactory) {
    goalLogicFactoryRegistry.Register(
        Fibers::MakePooledShared<PopsiclesGoalLogicFactory>(pieces, pieceTrackingListFactory));
}

} // namespace BoardEngine
