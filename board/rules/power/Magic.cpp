/*
 * Handles the targets of a colour-clearing magic: choosing candidates, claiming them, recording
 * them by colour, announcing the hit count and sorting the order of fire. MagicColorHandler
 * supplies and trims candidates, and FindMagicTargets marks the usable ones with TargetedByMagic
 * and locks their cells through the IMagicTargetLocking it is given. A piece still falling is
 * claimed at once but locked only when its fall stops, provided the locking's search token is
 * still alive. That mark on the piece is what keeps two magics from claiming the same target.
 */
#include "board/rules/power/Magic.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/clusters/NormalPiecesOverviewSystem.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/power/PowerHitsCommunicator.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <tuple>

namespace BoardEngine {

void Magic::AttackMagicNeighbors(const ICell& attackerPieceCell, AttackScope& attackScope) {
    for (ICell* neighbor : attackerPieceCell.GetNeighbors(CellsFilter::OnlyEnabledCells))
        attackScope.QueueCellAttack(neighbor->coord(), HitType::Power);
}

// ---- ActivatedMagicState

void ActivatedMagicState::AddTargets(MatchColors color, const std::vector<IPiece*>& newTargets,
                                     AttackScope* attackScope) {
    // A linear search over a vector, not a map, keeps colours in the order they were first added.
    // A colour seen again extends its existing entry, so there is one entry per colour.
    auto it = std::find_if(colorTargets_.begin(), colorTargets_.end(),
                           [color](const auto& e) { return e.first == color; });
    if (it == colorTargets_.end())
        colorTargets_.emplace_back(color, newTargets);
    else
        it->second.insert(it->second.end(), newTargets.begin(), newTargets.end());
    // A piece added twice ends up with the scope of the later call.
    for (IPiece* piece : newTargets)
        attackScopes_[piece] = attackScope;
    // Raised last, so a handler that queries this state already finds the new pieces and their
    // scopes. It receives this batch alone, not the whole list for the colour.
    NewTargetsFound.Raise(color, newTargets);
}

bool ActivatedMagicState::ContainsPiece(MatchColors colors, IPiece* piece) const {
    // Returning at the first matching colour is enough because AddTargets never creates a second
    // entry for it.
    for (const auto& [color, list] : colorTargets_)
        if (color == colors) return std::find(list.begin(), list.end(), piece) != list.end();
    return false;
}

std::vector<IPiece*> ActivatedMagicState::GetAllTargets() const {
    std::vector<IPiece*> all;
    for (const auto& entry : colorTargets_)
        all.insert(all.end(), entry.second.begin(), entry.second.end());
    return all;
}

std::vector<IPiece*> ActivatedMagicState::GetColorTargets(MatchColors color) const {
    for (const auto& [c, list] : colorTargets_)
        if (c == color) return list;
    return {};
}

AttackScope* ActivatedMagicState::GetAttackScope(IPiece* piece) const {
    auto it = attackScopes_.find(piece);
    // Null means the piece was never passed to AddTargets.
    return it == attackScopes_.end() ? nullptr : it->second;
}

// ---- BasicMagicTargetLocking

void BasicMagicTargetLocking::LockTargetAt(Coord coord, AttackScope& attackScope) {
    // Scopes and coordinates are both kept free of duplicates, yet the lock call below runs each
    // time, so a second scope can also lock a coordinate already listed.
    if (std::find(attackScopes_.begin(), attackScopes_.end(), &attackScope) == attackScopes_.end())
        attackScopes_.push_back(&attackScope);
    if (!IsUncleared(coord)) unclearedCoords_.push_back(coord);
    AttackScopeExtensions::LockPiecesForCellAttack(attackScope, coord, cells_);
}

void BasicMagicTargetLocking::UnlockTargetAt(Coord coord, AttackScope& attackScope) {
    // Only the coordinate is forgotten here. The scope stays listed, since it may still hold other
    // cells, until ClearAllLocks.
    unclearedCoords_.erase(std::remove(unclearedCoords_.begin(), unclearedCoords_.end(), coord),
                           unclearedCoords_.end());
    AttackScopeExtensions::UnlockPiecesInCell(attackScope, coord, cells_);
}

bool BasicMagicTargetLocking::IsUncleared(Coord coord) const {
    return std::find(unclearedCoords_.begin(), unclearedCoords_.end(), coord) != unclearedCoords_.end();
}

void BasicMagicTargetLocking::ClearAllLocks() {
    for (Coord coord : unclearedCoords_) {
        ICell* cell = cells_.Get(coord, CellsFilter::OnlyEnabledCells);
        // A cell that is no longer enabled yields null and is passed over.
        if (cell == nullptr) continue;
        // Top down, as a cell's locks are let go: letting go moves no piece.
        const CellPieceList& pieces = cell->PiecesByLayer();
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            IPiece* piece = *it;
            if (piece == nullptr) continue;
            // Busy without a busy state means busy only through a lock.
            if (!piece->IsBusy() || piece->Busyness().Get() != nullptr) continue;
            // The list does not record which scope locked which cell, so each one is tried. Locks
            // owned by anything outside this list stay in place.
            for (AttackScope* scope : attackScopes_)
                if (piece->Busyness().TryReleaseLock(LockOwner(scope)))
                    AttackScopeExtensions::UnlockPiecesInCell(*scope, coord, cells_);
        }
    }
    attackScopes_.clear();
}

// ---- MagicTargetCommunicator

void MagicTargetCommunicator::CommunicateNewTargets(IPiece* magicPiece, Coord origin,
                                                    const std::vector<IPiece*>& targets) {
    // The magic's own hit is counted once, with its first announcement.
    const auto count = static_cast<std::int32_t>(targets.size()) + (communicationCount_ == 0 ? 1 : 0);
    // Looked up on first use and then cached; a failed lookup is tried again at the next
    // announcement.
    if (powerHitsCommunicator_ == nullptr)
        powerHitsCommunicator_ = magicPiece->GameBoard().GetSystem<PowerHitsCommunicator>();
    if (powerHitsCommunicator_ != nullptr)
        powerHitsCommunicator_->CommunicatePowerPieceActivated(magicPiece->Definition().Id(), count, origin);
    // Counts even when no communicator was found, so the extra hit belongs to the first call
    // alone. With 5 targets and then 3, the counts sent are 6 and 3.
    ++communicationCount_;
}

// ---- MagicColorHandler

namespace {
// A lock counts as busy too: only a fall leaves a piece open to the magic.
bool IsBusyWithOtherThanFalling(const IPiece& piece) {
    return piece.IsBusy() && !piece.Busyness().IsBusyWith<GravityBusyState>();
}
} // namespace

void MagicColorHandler::LockTargetColor(MatchColors colors) {
    // Duplicates are kept on purpose of counting: a colour locked twice stays locked until it is
    // unlocked twice, because UnlockTargetColor erases a single entry.
    if (colors != MatchColors::None) lockedColors_.push_back(colors);
}

void MagicColorHandler::UnlockTargetColor(MatchColors colors) {
    if (colors == MatchColors::None) return;
    auto it = std::find(lockedColors_.begin(), lockedColors_.end(), colors);
    if (it != lockedColors_.end()) lockedColors_.erase(it);
}

INormalPiecesOverview& MagicColorHandler::Overview(IPiece* magic) {
    // The overview is cached from the first magic's board, which is why a handler must not be
    // shared between boards.
    if (normalPiecesOverview_ == nullptr)
        normalPiecesOverview_ = magic->GameBoard().GetSystem<INormalPiecesOverview>();
    if (normalPiecesOverview_ == nullptr)
        throw System::InvalidOperationException("The board has no INormalPiecesOverview.");
    return *normalPiecesOverview_;
}

MatchColors MagicColorHandler::GetValidSecondaryColor(IPiece* magic) {
    // The magic's own colour, if it has one, is excluded along with the locked ones, so the second
    // colour differs from the first.
    std::vector<MatchColors> ignore;
    if (const auto* colorable = magic->States().GetState<ColorableState>())
        ignore.push_back(colorable->Colors);
    ignore.insert(ignore.end(), lockedColors_.begin(), lockedColors_.end());
    return Overview(magic).FindMostFrequentColor(&ignore);
}

std::vector<IPiece*> MagicColorHandler::FindPiecesOfColor(IPiece* magic, MatchColors color) {
    // Works on a copy, so the filtering below leaves the overview's own list intact. Pieces on no
    // cell pass the filter.
    std::vector<IPiece*> pieces = Overview(magic).GetPiecesOfColorList(color);
    std::erase_if(pieces, [](IPiece* piece) {
        const ICell* cell = piece->Cell();
        return cell != nullptr && cell->HasComponentInAnyLayer<MatchBlocker>();
    });
    return pieces;
}

std::vector<IPiece*>& MagicColorHandler::RemoveAlreadyTargetedPieces(const ActivatedMagicState& state,
                                                                     MatchColors targetColor,
                                                                     std::vector<IPiece*>& potentialTargets) {
    // Walks backwards so that an erase shifts only entries already checked.
    for (auto i = static_cast<std::ptrdiff_t>(potentialTargets.size()) - 1; i >= 0; --i) {
        IPiece* piece = potentialTargets[static_cast<std::size_t>(i)];
        // Falling pieces stay in the list on purpose: FindAndRegisterValidTargets can still take
        // them as delayed targets.
        if (state.ContainsPiece(targetColor, piece) || IsBusyWithOtherThanFalling(*piece))
            potentialTargets.erase(potentialTargets.begin() + i);
    }
    return potentialTargets;
}

// ---- FindMagicTargets

namespace {

void RegisterDelayedTarget(IPiece* piece, IPiece* magicPiece, GravityBusyState& fall,
                           ActivatedMagicState* state, AttackScope* attackScope,
                           IMagicTargetLocking* targetLocking,
                           IFindMagicTargets::RegisterAsDelayedTarget registerAsDelayedTarget) {
    // Asks the fall to end at the next coordinate instead of running its full length, so the magic
    // can hit the piece sooner.
    fall.forceStopAtNextCoord = true;
    // The handler already installed is kept and called first by the new one, so whoever was
    // waiting for this fall still hears of it.
    auto previous = fall.WasForceStopped;
    // The locking may be gone when the fall ends: it is touched only while its token lives.
    std::weak_ptr<const void> searchRunning = targetLocking->SearchToken();
    fall.WasForceStopped = [previous, piece, magicPiece, attackScope, targetLocking, searchRunning,
                            registerAsDelayedTarget](GravityBusyState* stopped) {
        previous(stopped);
        // This test must come before any use of targetLocking, attackScope or the callback, which
        // are captured without ownership. Comparing the mark's magic keeps another magic's claim
        // from being removed.
        if (searchRunning.expired()) {
            // Too late for this magic: it will never hit the piece, so later magics may take it.
            if (const auto* mark = piece->States().GetState<TargetedByMagic>();
                mark != nullptr && mark->magic == magicPiece)
                piece->States().RemoveState<TargetedByMagic>();
            return;
        }
        // Busy with something else now: it keeps its mark and this magic leaves it alone.
        if (IsBusyWithOtherThanFalling(*piece)) return;
        // The fall state goes before the lock is taken, and the lock uses the cell where the piece
        // stopped, not the one it was in when chosen.
        if (piece->Busyness().IsBusyWith<GravityBusyState>()) piece->Busyness().Clear<GravityBusyState>();
        if (const ICell* cell = piece->Cell()) targetLocking->LockTargetAt(cell->coord(), *attackScope);
        registerAsDelayedTarget(piece);
    };
    // Raised right away, while the piece is still falling; registerAsDelayedTarget follows only
    // once it has stopped. A magic without an ActivatedMagicState skips the signal.
    if (state != nullptr) state->DelayedTargetFound.Raise(piece);
}

} // namespace

// Filters the caller's list in place and returns that same list, holding only the pieces that can
// be hit now. Falling pieces are removed from it and arrive later through registerAsDelayedTarget.
std::vector<IPiece*>&
FindMagicTargets::FindAndRegisterValidTargets(IPiece* magicPiece, std::vector<IPiece*>& potentialTargets,
                                              AttackScope& attackScope, IMagicTargetLocking& targetLocking,
                                              RegisterAsDelayedTarget registerAsDelayedTarget) {
    auto* state = magicPiece->Busyness().Get<ActivatedMagicState>();
    for (auto i = static_cast<std::ptrdiff_t>(potentialTargets.size()) - 1; i >= 0; --i) {
        IPiece* piece = potentialTargets[static_cast<std::size_t>(i)];
        auto& states = piece->States();
        // Pieces already claimed by a magic, or carrying AllowGravityState, are dropped without a
        // new mark. Because marks are set during this loop, a piece listed twice is kept once: its
        // second visit finds the mark.
        if (states.HasState<TargetedByMagic>() || states.HasState<AllowGravityState>()) {
            potentialTargets.erase(potentialTargets.begin() + i);
            continue;
        }
        if (piece->IsBusy()) {
            potentialTargets.erase(potentialTargets.begin() + i);
            // Of the busy pieces only the falling ones are claimed. Marking them now stops another
            // magic from taking them before they land.
            if (auto* fall = piece->Busyness().Get<GravityBusyState>()) {
                states.AddState(Fibers::MakePooledShared<TargetedByMagic>(magicPiece));
                RegisterDelayedTarget(piece, magicPiece, *fall, state, &attackScope, &targetLocking,
                                      registerAsDelayedTarget);
            }
            continue;
        }
        states.AddState(Fibers::MakePooledShared<TargetedByMagic>(magicPiece));
    }
    // Locking waits until the whole list is filtered. A lock makes a piece busy, so locking inside
    // the loop could make a later candidate in the same cell look unusable.
    for (IPiece* piece : potentialTargets)
        if (const ICell* cell = piece->Cell()) targetLocking.LockTargetAt(cell->coord(), attackScope);
    return potentialTargets;
}

// ---- TargetSelectorOfColor

std::vector<IPiece*> TargetSelectorOfColor::FindTargets(const std::string& idToTarget,
                                                        MatchColors colors) const {
    std::vector<IPiece*> kept;
    for (ICell* cell : gameBoard_.Cells().Iterate(CellsFilter::OnlyEnabledCells)) {
        // One blocker in any layer rules out the whole cell, and only main layer pieces are
        // considered.
        if (!cell->HasPieceInMainLayer() || cell->HasComponentInAnyLayer<MatchBlocker>()) continue;
        IPiece* piece = cell->GetPiece();
        // Stricter than FindMagicTargets: a falling piece counts as busy here and is left out.
        if (piece->Definition().Id() != idToTarget || piece->IsBusy()) continue;
        const auto* colorable = piece->States().GetState<ColorableState>();
        // A piece without a ColorableState never matches, not even when the colour asked for is
        // None.
        if (colorable != nullptr && colorable->Colors == colors) kept.push_back(piece);
    }
    return kept;
}

// ---- MagicUtility

namespace {

// Sorting by a total key instead of a pairwise rule that gives up on pieces off the board: those
// keep their slots, so the order stays well defined whatever the mix.
template <class Key> void SortKeepingOffCellSlots(std::vector<IPiece*>& pieces, Key key) {
    // slots holds the positions that may change, keyed the sort key with the original index. For A
    // at y=1, a piece on no cell, and B at y=3, sorted top to bottom, slots is {0, 2} and the keys
    // order B before A, giving B, the off-board piece, A. Null entries keep their places too.
    std::vector<std::size_t> slots;
    std::vector<std::pair<decltype(key(Coord())), std::size_t>> keyed;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ICell* cell = pieces[i] != nullptr ? pieces[i]->Cell() : nullptr;
        if (cell == nullptr) continue;
        slots.push_back(i);
        keyed.emplace_back(key(cell->coord()), i);
    }
    // Pairs compare by key and then by original index, so equal keys keep their input order.
    std::stable_sort(keyed.begin(), keyed.end());
    // Written to a copy because the loop still reads the old order from pieces.
    std::vector<IPiece*> sorted = pieces;
    for (std::size_t k = 0; k < slots.size(); ++k)
        sorted[slots[k]] = pieces[keyed[k].second];
    pieces = std::move(sorted);
}

} // namespace

void MagicUtility::SortHits(std::vector<IPiece*>& pieces, HitOrder hitOrder) {
    switch (hitOrder) {
    case HitOrder::Unsorted:
        return;
    case HitOrder::TopToBottom:
        // Larger y is higher on the board, so negating it puts the top row first. The constant 0
        // makes all pieces of a row equal, leaving them in input order.
        SortKeepingOffCellSlots(pieces, [](Coord c) { return std::make_tuple(-c.y, 0); });
        return;
    case HitOrder::TopToBottomLeftToRight:
        // As (x, y), the pieces (2,5), (0,5), (1,7) become (1,7), (0,5), (2,5).
        SortKeepingOffCellSlots(pieces, [](Coord c) { return std::make_tuple(-c.y, c.x); });
        return;
    }
}

void MagicUtility::SortByDirection(std::vector<IPiece*>& pieces, Magic::SortDirection direction) {
    // Both directions run left to right within a row; only the order of the rows is reversed. Any
    // value other than BottomLeftToTopRight starts from the top.
    if (direction == Magic::SortDirection::BottomLeftToTopRight)
        SortKeepingOffCellSlots(pieces, [](Coord c) { return std::make_tuple(c.y, c.x); });
    else
        SortKeepingOffCellSlots(pieces, [](Coord c) { return std::make_tuple(-c.y, c.x); });
}

} // namespace BoardEngine
