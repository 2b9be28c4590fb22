/*
 * Estimates how much work the blockers on a board still ask for, one sum per kind of blocker. A
 * calculator goes over the pieces handed to it beforehand, adds up what they count, files the sum
 * in the proximity map under its own name and returns it. The retractable and grouped ones can
 * return 0 early, and then file nothing. Soil and window share the arithmetic of one base class
 * and differ in how GroupOf sorts their pieces.
 */
#include "board/rules/proximity/BlockerCalculators.h"

#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/CachedCast.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/contiguous_blocker/ContiguousBlocker.h"
#include "board/rules/folding_piece/FoldingPiece.h"
#include "board/rules/hidden_compartment/HiddenCompartment.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/rules/soil_blocker/SoilBlocker.h"
#include "board/rules/window/Window.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::BoardProximityToCompletion {

using namespace BoardEngine;

// The held piece is looked up through the cage's primary cell, so a cage with no occupancy, no
// cell or nothing in that cell adds nothing. The weight is the cage's own: a cage of weight 2
// around a goal piece adds 2.
float CageProximityCalculatorComponent::CalculateProximityValue(IGameBoard&, ProximityMap& proximityMap,
                                                                const IProximityGoalPieces& goalPieces) {
    float value = 0.0f;
    for (IPiece* cage : PiecesToIterateOn()) {
        const ICellOccupancy* occupancy = cage->CellOccupancy();
        const ICell* cell = occupancy != nullptr ? occupancy->GetPrimaryCell() : nullptr;
        IPiece* held = cell != nullptr ? cell->GetPiece() : nullptr;
        if (held != nullptr && goalPieces.IsGoalPiece(held)) value += GetIdWeight(cage->Definition());
    }
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

namespace {

// A piece without health goes with one hit.
std::int32_t HitPointsOf(const IPiece& piece) {
    const IHealthState* health = HealthStateOf(piece);
    return health != nullptr ? health->HitPoints() : 1;
}

} // namespace

float ContiguousBlockerProximityCalculatorComponent::CalculateProximityValue(IGameBoard&,
                                                                             ProximityMap& proximityMap,
                                                                             const IProximityGoalPieces&) {
    float value = 0.0f;
    for (IPiece* link : PiecesToIterateOn()) {
        // A link without the state counts as unbroken. With weight 1 and the default broken weight
        // of 0, four links of which one is broken give 3.
        const auto* state = link->GetState<ContiguousBlockerState>();
        value +=
            state != nullptr && state->IsBroken() ? brokenBlockerWeight : GetIdWeight(link->Definition());
    }
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

float GoldNuggetProximityCalculatorComponent::CalculateProximityValue(IGameBoard& gameBoard,
                                                                      ProximityMap& proximityMap,
                                                                      const IProximityGoalPieces&) {
    float value = 0.0f;
    // Has to be settled before the second pass, since one tough nugget anywhere makes the other
    // pieces count, whatever their order.
    bool nuggetNeedsMoreHits = false;
    for (IPiece* piece : PiecesToIterateOn()) {
        const auto* compartment = piece->GetState<HiddenCompartmentState>();
        if (compartment == nullptr || !compartment->HasHiddenObject()) continue;
        const std::int32_t h = HitPointsOf(*piece);
        value += GetIdWeight(piece->Definition()) * static_cast<float>(h);
        nuggetNeedsMoreHits = nuggetNeedsMoreHits || h > 1;
    }
    // With weight 1, a nugget of 3 hit points gives 3; an empty compartment of 2 then adds 1 and a
    // rock of 3 adds 2, 6 in all. A lone nugget of 1 would leave the sum at 1.
    if (nuggetNeedsMoreHits) {
        for (IPiece* piece : PiecesToIterateOn()) {
            const auto* compartment = piece->GetState<HiddenCompartmentState>();
            if (compartment != nullptr && compartment->HasHiddenObject()) continue;
            value += GetIdWeight(piece->Definition()) * static_cast<float>(HitPointsOf(*piece) - 1);
        }
        // Rocks are looked for on the whole board, in enabled cells only, and count without a
        // weight.
        if (!rockDefinition.empty())
            for (IPiece* piece : gameBoard.Pieces().IteratePieces(CellsFilter::OnlyEnabledCells)) {
                if (piece->Definition().Id() != rockDefinition) continue;
                const std::int32_t h = HitPointsOf(*piece);
                if (h >= 2) value += static_cast<float>(h - 1);
            }
    }
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

const std::array<Coord, 9> SoapBucketProximityCalculatorComponent::DirectionsToCheck = {
    Coord(0, 0),  Coord(1, 0),  Coord(-1, 0),  Coord(0, 1), Coord(0, -1),
    Coord(-1, 1), Coord(1, -1), Coord(-1, -1), Coord(1, 1)};

// Starts from nine, the bucket's own cell included, and takes off one for each blocked cell. The
// continue keeps a cell from being charged twice, so the result stays between 0 and 9. When five
// offsets find no cell, as in a corner, at most 4 is left.
float SoapBucketProximityCalculatorComponent::GetValueForPiece(const IGameBoard& gameBoard,
                                                               const IPiece* piece) {
    const ICell* cell = piece != nullptr ? piece->Cell() : nullptr;
    if (cell == nullptr) return 0.0f;
    float value = MAX_VALUE_PER_PIECE;
    for (Coord offset : DirectionsToCheck) {
        const ICell* neighbour = gameBoard.Cells().GetNeighbor(cell->coord(), offset, CellsFilter::AllCells);
        if (neighbour == nullptr || neighbour->IsDisabled() ||
            neighbour->GetPiece(BoardLayer::Top) != nullptr) {
            value -= 1.0f;
            continue;
        }
        const IPiece* main = neighbour->GetPiece();
        if (main == nullptr) continue;
        const IPieceDefinition& type = main->Definition();
        const auto* folding = main->GetState<FoldingState>();
        if (type.HasComponent<BlockBubbles>() || type.HasComponent<StaticMultiCellLayout>() ||
            (folding != nullptr && folding->Size() >= 2))
            value -= 1.0f;
    }
    return value;
}

float SoapBucketProximityCalculatorComponent::CalculateProximityValue(IGameBoard& gameBoard,
                                                                      ProximityMap& proximityMap,
                                                                      const IProximityGoalPieces&) {
    float value = 0.0f;
    for (IPiece* bucket : PiecesToIterateOn())
        value += GetValueForPiece(gameBoard, bucket) * GetIdWeight(bucket->Definition());
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

float RetractableBlockerProximityCalculatorComponent::CalculateProximityValue(
    IGameBoard&, ProximityMap& proximityMap, const IProximityGoalPieces& goalPieces) {
    if (!HasGoalPieceInSupportedDefinitions(goalPieces)) return 0.0f;
    float value = 0.0f;
    for (IPiece* piece : PiecesToIterateOn()) {
        const auto* state = piece->GetState<RetractableBlockerState>();
        // The start of a chain that dies with its last piece takes no hit of its own.
        if (state != nullptr && state->DestroyStartWhenItsLastPiece && state->IsStartPoint()) continue;
        value += GetIdWeight(piece->Definition());
    }
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

float GroupedBlockerProximityCalculator::CalculateProximityValue(IGameBoard&, ProximityMap& proximityMap,
                                                                 const IProximityGoalPieces&) {
    const auto& pieces = PiecesToIterateOn();
    if (pieces.empty()) return 0.0f;
    // One weight, that of the first piece, serves every group; the weights of the other pieces are
    // not read.
    const float w = GetIdWeight(pieces.front()->Definition().Id());
    // The maps are members, so what the last estimate left in them has to go, or its groups would
    // be counted again.
    groupToLowestHp_.clear();
    groupToTotalHp_.clear();
    groupToGroupSize_.clear();
    for (IPiece* piece : pieces) {
        std::int32_t group = 0;
        if (!GroupOf(*piece, group)) continue;
        const auto* health = piece->GetState<HealthState>();
        // A piece with no HealthState counts as 0 here, not as 1 as in HitPointsOf.
        const std::int32_t h = health != nullptr ? health->HitPoints() : 0;
        auto [lowest, added] = groupToLowestHp_.try_emplace(group, std::numeric_limits<std::int32_t>::max());
        lowest->second = std::min(lowest->second, h);
        groupToTotalHp_[group] += h;
        groupToGroupSize_[group] += 1;
    }
    float value = 0.0f;
    for (const auto& [group, lowest] : groupToLowestHp_) {
        // The mean leaves out one lowest piece and is cut to a whole number; the max keeps a group
        // of one from dividing by zero. Hit points 1, 2 and 3 give (6 - 1) / 2 = 2, so at weight 1
        // and multiplier 0.2 the group counts 1 + 0.4 = 1.4.
        const std::int32_t others =
            (groupToTotalHp_[group] - lowest) / std::max(groupToGroupSize_[group] - 1, 1);
        value += w * static_cast<float>(lowest) + nonLowestHpMultiplier * (w * static_cast<float>(others));
    }
    proximityMap.AddValueInfo(CalculatorName(), value);
    return value;
}

// A piece without the state joins group 0, together with pieces whose own id is 0.
bool SoilProximityCalculatorComponent::GroupOf(const IPiece& piece, std::int32_t& group) const {
    const auto* state = piece.GetState<SoilBlockerState>();
    group = state != nullptr ? state->GroupId : 0;
    return true;
}

bool WindowProximityCalculatorComponent::GroupOf(const IPiece& piece, std::int32_t& group) const {
    const auto* state = piece.GetState<WindowState>();
    // Middle pieces are left out here, so they enter neither the lowest nor the mean.
    if (state != nullptr && state->IsMiddlePiece()) return false;
    group = state != nullptr ? state->GroupId : 0;
    return true;
}

} // namespace KorvaneModules::BoardProximityToCompletion
