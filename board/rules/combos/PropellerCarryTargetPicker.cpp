/*
 * Weighs each enabled cell as a landing place and reserves the cells that the best one would hit.
 * PickTarget refreshes the targets, lists the enabled cells, runs Evaluate on each and lets
 * PickIndex choose; ReserveSpan then registers the chosen cells with the tracker under the owner.
 * ReleaseSpan takes them back and needs the same owner and target. EvaluateDestination, PickBest
 * and ReserveSpan offer these steps singly. The buffers are members shared between calls, so two
 * calls on one picker must not overlap.
 */
#include "board/rules/combos/PropellerCarryTargetPicker.h"

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"

#include <algorithm>
#include <limits>

namespace BoardEngine {

using TargetValueEvaluation::ITargetEvaluationSystem;
using Candidates = std::vector<std::shared_ptr<const PropellerCarryTarget>>;

namespace {
// The pick among `count` destinations: the highest value, then (among several) the biggest span,
// then a draw among those still tied. `count` when there is none.
template <class ValueOf, class SpanOf>
std::size_t PickIndex(std::size_t count, ValueOf valueOf, SpanOf spanOf,
                      KorvaneModules::Random::IRandom& random, std::vector<std::size_t>& tied) {
    // Returning `count` tells the caller there is no pick, and it keeps the draw below from
    // running on an empty list.
    if (count == 0) return count;
    std::int32_t bestValue = std::numeric_limits<std::int32_t>::min();
    for (std::size_t i = 0; i < count; ++i)
        bestValue = std::max(bestValue, valueOf(i));
    std::int32_t bestSpan = std::numeric_limits<std::int32_t>::min();
    std::size_t byValue = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (valueOf(i) == bestValue) {
            ++byValue;
            bestSpan = std::max(bestSpan, spanOf(i));
        }
    // Values 5, 7, 7 with spans 9, 2, 3: the best value is 7 and the best span is taken among the
    // two sevens only, so it is 3 and index 2 alone remains. The span of 9 plays no part.
    tied.clear();
    for (std::size_t i = 0; i < count; ++i)
        if (valueOf(i) == bestValue && (byValue == 1 || spanOf(i) == bestSpan)) tied.push_back(i);
    // The generator is used only on a real tie. An extra draw for a single winner would shift the
    // results of later draws from the same seeded sequence.
    return tied.size() == 1
               ? tied.front()
               : tied[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(tied.size())))];
}
} // namespace

PropellerCarryTargetPicker::PropellerCarryTargetPicker(
    const ICells& cells, ITargetEvaluationSystem& targetEvaluationSystem,
    std::shared_ptr<KorvaneModules::Random::IRandom> random)
    : cells_(cells), targetEvaluationSystem_(targetEvaluationSystem),
      targetsTracker_(targetEvaluationSystem.TargetsTracker()),
      availableTargetsCache_(targetEvaluationSystem.AvailableTargetsCache()), random_(std::move(random)) {}

// The reference points into a vector, and adding another piece may move its elements, so finish
// with one count before looking up the next. A piece not seen before starts at 0.
std::int32_t& PropellerCarryTargetPicker::EvaluationCounts::operator[](const IPiece* piece) {
    for (auto& [counted, count] : counts_)
        if (counted == piece) return count;
    return counts_.emplace_back(piece, 0).second;
}

std::shared_ptr<const PropellerCarryTarget>
PropellerCarryTargetPicker::PickTarget(IPiece* reservationOwner, const IPropellerCarryFootprint& footprint) {
    // Must come before the weighing, because Evaluate reads the cache and the tracker. Doing it
    // once per pick weighs all destinations against the same state.
    targetEvaluationSystem_.ForceRecalculateTargets();
    weighed_.clear();
    targeted_.clear();
    cells_.Iterate(CellsFilter::OnlyEnabledCells, enabledCells_);
    for (ICell* cell : enabledCells_) {
        // An index, not an iterator, because the shared list may reallocate as it grows. If the
        // first cell counts three targets and the second two, their ranges are [0, 3) and [3, 5).
        const std::size_t begin = targeted_.size();
        const std::int32_t value = Evaluate(cell, footprint, targeted_);
        weighed_.push_back(Weighed{cell, value, begin, static_cast<std::int32_t>(targeted_.size() - begin)});
    }
    const std::size_t pick = PickIndex(
        weighed_.size(), [this](std::size_t i) { return weighed_[i].value; },
        [this](std::size_t i) { return weighed_[i].count; }, *random_, tied_);
    // Null only when the board has no enabled cell; a best value of 0 still gives a target.
    if (pick == weighed_.size()) return nullptr;
    const Weighed& chosen = weighed_[pick];
    const auto first = targeted_.begin() + static_cast<std::ptrdiff_t>(chosen.begin);
    // The chosen range is copied out because the next pick clears the shared list.
    auto target = std::make_shared<const PropellerCarryTarget>(
        chosen.value, chosen.cell, std::vector<ICell*>(first, first + chosen.count));
    ReserveSpan(target, reservationOwner);
    return target;
}

void PropellerCarryTargetPicker::ReleaseSpan(IPiece* reservationOwner,
                                             const std::shared_ptr<const PropellerCarryTarget>& target) {
    if (target != nullptr) targetsTracker_.RemoveSpan(reservationOwner, target->TargetedCells());
}

std::shared_ptr<const PropellerCarryTarget>
PropellerCarryTargetPicker::EvaluateDestination(ICell* cell, const IPropellerCarryFootprint& footprint) {
    // The list must be filled again for footprints that walk it. Unlike PickTarget, this does not
    // refresh the targets, so the value reflects the cache and the tracker as they stand.
    cells_.Iterate(CellsFilter::OnlyEnabledCells, enabledCells_);
    std::vector<ICell*> targeted;
    const std::int32_t value = Evaluate(cell, footprint, targeted);
    return std::make_shared<const PropellerCarryTarget>(value, cell, std::move(targeted));
}

std::int32_t PropellerCarryTargetPicker::Evaluate(ICell* cell, const IPropellerCarryFootprint& footprint,
                                                  std::vector<ICell*>& targeted) {
    // Counts start afresh for each destination; otherwise hits weighed for one would use up a
    // piece's allowance for the next.
    counts_.clear();
    std::int32_t value = 0;
    const std::int32_t layers = cells_.Layers().Count();
    footprint.AbsoluteCoordsInto(cell->coord(), enabledCells_, footprintCoords_);
    for (Coord coord : footprintCoords_) {
        ICell* target = cells_.Get(coord, CellsFilter::OnlyEnabledCells);
        if (target == nullptr) continue;
        const auto info = availableTargetsCache_.GetTargetCellInfo(target);
        if (info == nullptr || !targetsTracker_.IsCellTargetable(target)) continue;
        // The top layer is consulted only when the main one holds no piece. Each layer is compared
        // with the layer count first, as the board may have fewer.
        IPiece* piece = BoardLayer::Main < layers ? target->GetPiece(BoardLayer::Main) : nullptr;
        if (piece == nullptr && BoardLayer::Top < layers) piece = target->GetPiece(BoardLayer::Top);
        if (piece == nullptr || !TryCountEvaluation(piece, counts_)) continue;
        targeted.push_back(target);
        // Hits already reserved by others lower the worth, but not below 0: a value of 3 with one
        // reservation adds 2, with four it adds 0. Such a cell still counts towards the span.
        value += std::max(0, info->Value() - targetsTracker_.GetTargetedCount(target));
    }
    return value;
}

bool PropellerCarryTargetPicker::TryCountEvaluation(const IPiece* piece, EvaluationCounts& counts) {
    const auto* health = piece->States().GetStateImplementing<IHealthState>();
    const std::int32_t hitPoints = health != nullptr ? health->HitPoints() : 1;
    std::int32_t& count = counts[piece];
    // The same piece may turn up under several footprint cells. Normally it counts once; with
    // multiple hits allowed it counts up to its hit points, so 2 hit points under three cells
    // count twice. A piece without a health state has 1.
    if (piece->Definition().MultipleHitsPerScope() ? count >= hitPoints : count > 0) return false;
    ++count;
    return true;
}

std::shared_ptr<const PropellerCarryTarget>
PropellerCarryTargetPicker::PickBest(const Candidates& candidates) {
    std::vector<std::size_t> tied;
    // Each candidate is dereferenced, so the list must not hold nulls. The tie list is local here,
    // which leaves the one PickTarget uses alone.
    const std::size_t pick = PickIndex(
        candidates.size(), [&](std::size_t i) { return candidates[i]->Value(); },
        [&](std::size_t i) { return candidates[i]->ValidTargetCount(); }, *random_, tied);
    return pick == candidates.size() ? nullptr : candidates[pick];
}

void PropellerCarryTargetPicker::ReserveSpan(const std::shared_ptr<const PropellerCarryTarget>& target,
                                             IPiece* reservationOwner) {
    // A target that hits nothing is still a usable destination, but it has no cells to reserve.
    if (target != nullptr && target->ValidTargetCount() != 0)
        targetsTracker_.AddSpan(reservationOwner, target->TargetedCells());
}

} // namespace BoardEngine
