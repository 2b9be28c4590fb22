/*
 * Tracks a level goal for bubbles, counting the goal's own piece id and the countable generators
 * alike. A tracking list reports pieces that come and go, and the goal turns these reports into
 * its own signals. For a clear-all goal the amount left is the pieces tracked now plus the
 * generators still expected from the spawning configuration. For other goals it is a counter that
 * starts at the goal's amount and falls in ConsumePieceToGoal.
 */
#include "board/rules/bubbles/BubbleGoalLogic.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"

#include <algorithm>

namespace BoardEngine {

// The parameter is moved from, so pieceId_ and amountLeft_ read the levelGoal_ member, which must
// therefore be declared before them in the class.
BubbleGoalLogic::BubbleGoalLogic(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                                 std::shared_ptr<const LevelGoal> levelGoal,
                                 const SpawningConfiguration* spawningConfiguration)
    : pieces_(pieces), levelGoal_(std::move(levelGoal)), spawningConfiguration_(spawningConfiguration),
      pieceId_(levelGoal_->PieceId.value_or("")), amountLeft_(levelGoal_->Amount) {
    pieceTrackingList_ = pieceTrackingListFactory.CreateAllPieceTrackingList(
        PieceTypePredicate{[this](const IPieceDefinition& type) {
                               const std::string& id = type.Id();
                               return id == pieceId_ || IsCountableGenerator(id);
                           },
                           {}});
    onAdded_ = pieceTrackingList_->Added().Subscribe([this](IPiece* piece) { AddedToList(piece); });
    onRemoved_ = pieceTrackingList_->Removed().Subscribe([this](IPiece* piece) { RemovedFromList(piece); });
    InitializePDSCount();
}

bool BubbleGoalLogic::IsCountableGenerator(const std::string& pieceId) {
    return std::any_of(CountableBubbleGenerators.begin(), CountableBubbleGenerators.end(),
                       [&](const char* id) { return pieceId == id; });
}

bool BubbleGoalLogic::IsEligible(const IPiece* piece) const {
    const std::string& id = piece->Definition().Id();
    return id == pieceId_ || IsCountableGenerator(id);
}

// The colour is ignored; the id alone decides.
bool BubbleGoalLogic::IsMatch(const std::string& pieceId, MatchColors) const {
    return pieceId == pieceId_ || IsCountableGenerator(pieceId);
}

void BubbleGoalLogic::InitializePDSCount() {
    if (spawningConfiguration_ == nullptr) return;
    const auto& predetermined = spawningConfiguration_->PreDeterminedPieces;
    const auto generators =
        std::count_if(predetermined.begin(), predetermined.end(), [](const PieceData& piece) {
            return piece.Id.has_value() && IsCountableGenerator(*piece.Id);
        });
    // Two generators in the list, spawned 3 times, give 6 expected ones. The product is formed in
    // 64 bits and capped, so large settings cannot overflow. With unlimited spawning there is no
    // finite number to expect, and the field is left as it was.
    if (!spawningConfiguration_->PreDeterminedPiecesSpawnUnlimitedTimes && levelGoal_->IsClearAllGoal)
        amountFromPDS_ = static_cast<std::int32_t>(std::min<std::int64_t>(
            std::int64_t{generators} * spawningConfiguration_->PreDeterminedPiecesTimesToSpawn, INT32_MAX));
}

// With 4 pieces tracked and 6 generators expected, a clear-all goal has 10 left.
std::int32_t BubbleGoalLogic::GoalAmountLeft() const {
    if (!levelGoal_->IsClearAllGoal) return amountLeft_;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{pieceTrackingList_->Count()} + amountFromPDS_, INT32_MAX));
}

// Stops at zero. A clear-all goal does not read this counter for its amount left.
void BubbleGoalLogic::ConsumePieceToGoal(IPiece* piece) {
    if (amountLeft_ > 0 && IsMatch(piece->Definition().Id(), MatchColors::None)) --amountLeft_;
}

// Only the cell's top piece is considered, and it does not count while it is busy with the layer
// hittable spawner's state.
bool BubbleGoalLogic::CellContributesTowardsActiveGoal(const ICell* cell) const {
    if (cell == nullptr || IsGoalComplete()) return false;
    const IPiece* top = cell->GetTopPiece();
    return top != nullptr && IsEligible(top) &&
           !top->Busyness().IsBusyWith<LayerHittableSpawnerSystem::BusyState>();
}

void BubbleGoalLogic::AddedToList(IPiece* piece) {
    if (piece->States().GetStateImplementing<IGoalTrackingIgnoreAddingState>()) return;
    if (levelGoal_->IsClearAllGoal) {
        if (IsCountableGenerator(piece->Definition().Id())) {
            // An anticipated generator only moves from the pieces to come to the tracked ones.
            if (amountFromPDS_ < 1) pieceAdded_.Raise(piece);
            // Tracking adds one and this takes one away, so the total stays the same: 4 tracked
            // and 2 expected become 5 and 1. The test above has to come first, or the last
            // expected generator would be announced as an extra piece.
            amountFromPDS_ = std::max(0, amountFromPDS_ - 1);
        } else {
            pieceAdded_.Raise(piece);
        }
    }
    goalStateChanged_.Raise();
}

// Unless the piece's state opts out, each removal from the list is reported as collected;
// amountLeft_ is not touched here.
void BubbleGoalLogic::RemovedFromList(IPiece* piece) {
    if (piece->States().GetStateImplementing<IGoalTrackingIgnoreRemovingState>()) return;
    pieceCollected_.Raise(piece);
    goalStateChanged_.Raise();
}

// For a clear-all goal this counts only the tracked pieces and leaves out the expected generators,
// unlike GoalAmountLeft. For other goals, an empty hit point map makes the distance the amount
// left, one step for each piece.
std::int32_t BubbleGoalLogic::CalculateGoalDistance() const {
    if (levelGoal_->IsClearAllGoal) return pieceTrackingList_->Count();
    if (amountLeft_ < 1) return 0;
    const auto map = GoalLogicHelpers::GetHitPointsCounterMap(pieces_, pieceId_, MatchColors::None);
    if (map.empty()) return amountLeft_;
    return GoalLogicHelpers::GetGoalDistance(
        map, amountLeft_, GoalLogicHelpers::GetSpawner(spawningConfiguration_, pieceId_, MatchColors::None));
}

// The goal keeps the configuration as a plain pointer, so a configuration passed in must outlive
// it; null means that no generators are expected.
std::shared_ptr<IGoalData>
BubbleGoalLogicFactory::CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                                     const SpawningConfiguration* spawningConfiguration) {
    return std::make_shared<BubbleGoalLogic>(pieces_, pieceTrackingListFactory_, std::move(assetGoal),
                                             spawningConfiguration);
}

} // namespace BoardEngine
