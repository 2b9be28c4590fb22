/*
 * Decides where a fireball comes down. The evaluator tries the enabled cells as impact cells, lays
 * the blast offsets around each and adds up the value of what would be hit. The picker takes the
 * highest value, then the highest target count, then a random draw, and enters the chosen cells in
 * a targets tracker. The evaluator subtracts tracked counts from cell values, so cells already
 * under attack are worth less. ReleasePiece undoes the entry that PickTarget made.
 */
#include "board/rules/furnace/FireballTargeting.h"

#include "base/logging/Log.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/targets/ITargetEvaluationSystem.h"

#include <algorithm>
#include <stdexcept>

namespace BoardEngine::Furnace {

namespace {

// The grid index of `c`, or -1 outside the grid.
std::int32_t GridIndex(const ICells& cells, Coord c) {
    // The check must come before the index is computed: with 9 columns (2, 3) gives 29, but (-1,
    // 3) would give 26, which belongs to (8, 2).
    if (c.x < 0 || c.y < 0 || c.x >= cells.Columns() || c.y >= cells.Rows()) return -1;
    return c.x + c.y * cells.Columns();
}

} // namespace

// The centre is the mean of the targeted cells and is where the flight ends: (2, 3), (3, 3) and
// (2, 4) give about (2.33, 3.33). With no targeted cells the primary cell stands in, which also
// avoids dividing by zero. The primary cell is dereferenced at once and must not be null.
FireballTarget::FireballTarget(std::int32_t value, ICell* primaryCell, std::vector<ICell*> targetCells)
    : value_(value), primaryCell_(primaryCell), primaryCoord_(primaryCell->coord()),
      targetedCells_(std::move(targetCells)) {
    if (targetedCells_.empty()) {
        centerPosition_ = {static_cast<float>(primaryCoord_.x), static_cast<float>(primaryCoord_.y)};
        return;
    }
    float x = 0.0f, y = 0.0f;
    for (const ICell* cell : targetedCells_) {
        x += static_cast<float>(cell->coord().x);
        y += static_cast<float>(cell->coord().y);
    }
    const auto count = static_cast<float>(targetedCells_.size());
    centerPosition_ = {x / count, y / count};
}

std::vector<Coord> FireballTarget::GetAllTargetCoords() const {
    std::vector<Coord> coords;
    coords.reserve(targetedCells_.size());
    for (const ICell* cell : targetedCells_)
        coords.push_back(cell->coord());
    return coords;
}

FireballTargetEvaluator::FireballTargetEvaluator(
    const ICells& cells, TargetValueEvaluation::ITargetEvaluationSystem& targetEvaluationSystem,
    TargetValueEvaluation::ITargetsTracker& targetsTracker,
    std::shared_ptr<const FireballSettings> fireballSettings)
    : cells_(cells), targetEvaluationSystem_(targetEvaluationSystem),
      availableTargetsCache_(targetEvaluationSystem.AvailableTargetsCache()), targetsTracker_(targetsTracker),
      fireballSettings_(std::move(fireballSettings)) {}

// The returned reference is to the cache itself, so the next recalculation changes the list under
// its holder. Single targets outlive that if their shared pointer is kept.
const std::vector<std::shared_ptr<const IFireballTarget>>& FireballTargetEvaluator::GetTargets() {
    if (!evaluated_) EvaluateAndCacheTargets();
    return cachedTargets_;
}

void FireballTargetEvaluator::ForceRecalculateTargets() {
    // The evaluation system goes first because EvaluateTarget reads cell values from its cache;
    // the other order would score the cells with old values.
    targetEvaluationSystem_.ForceRecalculateTargets();
    EvaluateAndCacheTargets();
}

std::shared_ptr<const IFireballTarget>
FireballTargetEvaluator::GetFireballTargetWithPrimaryCoord(Coord coord) {
    if (!evaluated_) EvaluateAndCacheTargets();
    const std::int32_t at = GridIndex(cells_, coord);
    // The size test covers a grid that has grown since the table was filled. A negative entry
    // marks a cell that had no target, such as a disabled one.
    if (at < 0 || static_cast<std::size_t>(at) >= targetIndexByCoord_.size()) return nullptr;
    const std::int32_t index = targetIndexByCoord_[static_cast<std::size_t>(at)];
    return index < 0 ? nullptr : cachedTargets_[static_cast<std::size_t>(index)];
}

void FireballTargetEvaluator::EvaluateAndCacheTargets() {
    evaluated_ = true;
    cachedTargets_.clear();
    targetIndexByCoord_.assign(static_cast<std::size_t>(std::max(0, cells_.Columns() * cells_.Rows())), -1);
    const std::vector<Coord>& offsets = fireballSettings_->BlastFormation().Formation().Coords();
    cells_.Iterate(CellsFilter::OnlyEnabledCells, enabledCells_);
    cachedTargets_.reserve(enabledCells_.size());
    for (ICell* cell : enabledCells_) {
        // The index is noted before the push, when the list's size equals the position the new
        // target will take.
        if (const std::int32_t at = GridIndex(cells_, cell->coord()); at >= 0)
            targetIndexByCoord_[static_cast<std::size_t>(at)] =
                static_cast<std::int32_t>(cachedTargets_.size());
        cachedTargets_.push_back(EvaluateTarget(cell, offsets));
    }
}

// Scores one impact cell. The scratch lists are members so that their memory is reused from cell
// to cell; the target gets its own copy of the cells.
std::shared_ptr<const IFireballTarget>
FireballTargetEvaluator::EvaluateTarget(ICell* primaryCell, const std::vector<Coord>& offsets) {
    scratchCells_.clear();
    counted_.clear();
    std::int32_t value = 0;
    const Coord primary = primaryCell->coord();
    for (const Coord offset : offsets) {
        ICell* cell =
            cells_.Get(Coord(primary.x + offset.x, primary.y + offset.y), CellsFilter::OnlyEnabledCells);
        if (cell == nullptr) continue;
        const std::int32_t targetedCount = targetsTracker_.GetTargetedCount(cell);
        const auto info = availableTargetsCache_.GetTargetCellInfo(cell);
        if (info == nullptr || !targetsTracker_.IsCellTargetable(cell)) continue;
        // The main layer wins, and the top layer is looked at only when the main one is empty, so
        // a cell adds at most one piece.
        IPiece* piece = cell->GetPiece(BoardLayer::Main);
        if (piece == nullptr) piece = cell->GetPiece(BoardLayer::Top);
        if (piece == nullptr) continue;
        const auto* health = piece->States().GetStateImplementing<IHealthState>();
        const std::int32_t hitPoints = health != nullptr ? health->HitPoints() : 1;
        auto seen = std::find_if(counted_.begin(), counted_.end(),
                                 [piece](const auto& p) { return p.first == piece; });
        const std::int32_t timesCounted = seen != counted_.end() ? seen->second : 0;
        // Keeps a piece that covers several blast cells from being counted too often. With 3 hit
        // points and multiple hits allowed, a piece under four blast cells counts three times;
        // without multiple hits it counts once. A piece with no health state is taken to have 1
        // hit point.
        const std::int32_t limit = piece->Definition().MultipleHitsPerScope() ? hitPoints : 1;
        if (timesCounted >= limit) continue;
        if (seen != counted_.end())
            ++seen->second;
        else
            counted_.emplace_back(piece, 1);
        scratchCells_.push_back(cell);
        // A cell worth 5 that is targeted twice adds 3, and one targeted seven times adds 0 rather
        // than lowering the sum. The cell stays in the list even then and still shifts the centre.
        value += std::max(0, info->Value() - targetedCount);
    }
    return std::make_shared<FireballTarget>(value, primaryCell, scratchCells_);
}

FireballTargetPicker::FireballTargetPicker(IFireballTargetEvaluator& fireballTargetEvaluator,
                                           TargetValueEvaluation::ITargetsTracker& targetsTracker,
                                           std::shared_ptr<KorvaneModules::Random::IRandom> random)
    : fireballTargetEvaluator_(fireballTargetEvaluator), targetsTracker_(targetsTracker),
      random_(std::move(random)) {}

std::shared_ptr<const IFireballTarget> FireballTargetPicker::PickTarget(IPiece* fireballPiece) {
    if (pieceToFireballTarget_.contains(fireballPiece))
        throw std::logic_error("A fireball picks its target only once.");
    fireballTargetEvaluator_.ForceRecalculateTargets();
    const auto& targets = fireballTargetEvaluator_.GetTargets();
    // Nothing is recorded in this case, so the same piece may ask again.
    if (targets.empty()) return nullptr;
    std::int32_t bestValue = targets.front()->Value();
    for (const auto& target : targets)
        bestValue = std::max(bestValue, target->Value());
    // These point into the evaluator's cache, so no recalculation may happen before the choice is
    // copied out.
    std::vector<const std::shared_ptr<const IFireballTarget>*> tied;
    // The best count is sought only among targets of the best value. Values 7, 7, 4, 7 with counts
    // 3, 5, 9, 5 leave the second and fourth tied; the 9 plays no part.
    std::int32_t bestCount = -1;
    for (const auto& target : targets)
        if (target->Value() == bestValue) bestCount = std::max(bestCount, target->ValidTargetCount());
    for (const auto& target : targets)
        if (target->Value() == bestValue && target->ValidTargetCount() == bestCount) tied.push_back(&target);
    std::shared_ptr<const IFireballTarget> chosen = *tied.front();
    // A random number is drawn only on a real tie, so a change to the tie rules also shifts later
    // draws from the same generator.
    if (tied.size() > 1) {
        // Several placements alike in every way: the level's seed decides.
        const std::int32_t index = random_->Range(0, static_cast<std::int32_t>(tied.size()));
        chosen = *tied[static_cast<std::size_t>(index)];
    }
    if (chosen->ValidTargetCount() > 0) targetsTracker_.AddSpan(fireballPiece, chosen->GetAllTargetCells());
    pieceToFireballTarget_[fireballPiece] = chosen;
    return chosen;
}

void FireballTargetPicker::ReleasePiece(IPiece* fireballPiece) {
    const auto it = pieceToFireballTarget_.find(fireballPiece);
    if (it == pieceToFireballTarget_.end()) return;
    // The pointer is copied before the erase destroys the map entry. Using the stored target
    // removes the same cells that were added, even if targets have been evaluated anew since. An
    // unknown piece is ignored, so a second release does nothing.
    const std::shared_ptr<const IFireballTarget> target = it->second;
    pieceToFireballTarget_.erase(it);
    if (target->ValidTargetCount() > 0)
        targetsTracker_.RemoveSpan(fireballPiece, target->GetAllTargetCells());
}

} // namespace BoardEngine::Furnace
