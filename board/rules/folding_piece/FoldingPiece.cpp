/*
 * Folds a multi-cell piece to a smaller size when it is hit and shields it for a short time
 * afterwards. The system watches folding pieces arrive and leave, and on a hit works out the side
 * that folds away, resizes the piece and tells its state, which restarts the blocking timer. Each
 * tick runs those timers down through weak pointers, so tracking a state does not keep it alive.
 * While a timer runs, the component refuses attacks and the busy rule lets hits through with no
 * damage. A running booster, remembered from the booster events, takes precedence in choosing the
 * side.
 */
#include "board/rules/folding_piece/FoldingPiece.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/rules/boosters/BoosterEvents.h"
#include "board/rules/boosters/IBoosterDefinition.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/RocketHead.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace BoardEngine {

const char* FoldingDirectionName(FoldingDirection direction) {
    switch (direction) {
    case FoldingDirection::None:
        return "None";
    case FoldingDirection::Top:
        return "Top";
    case FoldingDirection::Bottom:
        return "Bottom";
    case FoldingDirection::Left:
        return "Left";
    case FoldingDirection::Right:
        return "Right";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// ---- state -----------------------------------------------------------------------------------

std::int32_t FoldingState::Size() const {
    // A state without a piece, or a piece without occupancy, has size 0.
    const ICellOccupancy* occupancy = Piece != nullptr ? Piece->CellOccupancy() : nullptr;
    return occupancy != nullptr ? occupancy->CoordCount() : 0;
}

// Direction and timer are set before the signal, so listeners see the new fold with its blocking
// time already restarted.
void FoldingState::AddFold(FoldingDirection direction) {
    Direction = direction;
    currentBlockingDuration_ = blockDamageDuration_;
    onFolding_.Raise(this);
}

std::shared_ptr<IRuntimeState> FoldingState::CreateCopy() const {
    auto copy = std::make_shared<FoldingState>();
    copy->currentBlockingDuration_ = currentBlockingDuration_;
    copy->blockDamageDuration_ = blockDamageDuration_;
    copy->Direction = Direction;
    // Raised once the copy holds its values; the system listens here and tracks the copy, so that
    // its timer runs down too.
    onCopied_.Raise(copy);
    return copy;
}

bool FoldingState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const FoldingState*>(other);
    return o != nullptr && o->Direction == Direction &&
           o->currentBlockingDuration_ == currentBlockingDuration_ &&
           o->blockDamageDuration_ == blockDamageDuration_;
}

// ---- component and busy rule -------------------------------------------------------------------

bool FoldingPiece::IsAttackAllowed(IPiece* piece, const CellAttackInfo&) const {
    // A null piece or one without a folding state does not block the attack.
    const auto* state = piece != nullptr ? piece->GetState<FoldingState>() : nullptr;
    return state == nullptr || !state->IsBlockingDamage();
}

// The result says whether the hit passes, the out parameter how much it deals. With 2 hit points
// and damage 1 it returns true and 1. At 1 hit point it returns false though allowedDamage is
// already set, so the result must be checked first.
bool FoldingPieceBusyDamageRule::IsBusyDamageAllowed(const HitInfo& info, std::int32_t& allowedDamage) const {
    allowedDamage = 0;
    if (info.piece == nullptr) return false;
    const auto* folding = info.piece->GetState<FoldingState>();
    // Through, with nothing dealt: the piece is busy, so it folds nothing either.
    if (folding != nullptr && folding->IsBlockingDamage()) return true;
    allowedDamage = info.damage;
    const auto* health = info.piece->GetState<HealthState>();
    return health != nullptr && health->HitPoints() > 1;
}

// ---- system ----------------------------------------------------------------------------------

FoldingPieceSystem::FoldingPieceSystem(IPieces& pieces, ICells& cells, BoosterEvents* boosterEvents,
                                       std::unique_ptr<IPieceBoundsUtility> pieceBoundsUtility,
                                       std::shared_ptr<const IBoardClock> clock)
    : pieces_(pieces), cells_(cells), pieceBoundsUtility_(std::move(pieceBoundsUtility)),
      clock_(std::move(clock)) {
    subscriptions_.reserve(4);
    auto isFolding = [](const IPieceDefinition& type) {
        return type.GetComponent<FoldingPiece>() != nullptr;
    };
    subscriptions_.push_back(
        SubscribePieceAdded(pieces_, isFolding, [this](IPiece* piece) { OnPieceAdded(piece); }));
    subscriptions_.push_back(
        SubscribePieceRemoved(pieces_, isFolding, [this](IPiece* piece) { OnPieceRemoved(piece); }));
    // Without booster events these two subscriptions are left out, and the side is worked out from
    // the hit alone.
    if (boosterEvents == nullptr) return;
    subscriptions_.push_back(
        boosterEvents->OnBoosterStarted().Subscribe([this](IBoosterDefinition* booster, Coord) {
            // A booster whose id is not accepted is not remembered, so its hits are judged like
            // ordinary ones. The end of any booster clears the memory.
            if (booster != nullptr && acceptedBoosterIds_.contains(booster->Id())) runningBooster_ = booster;
        }));
    subscriptions_.push_back(boosterEvents->OnBoosterEnded().Subscribe(
        [this](IBoosterDefinition*) { runningBooster_ = nullptr; }));
}

FoldingPieceSystem::~FoldingPieceSystem() = default;

// A state is kept once, since a second entry would run its timer down twice per tick. An expired
// entry locks to null and so never equals a live state. Ticks are woken because Tick puts itself
// to sleep on an empty list.
void FoldingPieceSystem::Track(const std::shared_ptr<FoldingState>& state) {
    const bool known = std::any_of(foldingStates_.begin(), foldingStates_.end(),
                                   [&](const std::weak_ptr<FoldingState>& s) { return s.lock() == state; });
    if (!known) {
        foldingStates_.push_back(state);
        WakeTicks();
    }
}

void FoldingPieceSystem::OnPieceAdded(IPiece* piece) {
    if (piece->Definition().GetComponent<FoldingPiece>() == nullptr) return;
    std::shared_ptr<FoldingState> state;
    // The states are walked to get a shared pointer, which the weak tracking needs; GetState gives
    // only a plain one.
    for (const auto& s : piece->States().IterateStates())
        if (auto typed = std::dynamic_pointer_cast<FoldingState>(s)) state = typed;
    if (state == nullptr) return;
    Track(state);
    subscriptions_.push_back(state->OnCopied().Subscribe(
        [this](const std::shared_ptr<FoldingState>& copy) { OnFoldingStateCopied(copy); }));
    subscriptions_.push_back(
        piece->WasHit().Subscribe([this, piece](const HitInfo& hit) { OnPieceWasHit(piece, hit); }));
}

void FoldingPieceSystem::OnFoldingStateCopied(const std::shared_ptr<FoldingState>& copy) {
    Track(copy);
}

void FoldingPieceSystem::OnPieceRemoved(IPiece* piece) {
    if (piece->Definition().GetComponent<FoldingPiece>() == nullptr) return;
    const auto* state = piece->GetState<FoldingState>();
    if (state == nullptr) return;
    // Entries are matched by address, so a tracked copy of this state stays until it expires.
    // Entries already expired are cleared on the way.
    std::erase_if(foldingStates_, [state](const std::weak_ptr<FoldingState>& s) {
        return s.expired() || s.lock().get() == state;
    });
}

void FoldingPieceSystem::Tick() {
    // Most boards fold nothing: the clock is not asked.
    if (foldingStates_.empty()) {
        SleepTicks(); // until a state is tracked
        return;
    }
    // Without a clock the delta is 0 and the timers stand still.
    const float delta = clock_ != nullptr ? clock_->DeltaTime() : 0.0f;
    // Going backwards makes erasing harmless to the loop. With three entries and entry 1 expired,
    // the old entry 2 moves to 1, but it has been ticked already and entry 0 comes next.
    for (std::size_t i = foldingStates_.size(); i-- > 0;) {
        if (auto state = foldingStates_[i].lock())
            state->Tick(delta);
        else
            foldingStates_.erase(foldingStates_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void FoldingPieceSystem::OnPieceWasHit(IPiece* piece, const HitInfo& hitInfo) {
    auto* own = piece->GetState<FoldingState>();
    // A dying, busy or still blocking piece does not fold, so hits that come close together give
    // one fold.
    if (piece->IsDying() || piece->IsBusy() || (own != nullptr && own->IsBlockingDamage())) return;
    // The bounds are taken before the resize: both the side and the remaining cells are worked out
    // from the old rectangle.
    const PieceBounds bounds = pieceBoundsUtility_->CalculateBoundsFromDynamicMultiCellPiece(piece);
    const FoldingDirection direction = CalculateFoldingDirection(hitInfo, bounds);
    ResizeHitPiece(*piece, direction, bounds);
    for (const auto& weak : foldingStates_)
        if (auto state = weak.lock(); state != nullptr && state->Piece == piece) {
            // Called after the resize, so listeners meet the piece at its new size. It is also
            // called when no smaller size fitted, as with a one-cell piece, and then still
            // restarts the blocking time.
            state->AddFold(direction);
            return;
        }
}

// Cells outside the rectangle are judged first, and x before y: for bounds (2, 2) to (3, 3), the
// cell (1, 5) gives Left, not Top. Inside, the left column gives Left and the right one Right,
// while columns between them give Bottom. A piece one column wide goes by row instead: the lowest
// row gives Bottom, any other Top.
FoldingDirection FoldingPieceSystem::GetBestFoldingDirectionFromCoord(const PieceBounds& b, Coord c) {
    if (c.x < b.MinX()) return FoldingDirection::Left;
    if (c.x > b.MaxX()) return FoldingDirection::Right;
    if (c.y < b.MinY()) return FoldingDirection::Bottom;
    if (c.y > b.MaxY()) return FoldingDirection::Top;
    if (c.x == b.MinX() && c.x < b.MaxX()) return FoldingDirection::Left;
    if (c.x != b.MinX() && c.x != b.MaxX()) return FoldingDirection::Bottom;
    if (c.x == b.MaxX() && b.MaxX() > b.MinX()) return FoldingDirection::Right;
    return c.y == b.MinY() ? FoldingDirection::Bottom : FoldingDirection::Top;
}

// Expects a piece of two cells and folds away the one that was hit: Left or Right if it lies flat,
// Bottom or Top if it stands.
FoldingDirection FoldingPieceSystem::CalculateHalfSizeAttackDirectionFromRocket(Coord at,
                                                                                const PieceBounds& b) {
    if (b.MinY() == b.MaxY()) return at.x == b.MinX() ? FoldingDirection::Left : FoldingDirection::Right;
    return at.y == b.MinY() ? FoldingDirection::Bottom : FoldingDirection::Top;
}

FoldingDirection FoldingPieceSystem::CalculateFoldingDirection(const HitInfo& hitInfo,
                                                               const PieceBounds& bounds) {
    const Coord at = hitInfo.attackInfo.at;
    // This comes before the hit type, so a booster's hits never reach the rocket or neighbour
    // rules. With rows 2 to 3, a row cleared at y = 3 gives Top and at y = 2 Bottom. Accepted
    // boosters with other ids go by the cell attacked.
    if (runningBooster_ != nullptr) {
        const std::string& id = runningBooster_->Id();
        if (id == "BoosterClearRow")
            return at.y == bounds.MaxY() ? FoldingDirection::Top : FoldingDirection::Bottom;
        if (id == "BoosterClearColumn")
            return at.x == bounds.MaxX() ? FoldingDirection::Right : FoldingDirection::Left;
        return GetBestFoldingDirectionFromCoord(bounds, at);
    }
    if (hitInfo.attackInfo.hitType == HitType::Power) return CalculatePowerAttackDirection(hitInfo, bounds);
    return CalculateNeighbourAttackDirection(hitInfo, bounds);
}

FoldingDirection FoldingPieceSystem::CalculatePowerAttackDirection(const HitInfo& hitInfo,
                                                                   const PieceBounds& bounds) const {
    const IPiece* attacker = hitInfo.attackInfo.attacker;
    const Coord at = hitInfo.attackInfo.at;
    if (const auto* rocket = dynamic_cast<const RocketHead*>(attacker)) {
        // The origin shows which side the rocket comes from, which the attacked cell cannot: that
        // one lies within its path.
        const Coord origin = rocket->Origin();
        const FoldingDirection along = GetBestFoldingDirectionFromCoord(bounds, origin);
        // A missing piece or occupancy counts as one cell.
        const std::int32_t size = hitInfo.piece != nullptr && hitInfo.piece->CellOccupancy() != nullptr
                                      ? hitInfo.piece->CellOccupancy()->CoordCount()
                                      : 1;
        if (size <= 1) return along;
        if (size == 2) return CalculateHalfSizeAttackDirectionFromRocket(at, bounds);
        // The half the rocket passes through folds away.
        if (along == FoldingDirection::Top || along == FoldingDirection::Bottom)
            return origin.x < bounds.MaxX() ? FoldingDirection::Left : FoldingDirection::Right;
        // The rocket crosses sideways here, so the choice is between rows. For bounds (2, 2) to
        // (3, 3), origin (0, 2) gives Bottom, since 2 < 3, and origin (0, 3) gives Top.
        return origin.y < bounds.MaxY() ? FoldingDirection::Bottom : FoldingDirection::Top;
    }
    // A bomb is judged by where it went off rather than by the cell hit, so the side facing the
    // blast folds.
    if (attacker != nullptr)
        if (const auto* bomb = attacker->GetState<BombDetonatedState>())
            return GetBestFoldingDirectionFromCoord(bounds, bomb->DetonatedAt);
    return GetBestFoldingDirectionFromCoord(bounds, at);
}

FoldingDirection FoldingPieceSystem::CalculateNeighbourAttackDirection(const HitInfo& hitInfo,
                                                                       const PieceBounds& bounds) {
    const IPiece* attacker = hitInfo.attackInfo.attacker;
    const auto* matchable = attacker != nullptr ? attacker->GetState<MatchableState>() : nullptr;
    // With no attacker, or one without match state, there is no cluster to judge by, and Bottom is
    // the fallback.
    if (matchable == nullptr) return FoldingDirection::Bottom;
    const Coord position = attacker->Cell() != nullptr ? attacker->Cell()->coord() : hitInfo.attackInfo.at;
    // The list is a member reused between hits, so it must be emptied first.
    neighbourCoords_.clear();
    for (Coord c : matchable->clusterCoords) {
        // Distances run to the edge columns and rows, and a sum of 1 means side by side. For
        // bounds (2, 2) to (3, 3), cell (1, 3) gives 1 + 0 and is kept, while the diagonal (1, 1)
        // gives 1 + 1 and is not.
        const std::int32_t dx = std::min(std::abs(c.x - bounds.MinX()), std::abs(c.x - bounds.MaxX()));
        const std::int32_t dy = std::min(std::abs(c.y - bounds.MinY()), std::abs(c.y - bounds.MaxY()));
        if (dx + dy == 1) neighbourCoords_.push_back(c);
    }
    // Without a cluster cell against the piece the tapped piece itself says where the hit came from.
    if (neighbourCoords_.empty()) return GetBestFoldingDirectionFromCoord(bounds, position);
    Coord best = neighbourCoords_.front();
    std::int32_t bestDistance = std::numeric_limits<std::int32_t>::max();
    for (Coord c : neighbourCoords_) {
        const std::int32_t distance = std::abs(c.x - position.x) + std::abs(c.y - position.y);
        // The touching cell nearest the attacker wins, counted in steps along x and y; on a tie
        // the first in cluster order stays.
        if (distance < bestDistance) best = c, bestDistance = distance;
    }
    return GetBestFoldingDirectionFromCoord(bounds, best);
}

void FoldingPieceSystem::ResizeHitPiece(IPiece& piece, FoldingDirection direction,
                                        const PieceBounds& bounds) const {
    const auto* layout = piece.Definition().GetComponent<DynamicMultiCellLayout>();
    auto* state = piece.GetState<DynamicMultiCellState>();
    if (layout == nullptr || state == nullptr) return;
    const auto& sizes = layout->MultiCellSizeDatas();
    // An index outside the size list leaves the piece as it is.
    if (state->SizeDataIndex < 0 || static_cast<std::size_t>(state->SizeDataIndex) >= sizes.size()) return;
    const auto& current = sizes[static_cast<std::size_t>(state->SizeDataIndex)];
    const std::int32_t currentSize = current.Width() * current.Height();
    const bool sideways = direction == FoldingDirection::Left || direction == FoldingDirection::Right;
    const bool upright = direction == FoldingDirection::Top || direction == FoldingDirection::Bottom;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto& variant = sizes[i];
        const std::int32_t size = variant.Width() * variant.Height();
        // Two cells shrink to one whatever the side. Four shrink to two: folding sideways leaves a
        // standing pair, folding up or down a flat one. Other sizes find no match and stay
        // unchanged; the first match in the list is taken.
        const bool fits = (currentSize == 2 && size == 1) ||
                          (currentSize == 4 && size == 2 &&
                           ((sideways && variant.Width() == 1 && variant.Height() == 2) ||
                            (upright && variant.Width() == 2 && variant.Height() == 1)));
        if (!fits) continue;
        // The primary cell is the lowest, leftmost cell of the part that remains.
        Coord primary(bounds.MinX(), bounds.MinY());
        // For bounds (2, 2) to (3, 3), folding Bottom leaves the upper row, so the primary cell is
        // (2, 3). Left leaves the right column and gives (3, 2). Right and Top keep the corner (2,
        // 2).
        if (direction == FoldingDirection::Bottom) primary = Coord(bounds.MinX(), bounds.MaxY());
        if (direction == FoldingDirection::Left) primary = Coord(bounds.MaxX(), bounds.MinY());
        // The size index is written before the primary cell, so anything that reacts to the cell
        // change reads the new size.
        state->SizeDataIndex = static_cast<std::int32_t>(i);
        state->SetPrimaryCell(cells_.Get(primary, CellsFilter::AllCells));
        return;
    }
}

} // namespace BoardEngine
