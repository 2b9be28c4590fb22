#pragma once

#include "board/rules/proximity/ProximityCalculators.h"

namespace KorvaneModules::BoardProximityToCompletion {

// The bubble goal's distance left, weighed by the bubble's weight.
class BubbleProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    static constexpr const char* BubbleId = "c";

    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "BubbleProximityCalculatorComponent"; }
};

// Each goal of a supported id by its distance left and the id's own weight.
class CustomWeightProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "CustomWeightProximityCalculatorComponent"; }
};

} // namespace KorvaneModules::BoardProximityToCompletion
