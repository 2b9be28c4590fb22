#pragma once

#include "board/engine/grid/Coord.h"
#include "board/rules/proximity/ProximityCalculators.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace KorvaneModules::BoardProximityToCompletion {

// A cage counts when it holds a goal piece.
class CageProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "CageProximityCalculatorComponent"; }
};

// A chain link's hit; a broken link counts what the template gives it (nothing unless set).
class ContiguousBlockerProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float brokenBlockerWeight = 0.0f;

    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "ContiguousBlockerProximityCalculatorComponent"; }
};

// Compartments hiding nuggets by their hits; the empty ones and the rocks count their hits beyond
// the first only while some nugget needs more than one hit.
class GoldNuggetProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    std::string rockDefinition;

    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "GoldNuggetProximityCalculatorComponent"; }
};

// A bucket counts the cells of the 3 by 3 block around it that a bubble can take.
class SoapBucketProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    static constexpr float MAX_VALUE_PER_PIECE = 9.0f;
    static const std::array<BoardEngine::Coord, 9> DirectionsToCheck;

    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "SoapBucketProximityCalculatorComponent"; }

    static float GetValueForPiece(const IGameBoard& gameBoard, const IPiece* piece);
};

// Retractable chains count only in levels that ask for them.
class RetractableBlockerProximityCalculatorComponent final : public BoardProximityCalculatorComponent {
public:
    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "RetractableBlockerProximityCalculatorComponent"; }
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
