#pragma once

#include "board/rules/proximity/ProximityCalculators.h"

#include <cstdint>
#include <map>

namespace KorvaneModules::BoardProximityToCompletion {

// A cage counts when it holds a goal piece.
class CageProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "CageProximityCalculatorComponent"; }
};

// Retractable chains count only in levels that ask for them.
class RetractableBlockerProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "RetractableBlockerProximityCalculatorComponent"; }
};

// A nest's hits, plus the whole board's height its pieces must travel.
class OwlNestProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "OwlNestProximityCalculatorComponent"; }
};

// Blockers cleared by groups: the weakest piece of a group counts in full, the others by their
// mean hit points times a multiplier.
class GroupedBlockerProximityCalculator : public BoardProximityCalculatorComponent {
public:
    float nonLowestHpMultiplier = 0.2f;

    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;

protected:
    // Whether the piece counts, and its group.
    virtual bool GroupOf(const IPiece& piece, std::int32_t& group) const = 0;

private:
    std::map<std::int32_t, std::int32_t> groupToLowestHp_;
    std::map<std::int32_t, std::int32_t> groupToTotalHp_;
    std::map<std::int32_t, std::int32_t> groupToGroupSize_;
};

class SoilProximityCalculatorComponent final : public GroupedBlockerProximityCalculator {
public:
    const char* CalculatorName() const override { return "SoilProximityCalculatorComponent"; }

private:
    bool GroupOf(const IPiece& piece, std::int32_t& group) const override;
};

class WindowProximityCalculatorComponent final : public GroupedBlockerProximityCalculator {
public:
    const char* CalculatorName() const override { return "WindowProximityCalculatorComponent"; }

private:
    bool GroupOf(const IPiece& piece, std::int32_t& group) const override;
};

} // namespace KorvaneModules::BoardProximityToCompletion
