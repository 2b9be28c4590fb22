/*
 * Puts a weighted number on the work that collectables and flower beds still ask for. Each
 * calculator takes its weight from the pieces it has claimed, so with none claimed all three
 * return 0. The first works from those pieces alone, the second walks the board's clusters, and
 * the third sets the colour goals against the normal pieces on the board. The result is returned
 * and also filed in the proximity map under the calculator's name, though the flower beds file
 * only a positive one.
 */
#include "board/rules/proximity/CollectableCalculators.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/SwitchCollectableState.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectable.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectableSystem.h"

#include <algorithm>

namespace KorvaneModules::BoardProximityToCompletion {

using namespace BoardEngine;

// The work grows with the square of the pieces left, divided by how many can be worked on at once.
// A piece without a SwitchCollectableState still counts in n but has no say in the divisor.
float SwitchCollectibleProximityCalculatorComponent::CalculateProximityValue(IGameBoard&,
                                                                             ProximityMap& proximityMap,
                                                                             const IProximityGoalPieces&) {
    const auto& pieces = PiecesToIterateOn();
    const auto n = static_cast<std::int32_t>(pieces.size());
    const float w = pieces.empty() ? 0.0f : GetIdWeight(pieces.front()->Definition().Id());
    std::int32_t activeAtOnce = 0;
    std::int32_t hittable = 0;
    for (IPiece* piece : pieces) {
        const auto* state = piece->GetState<SwitchCollectableState>();
        if (state == nullptr) continue;
        activeAtOnce = std::max(activeAtOnce, state->AmountOfPieceTypesActiveAtOnce);
        if (state->CanBeHit) ++hittable;
    }
    // Fewer collectables left than may be active at once: they are worked through the active ones.
    const std::int32_t divisor = n < activeAtOnce && hittable != 0 ? hittable : std::max(activeAtOnce, 1);
    // With 6 pieces and 2 active at once this is 6 / 2 * 6 = 18 weights. With 2 pieces, 3 active
    // at once and 1 hittable, the divisor is 1 and the result 4 weights.
    const float value = w * ((static_cast<float>(n) / static_cast<float>(divisor)) * static_cast<float>(n));
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

// The claimed pieces supply only the weight, that of the first one; the hits come from the cluster
// system. A board without that system files and returns 0.
float AdjacentSwitchCollectibleProximityCalculatorComponent::CalculateProximityValue(
    IGameBoard& gameBoard, ProximityMap& proximityMap, const IProximityGoalPieces&) {
    const auto& pieces = PiecesToIterateOn();
    const float w = pieces.empty() ? 0.0f : GetIdWeight(pieces.front()->Definition().Id());
    float value = 0.0f;
    if (const auto* system = gameBoard.GetSystem<AdjacentSwitchCollectableSystem>()) {
        for (const auto& cluster : system->Clusters().GetClusters()) {
            if (!cluster) continue;
            const auto birds = static_cast<float>(cluster->GetBirdCount());
            // At least 1, so that a cluster reporting no size cannot cause a division by zero.
            const auto divisor = static_cast<float>(std::max(cluster->ClusterSize(), 1));
            for (const AdjacentSwitchCollectableState* state : cluster->GetStates()) {
                if (state == nullptr) continue;
                // In a cluster of size 4 with 1 bird, a state without the collectable and with 2
                // hit points adds 0.25 * 2 = 0.5 weights; the one holding it would add 2.
                const float share = state->HasCollectable ? 1.0f : birds / divisor;
                value += w * share * static_cast<float>(state->HitPoints());
            }
        }
    }
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

// Adds to the counts without clearing them, so the caller must empty the map first.
void FlowerBedProximityCalculatorComponent::FillOutNormalPieceOfColorOnBoard(const IGameBoard& gameBoard) {
    for (IPiece* piece : gameBoard.Pieces().IteratePieces(CellsFilter::OnlyEnabledCells)) {
        if (piece->Definition().Id() != NORMAL_PIECE_ID) continue;
        if (const auto* colorable = piece->GetState<ColorableState>())
            normalPieceOfColorOnBoard_[colorable->Colors] += 1;
    }
}

float FlowerBedProximityCalculatorComponent::CalculateProximityValue(IGameBoard& gameBoard,
                                                                     ProximityMap& proximityMap,
                                                                     const IProximityGoalPieces&) {
    // A board that tracks no goals asks for no colour.
    const auto* goals = gameBoard.GetSystem<GoalsTracker>();
    if (goals == nullptr || !goals->HasGoalWithId(NORMAL_PIECE_ID)) return 0.0f;
    normalPieceColorGoal_.clear();
    for (const auto& goal : goals->CollectGoals())
        if (goal->PieceId() == NORMAL_PIECE_ID && !goal->IsGoalComplete())
            normalPieceColorGoal_[goal->Colors()] += goal->GoalAmountLeft();
    // The id may have a goal and still leave nothing here, when all its goals are complete.
    if (normalPieceColorGoal_.empty()) return 0.0f;

    flowerBedColors_.clear();
    float w = 1.0f;
    for (IPiece* bed : PiecesToIterateOn()) {
        if (const auto* colorable = bed->GetState<ColorableState>())
            flowerBedColors_.insert(colorable->Colors);
        // One weight serves the whole sum: the last bed's.
        w = GetIdWeight(bed->Definition());
    }
    normalPieceOfColorOnBoard_.clear();
    bool counted = false;
    float value = 0.0f;
    for (const auto& [colors, amountLeft] : normalPieceColorGoal_) {
        if (!flowerBedColors_.contains(colors)) continue;
        // The board is walked at most once, and not at all when no wanted colour belongs to a bed.
        if (!counted) {
            FillOutNormalPieceOfColorOnBoard(gameBoard);
            counted = true;
        }
        const auto onBoard = normalPieceOfColorOnBoard_.find(colors);
        const std::int32_t o = onBoard != normalPieceOfColorOnBoard_.end() ? onBoard->second : 0;
        // With 12 left to collect and 9 on the board, 3 weights are added; with 12 or more on the
        // board, none.
        if (o < amountLeft) value += w * static_cast<float>(amountLeft - o);
    }
    if (value > 0.0f) proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

} // namespace KorvaneModules::BoardProximityToCompletion
