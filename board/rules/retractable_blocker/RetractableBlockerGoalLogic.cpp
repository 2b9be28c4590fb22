/*
 * Tracks a level goal by whole chains: only the link without a parent is listed and counted. A
 * tracking list filtered by piece id and that rule feeds the added and collected signals. The
 * amount left comes from the list's count for clear-all goals, and otherwise from a counter that
 * goes down as pieces are consumed.
 */
#include "board/rules/retractable_blocker/RetractableBlockerGoalLogic.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"

namespace BoardEngine {

RetractableBlockerGoalLogic::RetractableBlockerGoalLogic(IPieceTrackingListFactory& pieceTrackingListFactory,
                                                         std::shared_ptr<const LevelGoal> levelGoal)
    : levelGoal_(std::move(levelGoal)), pieceId_(levelGoal_->PieceId.value_or("")),
      amountLeft_(levelGoal_->Amount) {
    // The predicate reads `pieceId_` through `this`, so the id must be set before the list is
    // made.
    pieceTrackingList_ = pieceTrackingListFactory.CreateAllPieceTrackingList(
        PieceTypePredicate{[this](const IPieceDefinition& type) { return type.Id() == pieceId_; },
                           [](IPiece* piece) { return IsLastBlocker(piece); }});
    onAdded_ = pieceTrackingList_->Added().Subscribe([this](IPiece* piece) { AddedToList(piece); });
    onRemoved_ = pieceTrackingList_->Removed().Subscribe([this](IPiece* piece) { RemovedFromList(piece); });
}

// Goes by the current pointer, so a link whose parent has been removed passes too.
bool RetractableBlockerGoalLogic::IsLastBlocker(const IPiece* piece) {
    const auto* state = piece->States().GetState<RetractableBlockerState>();
    return state != nullptr && state->Parent == nullptr;
}

bool RetractableBlockerGoalLogic::PieceTrackingPredicate(const IPiece* piece) const {
    return piece != nullptr && piece->Definition().Id() == pieceId_ && IsLastBlocker(piece);
}

std::int32_t RetractableBlockerGoalLogic::GoalAmountLeft() const {
    return levelGoal_->IsClearAllGoal ? pieceTrackingList_->Count() : amountLeft_;
}

bool RetractableBlockerGoalLogic::IsMatch(const std::string& pieceId, MatchColors) const {
    return pieceId == pieceId_;
}

bool RetractableBlockerGoalLogic::CellContributesTowardsActiveGoal(const ICell* cell) const {
    if (cell == nullptr || IsGoalComplete()) return false;
    return PieceTrackingPredicate(cell->GetPiece());
}

void RetractableBlockerGoalLogic::ConsumePieceToGoal(IPiece* piece) {
    // The counter stops at 0, and a link that still has a parent does not lower it.
    if (amountLeft_ > 0 && piece != nullptr && IsMatch(piece->Definition().Id(), MatchColors::None) &&
        IsLastBlocker(piece))
        --amountLeft_;
}

void RetractableBlockerGoalLogic::AddedToList(IPiece* piece) {
    // Such a piece raises no signals here, though the tracking list has already reported it.
    if (piece->States().GetStateImplementing<IGoalTrackingIgnoreAddingState>()) return;
    pieceAdded_.Raise(piece);
    goalStateChanged_.Raise();
}

void RetractableBlockerGoalLogic::RemovedFromList(IPiece* piece) {
    if (piece->States().GetStateImplementing<IGoalTrackingIgnoreRemovingState>()) return;
    pieceCollected_.Raise(piece);
    goalStateChanged_.Raise();
}

// Adds up the links of the listed chains as the hits they still need. A start that dies with the
// last other link is left out: a chain of 4 gives 3 with that flag and 4 without.
std::int32_t RetractableBlockerGoalLogic::CalculateGoalDistance() const {
    std::int32_t distance = 0;
    for (IPiece* piece : pieceTrackingList_->GetAllPieces()) {
        const auto* root = piece->States().GetState<RetractableBlockerState>();
        // Walking from a link that has a parent would count its part of the chain twice.
        if (root == nullptr || root->Parent != nullptr) continue;
        for (const RetractableBlockerState* link = root; link != nullptr; link = link->Child)
            if (!(link->IsStartPoint() && link->DestroyStartWhenItsLastPiece)) ++distance;
    }
    return distance;
}

std::shared_ptr<IGoalData>
RetractableBlockerGoalLogicFactory::CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                                                 const SpawningConfiguration*) {
    return std::make_shared<RetractableBlockerGoalLogic>(pieceTrackingListFactory_, std::move(assetGoal));
}

} // namespace BoardEngine
