/*
 * Scores a formation laid over board cells and chooses where a strike is worth most. PickTarget
 * runs Evaluate on each enabled cell, keeps the cells tied for best, draws among them when there
 * are several, then scores the winner again to get its cell list and reserves that list with the
 * targets tracker. Evaluate subtracts the tracker's count for a cell, so what is already aimed at
 * is worth less to a later strike. The working lists are members that the next call overwrites, so
 * nothing may rely on them across calls.
 */
#include "board/rules/boosters/LightningTargetPicker.h"

#include "board/engine/formations/BaseCoordFormation.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "board/rules/targets/IAvailableTargetsCache.h"
#include "board/rules/targets/ITargetsTracker.h"

#include <algorithm>

namespace BoardEngine::Lightning {

namespace {

// The strike counts the piece of these layers, whatever the board's own main layer.
constexpr std::int32_t kFirstCountedLayer = 1;
// Read only when the first layer gives no piece, so a piece there hides one on this layer.
constexpr std::int32_t kSecondCountedLayer = 3;

} // namespace

// The coordinate is taken once, at construction, and a null primary cell gives (0, 0).
LightningStrikeTarget::LightningStrikeTarget(std::int32_t value, ICell* primaryCell,
                                             std::vector<ICell*> targetedCells)
    : value_(value), primaryCell_(primaryCell),
      primaryCoord_(primaryCell != nullptr ? primaryCell->coord() : Coord(0, 0)),
      targetedCells_(std::move(targetedCells)) {}

std::vector<Coord> LightningStrikeTarget::GetAllTargetCoords() const {
    std::vector<Coord> coords;
    coords.reserve(targetedCells_.size());
    for (const ICell* cell : targetedCells_)
        coords.push_back(cell->coord());
    return coords;
}

Engine::Vector2 LightningStrikeTarget::GetCenterPosition() const {
    if (targetedCells_.empty())
        return Engine::Vector2(static_cast<float>(primaryCoord_.x), static_cast<float>(primaryCoord_.y));
    float x = 0.0f;
    float y = 0.0f;
    for (const ICell* cell : targetedCells_) {
        x += static_cast<float>(cell->coord().x);
        y += static_cast<float>(cell->coord().y);
    }
    // Dividing as floats keeps the fraction, so the centre may fall between cells: (2, 3) and (3,
    // 3) give (2.5, 3).
    const auto count = static_cast<float>(targetedCells_.size());
    return Engine::Vector2(x / count, y / count);
}

LightningTargetPicker::LightningTargetPicker(
    const ICells& cells, TargetValueEvaluation::IAvailableTargetsCache& availableTargetsCache,
    TargetValueEvaluation::ITargetsTracker& targetsTracker, IRandom& random, bool ignoreNegativeValueCells)
    : cells_(cells), availableTargetsCache_(availableTargetsCache), targetsTracker_(targetsTracker),
      random_(random), ignoreNegativeValueCells_(ignoreNegativeValueCells) {}

// Walks the formation's offsets in order and leaves the cells that count in counted_, which
// EvaluateTarget copies. The primary cell is only the origin here: it counts only if the formation
// reaches it through an offset of its own. It must not be null.
LightningTargetPicker::Score LightningTargetPicker::Evaluate(ICell* primaryCell,
                                                             const BaseCoordFormation& formation) {
    counted_.clear();
    hitsPerPiece_.clear();
    Score score;
    const std::int32_t layers = cells_.Layers().Count();
    const Coord primary = primaryCell->coord();
    for (const Coord& offset : formation.Coords()) {
        ICell* cell = cells_.Get(primary + offset, CellsFilter::OnlyEnabledCells);
        if (cell == nullptr || !targetsTracker_.IsCellTargetable(cell)) continue;
        const auto info = availableTargetsCache_.GetTargetCellInfo(cell);
        if (info == nullptr) continue;
        // The layer index is checked against the layer count first, so a board with fewer layers
        // is never asked for one it lacks.
        IPiece* piece = kFirstCountedLayer < layers ? cell->GetPiece(kFirstCountedLayer) : nullptr;
        if (piece == nullptr && kSecondCountedLayer < layers) piece = cell->GetPiece(kSecondCountedLayer);
        if (piece == nullptr) continue;
        const auto* health = piece->States().GetStateImplementing<IHealthState>();
        // A piece without a health state is taken to absorb one hit.
        const std::int32_t hitPoints = health != nullptr ? health->HitPoints() : 1;
        auto hits = std::find_if(hitsPerPiece_.begin(), hitsPerPiece_.end(),
                                 [piece](const auto& entry) { return entry.first == piece; });
        const std::int32_t already = hits != hitsPerPiece_.end() ? hits->second : 0;
        // Several offsets can meet the same piece, so its hits are capped. With 2 hit points and
        // four offsets on it, a piece that takes multiple hits per scope counts for two cells
        // (already is 0, then 1, then 2 stops it), any other piece for one.
        if (piece->Definition().MultipleHitsPerScope() ? already >= hitPoints : already > 0) continue;
        if (hits != hitsPerPiece_.end())
            ++hits->second;
        else
            hitsPerPiece_.emplace_back(piece, 1);
        counted_.push_back(cell);
        // A value of 5 with 2 already aimed at it is worth 3. A value of 1 with 2 aimed at it is
        // worth -1, or 0 when negative values are ignored; the cell still adds to the count either
        // way, so it can still decide a tie on value.
        const std::int32_t worth = info->Value() - targetsTracker_.GetTargetedCount(cell);
        score.value += worth < 0 && ignoreNegativeValueCells_ ? 0 : worth;
        ++score.count;
    }
    return score;
}

// Copies the counted cells into the target, which therefore keeps its list when the picker scores
// another cell. Nothing is reserved here.
std::optional<LightningStrikeTarget>
LightningTargetPicker::EvaluateTarget(ICell* primaryCell, const BaseCoordFormation& formation) {
    if (primaryCell == nullptr) return std::nullopt;
    const Score score = Evaluate(primaryCell, formation);
    return LightningStrikeTarget(score.value, primaryCell, counted_);
}

// Uses the same order as the comparison inside PickTarget, value first and then counted cells; a
// change to one has to be made in both.
bool LightningTargetPicker::IsBetterTarget(const LightningStrikeTarget& candidate,
                                           const LightningStrikeTarget* current) {
    if (current == nullptr) return true;
    if (candidate.Value() != current->Value()) return candidate.Value() > current->Value();
    return candidate.ValidTargetCount() > current->ValidTargetCount();
}

bool LightningTargetPicker::IsTiedWith(const LightningStrikeTarget& candidate,
                                       const LightningStrikeTarget* current) {
    return current != nullptr && candidate.Value() == current->Value() &&
           candidate.ValidTargetCount() == current->ValidTargetCount();
}

std::optional<LightningStrikeTarget> LightningTargetPicker::PickTarget(const BaseCoordFormation* formation,
                                                                       const void* reservationOwner) {
    if (formation == nullptr) return std::nullopt;
    // Only scores are kept while the board is walked; the winner is scored once more for its cells.
    cells_.Iterate(CellsFilter::OnlyEnabledCells, enabledCells_);
    // An empty tie list also means that no best exists yet, so the first cell is accepted even
    // when its score is negative and below the default of 0.
    ties_.clear();
    Score best;
    for (ICell* cell : enabledCells_) {
        const Score score = Evaluate(cell, *formation);
        const bool better = ties_.empty() || score.value > best.value ||
                            (score.value == best.value && score.count > best.count);
        if (better) {
            ties_.clear();
            ties_.push_back(cell);
            best = score;
        } else if (score.value == best.value && score.count == best.count) {
            ties_.push_back(cell);
        }
    }
    if (ties_.empty()) return std::nullopt;
    ICell* chosen = ties_.front();
    // A sole winner draws nothing, so the random source moves on only for a real tie. An extra
    // draw would shift the results of whatever uses the same source next.
    if (ties_.size() > 1)
        chosen = ties_[static_cast<std::size_t>(random_.Range(0, static_cast<std::int32_t>(ties_.size())))];
    // The result can be dereferenced without a check because EvaluateTarget returns none only for
    // a null cell, and the chosen cell has already been scored.
    std::optional<LightningStrikeTarget> target = EvaluateTarget(chosen, *formation);
    ReserveSpan(*target, reservationOwner);
    return target;
}

// A target that counted nothing adds no span to the tracker.
void LightningTargetPicker::ReserveSpan(const LightningStrikeTarget& target, const void* reservationOwner) {
    if (target.ValidTargetCount() > 0) targetsTracker_.AddSpan(reservationOwner, target.GetAllTargetCells());
}

// The cells given back are the target's own list, so the caller has to keep the target it reserved
// until the release. A null target is ignored.
void LightningTargetPicker::ReleaseSpan(const void* reservationOwner, const LightningStrikeTarget* target) {
    if (target != nullptr) targetsTracker_.RemoveSpan(reservationOwner, target->GetAllTargetCells());
}

} // namespace BoardEngine::Lightning
