/*
 * Estimates how much the owl nests add to the distance from finishing the board. Each claimed nest
 * contributes its hit points and a travel cost taken from the row count, both weighted by piece
 * id. The sum is written to the shared map and also returned.
 */
#include "board/rules/owl_nest/OwlNestProximityCalculator.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/owl_nest/OwlNestTypes.h"
#include "platform/engine/core/GameObject.h"

namespace KorvaneModules::BoardProximityToCompletion {

using namespace BoardEngine;

float OwlNestProximityCalculatorComponent::CalculateProximityValue(IGameBoard& gameBoard,
                                                                   ProximityMap& proximityMap,
                                                                   const IProximityGoalPieces&) {
    const auto rows = static_cast<float>(gameBoard.Cells().Rows());
    float value = 0.0f;
    for (IPiece* piece : PiecesToIterateOn()) {
        const auto* health = piece->GetState<HealthState>();
        if (health == nullptr) continue;
        const float w = GetIdWeight(piece->Definition().Id());
        // With weight 1.5, 3 hit points and 9 rows this adds 4.5 + 27 = 31.5; at zero hit points
        // the travel part alone still counts.
        value += w * static_cast<float>(health->HitPoints()) + w * (2.0f * rows);
    }
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

// The nests claim their pieces right after the cages.
BoardProximityCalculatorComponent* AddOwlNestProximityCalculator(Engine::GameObject& root) {
    auto* nests = root.AddComponent<OwlNestProximityCalculatorComponent>();
    nests->processingOrder = 20;
    // Repeats the value of OwlNest::NestId, so the two must change together.
    nests->supportedPieceDefinitions = {{"on"}};
    return nests;
}

} // namespace KorvaneModules::BoardProximityToCompletion

namespace BoardEngine {

const ElementProximityCalculator OwlNestProximityCalculator{
    "CageProximityCalculatorComponent",
    &KorvaneModules::BoardProximityToCompletion::AddOwlNestProximityCalculator};

} // namespace BoardEngine
