/*
 * Measures goals by the amount they have left and not by the pieces on the board: one calculator
 * asks the goal pieces about a single fixed id, the other walks the tracker's goals.
 */
#include "board/rules/proximity/GoalAmountCalculators.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"

namespace KorvaneModules::BoardProximityToCompletion {

float BubbleProximityCalculatorComponent::CalculateProximityValue(IGameBoard&, ProximityMap& proximityMap,
                                                                  const IProximityGoalPieces& goalPieces) {
    const float value = GetIdWeight(BubbleId) *
                        static_cast<float>(goalPieces.GetGoalAmountLeftForNoneColorablePiece(BubbleId));
    // Reported even when nothing is left, as a value of 0.
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

float CustomWeightProximityCalculatorComponent::CalculateProximityValue(IGameBoard& gameBoard,
                                                                        ProximityMap& proximityMap,
                                                                        const IProximityGoalPieces&) {
    // A board that tracks no goals has none to weigh.
    const auto* goals = gameBoard.GetSystem<BoardEngine::GoalsTracker>();
    if (goals == nullptr) return 0.0f;
    float value = 0.0f;
    for (const auto& goal : goals->CollectGoals()) {
        // Goals of other ids are left out of both the sum and the map.
        if (!SupportsPieceId(goal->PieceId())) continue;
        const float work = GetIdWeight(goal->PieceId()) * static_cast<float>(goal->GoalDistanceLeft());
        // Reported under the goal's id and not the calculator's name. Weight 1.5 with 4 left
        // reports 6.
        proximityMap.AddValueInfo(goal->PieceId(), work);
        value += work;
    }
    return value;
}

} // namespace KorvaneModules::BoardProximityToCompletion
