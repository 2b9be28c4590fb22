/*
 * Estimates the work of bringing dropper pieces down the board, in two parts: the pieces the goals
 * need beyond those on the board, each costed at the full height of the enabled rows, and the
 * obstacles below each dropper already there. The second part walks down column by column, through
 * portals where allowed, adding up what stands in the way. All walks of one estimate share a grid
 * of taken cells, so an obstacle below several droppers is counted once, for whichever reaches it
 * first.
 */
#include "board/rules/proximity/FallingCollectableCalculators.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/compass/Compass.h"
#include "board/rules/power/Power.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::BoardProximityToCompletion {

using namespace BoardEngine;

namespace {

// Null means there is no portal to follow, whether for want of a cell, of a portal system, of
// active portals or of the trait; GetNextCoord then goes straight down.
const CellTraitPortal* PortalOf(const ICell* cell, const PortalSystem* portalSystem) {
    if (cell == nullptr || portalSystem == nullptr || !portalSystem->HasActivePortals()) return nullptr;
    return cell->Traits().Get<CellTraitPortal>();
}

// The rows the enabled cells span; 0 for a board without any.
std::int32_t EnabledRowSpan(const ICells& cells) {
    // Starts past the last row so that the first enabled cell replaces it. Enabled cells in rows 2
    // to 8 give 8 - 2 + 1 = 7, gaps between them included.
    std::int32_t lowest = cells.Rows();
    std::int32_t highest = 0;
    bool any = false;
    for (const ICell* cell : cells.Iterate(CellsFilter::OnlyEnabledCells)) {
        lowest = std::min(lowest, cell->coord().y);
        highest = std::max(highest, cell->coord().y);
        any = true;
    }
    return any ? highest - lowest + 1 : 0;
}

} // namespace

// The counts, the grid size and the taken flags are all set afresh before any walk, since the
// walks read them through MarkCalculated and the maps would otherwise carry over the last
// estimate.
float DropperProximityCalculatorComponent::CalculateProximityValue(IGameBoard& gameBoard,
                                                                   ProximityMap& proximityMap,
                                                                   const IProximityGoalPieces&) {
    pieceIdToOnBoardCount_.Clear();
    pieceIdToGoalCount_.Clear();
    const ICells& cells = gameBoard.Cells();
    columns_ = cells.Columns();
    rows_ = cells.Rows();
    calculatedCells_.assign(static_cast<std::size_t>(std::max(columns_ * rows_, 0)), 0);
    // A board that tracks no goals has nothing to bring down; one without gravity has no portals,
    // and its walks go straight down.
    const auto* goals = gameBoard.GetSystem<GoalsTracker>();
    if (goals == nullptr) return 0.0f;
    const auto* portals = gameBoard.GetSystem<PortalSystem>();

    for (IPiece* piece : PiecesToIterateOn())
        pieceIdToOnBoardCount_[piece->Definition().Id()] += 1;

    float value = 0.0f;
    // -1 marks the span as not yet measured. A measured span is never negative, so the cells are
    // gone through at most once, and only if a goal matches a supported piece.
    std::int32_t span = -1;
    for (const auto& goal : goals->CollectGoals()) {
        for (const ProximityPieceDefinition& definition : supportedPieceDefinitions) {
            if (definition.pieceId != goal->PieceId()) continue;
            pieceIdToGoalCount_.TryEmplace(goal->PieceId(), goal->GoalAmountLeft());
            // With 5 left to collect and 3 on the board, 2 are still to come; over a span of 9
            // rows they cost 2 * 9 = 18 weights. A surplus on the board counts as 0, not as a
            // credit.
            const std::int32_t left =
                std::max(0, goal->GoalAmountLeft() - pieceIdToOnBoardCount_.Find(goal->PieceId()));
            if (span < 0) span = EnabledRowSpan(cells);
            const float contribution = GetIdWeight(goal->PieceId()) * static_cast<float>(left * span);
            value += contribution;
            proximityMap.AddValueInfo(goal->PieceId(), contribution);
        }
    }

    for (IPiece* piece : PiecesToIterateOn()) {
        const std::string& id = piece->Definition().Id();
        const std::int32_t goalCount = pieceIdToGoalCount_.Find(id);
        const std::int32_t onBoard = pieceIdToOnBoardCount_.Find(id);
        // When the board holds more of a piece than the goals need, each one's work is scaled
        // down: 1 needed out of 3 gives a third for each. With none needed the work comes to 0.
        const float ratio = goalCount < onBoard
                                ? static_cast<float>(goalCount) / static_cast<float>(std::max(onBoard, 1))
                                : 1.0f;
        // The walk runs even for a piece no goal needs: its cells are taken all the same.
        const float work = ratio * CalculateProximityForDropper(gameBoard, portals, *goals, *piece);
        value += work;
        proximityMap.AddValueInfo(id, work);
    }
    return value;
}

// A plain dropper has no hit points of its own to work off, so it adds nothing beyond its walk.
float DropperProximityCalculatorComponent::CalculateProximityForHitPoints(IPiece&, const std::string&) const {
    return 0.0f;
}

// Returns 0 for a piece that is on no cell or has no occupancy. Otherwise it walks one column for
// each cell of the piece's width and adds up the results.
float DropperProximityCalculatorComponent::CalculateProximityForDropper(IGameBoard& gameBoard,
                                                                        const PortalSystem* portalSystem,
                                                                        const GoalsTracker& goalsTracker,
                                                                        IPiece& dropper) {
    const ICell* cell = dropper.Cell();
    const ICellOccupancy* occupancy = dropper.CellOccupancy();
    if (cell == nullptr || occupancy == nullptr) return 0.0f;
    const Coord size = occupancy->CalculateSize();
    const Coord origin = cell->coord();
    // The piece's own cells are never walked.
    MarkCalculated(origin);
    for (Coord offset : occupancy->IterateCoords())
        MarkCalculated(origin + offset);
    // A piece whose origin cell is a portal source starts below at the portal's destination,
    // whatever its width; the width matters only for portals met later.
    const Coord start = GetNextCoord(origin, PortalOf(cell, portalSystem), portalSystem);
    const std::string& id = dropper.Definition().Id();
    float total = 0.0f;
    // The hit-point term is inside the loop, so a piece 2 wide adds it twice.
    for (std::int32_t i = 0; i < size.x; ++i)
        total += CalculateFromStartCoord(gameBoard, portalSystem, goalsTracker, Coord(start.x + i, start.y),
                                         size, id) +
                 CalculateProximityForHitPoints(dropper, id);
    return total;
}

// Sums the cost of one column from start downwards, in weights of the dropper's id. The taken
// flags outlast the walk, so the result depends on which walks ran before.
float DropperProximityCalculatorComponent::CalculateFromStartCoord(IGameBoard& gameBoard,
                                                                   const PortalSystem* portalSystem,
                                                                   const GoalsTracker& goalsTracker,
                                                                   Coord start, Coord size,
                                                                   const std::string& dropperId) {
    const ICells& cells = gameBoard.Cells();
    const float w = GetIdWeight(dropperId);
    float sum = 0.0f;
    Coord coord = start;
    // Ends at the bottom or at the first cell some walk of this computation took already, which
    // also ends a portal loop.
    while (coord.y >= 0 && MarkCalculated(coord)) {
        // A disabled cell costs nothing and does not end the walk, which carries on in the row
        // below.
        const ICell* cell = cells.Get(coord, CellsFilter::OnlyEnabledCells);
        if (cell == nullptr) {
            coord = Coord(coord.x, coord.y - 1);
            continue;
        }
        // Wider pieces never follow portals along the way.
        const CellTraitPortal* portal = size.x == 1 ? PortalOf(cell, portalSystem) : nullptr;
        if (IPiece* piece = cell->GetPiece()) {
            const IPieceDefinition& type = piece->Definition();
            // A normal or power piece costs one weight whatever its health. Pieces that let others
            // fall through and goal pieces are free; others cost a weight for each hit point, or
            // nothing without a HealthState. A normal piece, an empty cell and a blocker with 2
            // hit points make 1 + 0 + 2 = 3 weights.
            if (type.Id() == NORMAL_PIECE_ID || type.HasComponent<Power>()) {
                sum += w;
            } else if (!type.HasComponent<GravityFallThrough>() && !goalsTracker.IsGoalPiece(piece)) {
                if (const auto* health = piece->GetState<HealthState>())
                    sum += w * static_cast<float>(health->HitPoints());
            }
        }
        coord = GetNextCoord(coord, portal, portalSystem);
    }
    return sum;
}

// Only a source portal moves the walk elsewhere, and then to the first of its destinations.
// Without a usable destination the step is one row down, as for any other cell.
Coord DropperProximityCalculatorComponent::GetNextCoord(Coord coord, const CellTraitPortal* portalTrait,
                                                        const PortalSystem* portalSystem) {
    if (portalTrait != nullptr && portalTrait->IsSource && portalSystem != nullptr) {
        const auto* destinations = portalSystem->FindDestinationPortalsById(portalTrait->SourceId);
        if (destinations != nullptr && !destinations->empty() && destinations->front() != nullptr)
            return destinations->front()->coord();
    }
    return Coord(coord.x, coord.y - 1);
}

// True when the cell was free to take, false when an earlier step or walk took it.
bool DropperProximityCalculatorComponent::MarkCalculated(Coord coord) {
    // Outside the grid nothing is walked twice for a cost: only the column below is left.
    if (coord.x < 0 || coord.y < 0 || coord.x >= columns_ || coord.y >= rows_) return true;
    // The flags lie row by row: on a grid 9 columns wide, cell (3, 2) has index 3 + 2 * 9 = 21.
    auto& flag = calculatedCells_[static_cast<std::size_t>(coord.x + coord.y * columns_)];
    if (flag != 0) return false;
    flag = 1;
    return true;
}

// Weighs the compass's remaining hits by the id passed in: a weight of 2 and 3 hit points give 6.
// A piece without a CompassState gives 0.
float CompassItemProximityCalculatorComponent::CalculateProximityForHitPoints(
    IPiece& piece, const std::string& dropperId) const {
    const auto* compass = piece.GetState<CompassState>();
    return compass != nullptr ? GetIdWeight(dropperId) * static_cast<float>(compass->HitPoints()) : 0.0f;
}

} // namespace KorvaneModules::BoardProximityToCompletion
