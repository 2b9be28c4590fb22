/*
 * Turns what gatherers on the board still lack into a proximity value: each claimed piece holding
 * a GathererState adds Goal minus AmountGathered, and the sum is both reported to the map and
 * returned.
 */
#include "board/rules/proximity/GathererProximityCalculators.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/gatherer/Gatherer.h"

namespace KorvaneModules::BoardProximityToCompletion {

using namespace BoardEngine;

float GathererProximityCalculatorComponent::CalculateProximityValue(IGameBoard&, ProximityMap& proximityMap,
                                                                    const IProximityGoalPieces&) {
    // With Goal 10, AmountGathered 4 and a weight of 2, a piece adds 12. A piece without the state
    // is passed over and adds nothing.
    float value = 0.0f;
    for (IPiece* piece : PiecesToIterateOn())
        if (const auto* state = piece->GetState<GathererState>())
            value +=
                GetIdWeight(piece->Definition()) * static_cast<float>(state->Goal - state->AmountGathered);
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

float SpaceRocketProximityCalculatorComponent::CalculateProximityValue(IGameBoard&,
                                                                       ProximityMap& proximityMap,
                                                                       const IProximityGoalPieces&) {
    // The same piece with 6 left adds 6 here, as no weight is looked up.
    float value = 0.0f;
    for (IPiece* piece : PiecesToIterateOn())
        if (const auto* state = piece->GetState<GathererState>())
            value += static_cast<float>(state->Goal - state->AmountGathered);
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

} // namespace KorvaneModules::BoardProximityToCompletion
