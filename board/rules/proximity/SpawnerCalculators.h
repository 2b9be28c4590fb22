#pragma once

#include "board/rules/proximity/ProximityCalculators.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace KorvaneModules::BoardProximityToCompletion {

// The goal pieces spawners still have to release beyond those on the board; the first spawner of
// each type counts for all of its kind.
class HittableSpawnersProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "HittableSpawnersProximityCalculatorComponent"; }

private:
    std::unordered_set<std::string> alreadyCalculatedPieceIds_;
    struct Need {
        const std::string* spawnedId;
        std::int32_t left;
        float weight;
        std::int32_t onBoard;
    };
    std::vector<Need> needs_;
};

// A pendant: five weights before its hit, four until it releases, then its released pieces' hits.
class PendantProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "PendantProximityCalculatorComponent"; }
};

// A two-stage container's items, plus one for opening it while it is closed.
class TwoStageContainerProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "TwoStageContainerProximityCalculatorComponent"; }
};

// Each locked area by what its goal still asks for.
class UnlockableAreaProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float unlockableAreaWeight = 1.0f;

    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "UnlockableAreaProximityCalculatorComponent"; }
};

} // namespace KorvaneModules::BoardProximityToCompletion
