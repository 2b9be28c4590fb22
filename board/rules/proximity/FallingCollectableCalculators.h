#pragma once

#include "board/rules/proximity/ProximityCalculators.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace BoardEngine {
class CellTraitPortal;
class GoalsTracker;
class ICells;
class PortalSystem;
struct Coord;
} // namespace BoardEngine

namespace KorvaneModules::BoardProximityToCompletion {

// Goal pieces collected at the bottom of the board: the work left is the clearing below them,
// walked column by column and through portals, each cell paid for by one falling piece only.
// The goal pieces still to come count the board's full height.
class DropperProximityCalculatorComponent : public BoardProximityCalculatorComponent {
public:
    static constexpr const char* NORMAL_PIECE_ID = "n";

    float CalculateProximityValue(IGameBoard& gameBoard, ProximityMap& proximityMap,
                                  const IProximityGoalPieces& goalPieces) override;
    const char* CalculatorName() const override { return "DropperProximityCalculatorComponent"; }

protected:
    // The falling piece's own hits, counted once per column it spans.
    virtual float CalculateProximityForHitPoints(IPiece& piece, const std::string& dropperId) const;

private:
    float CalculateProximityForDropper(IGameBoard& gameBoard, const BoardEngine::PortalSystem* portalSystem,
                                       const BoardEngine::GoalsTracker& goalsTracker, IPiece& dropper);
    float CalculateFromStartCoord(IGameBoard& gameBoard, const BoardEngine::PortalSystem* portalSystem,
                                  const BoardEngine::GoalsTracker& goalsTracker, BoardEngine::Coord start,
                                  BoardEngine::Coord size, const std::string& dropperId);
    static BoardEngine::Coord GetNextCoord(BoardEngine::Coord coord,
                                           const BoardEngine::CellTraitPortal* portalTrait,
                                           const BoardEngine::PortalSystem* portalSystem);
    // Marks the cell walked; false when it was already, in this computation.
    bool MarkCalculated(BoardEngine::Coord coord);

    // One flag per grid location, reused across computations.
    std::vector<std::uint8_t> calculatedCells_;
    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
    PieceIdCounts pieceIdToOnBoardCount_;
    PieceIdCounts pieceIdToGoalCount_;
};

// Compasses fall like droppers and also take hits of their own.
class CompassItemProximityCalculatorComponent final : public DropperProximityCalculatorComponent {
public:
    const char* CalculatorName() const override { return "CompassItemProximityCalculatorComponent"; }

protected:
    float CalculateProximityForHitPoints(IPiece& piece, const std::string& dropperId) const override;
};

} // namespace KorvaneModules::BoardProximityToCompletion
