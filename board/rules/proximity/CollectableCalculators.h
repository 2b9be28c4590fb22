#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/rules/proximity/ProximityCalculators.h"

#include <cstdint>
#include <map>
#include <set>

namespace KorvaneModules::BoardProximityToCompletion {

// Switch collectables as a whole: the claimed ones, spread over those active at once.
class SwitchCollectibleProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "SwitchCollectibleProximityCalculatorComponent"; }
};

// Every adjacent-switch cluster of the board: a state holding its collectable counts its hits in
// full, the others by the cluster's share of collectables.
class AdjacentSwitchCollectibleProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override {
        return "AdjacentSwitchCollectibleProximityCalculatorComponent";
    }
};

// The normal pieces of the flower beds' colours that the colour goals still need beyond those on
// the board.
class FlowerBedProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    static constexpr const char* NORMAL_PIECE_ID = "n";

    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "FlowerBedProximityCalculatorComponent"; }

private:
    void FillOutNormalPieceOfColorOnBoard(const IGameBoard& gameBoard);

    std::map<BoardEngine::MatchColors, std::int32_t> normalPieceColorGoal_;
    std::map<BoardEngine::MatchColors, std::int32_t> normalPieceOfColorOnBoard_;
    std::set<BoardEngine::MatchColors> flowerBedColors_;
};

} // namespace KorvaneModules::BoardProximityToCompletion
