#pragma once

#include "board/rules/proximity/ProximityCalculators.h"

namespace KorvaneModules::BoardProximityToCompletion {

// A nest's hits, plus the whole board's height its pieces must travel.
class OwlNestProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "OwlNestProximityCalculatorComponent"; }
};

// Adds the nests' calculator to the shipped set's object (`OwlNestProximityCalculator`).
BoardProximityCalculatorComponent* AddOwlNestProximityCalculator(Engine::GameObject& root);

} // namespace KorvaneModules::BoardProximityToCompletion
