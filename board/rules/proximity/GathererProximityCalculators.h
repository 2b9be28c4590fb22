#pragma once

#include "board/rules/proximity/ProximityCalculators.h"

namespace KorvaneModules::BoardProximityToCompletion {

// A gatherer counts the pieces it still has to take in.
class GathererProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "GathererProximityCalculatorComponent"; }
};

// A space rocket counts what it still has to gather, whatever its weight.
class SpaceRocketProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "SpaceRocketProximityCalculatorComponent"; }
};

} // namespace KorvaneModules::BoardProximityToCompletion
