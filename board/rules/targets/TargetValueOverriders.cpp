/*
 * Answers, for one piece or one cell, whether a special rule replaces the ordinary target value
 * and which number it gives instead. ShouldOverride makes the claim, GetOverrideValue gives the
 * number, and MayOverride, where present, answers for a piece type from its definition alone.
 * Initialize has to run first for the rules that prepare something there: the cell trait rule
 * fetches the moves tracker and the overlay rule builds its lookup map. The remaining inputs, such
 * as locks, health and neighbouring pieces, are read anew on each call, so an answer holds only
 * for the board as it stands.
 */
#include "board/rules/targets/TargetValueOverriders.h"

#include "board/engine/board/IGameBoardSystemProvider.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/PieceLocks.h"
#include "board/engine/play/MovesTracker.h"
#include "board/rules/targets/CellTraitValueEvaluationOverride.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "board/rules/targets/TargetValueMath.h"
#include "platform/system/Exceptions.h"

namespace BoardEngine::TargetValueEvaluation::Overriders {

using namespace Elements;

namespace {

// Both cell questions go through here, so the claim and the value rest on the same test. Null
// means no override: no cell, no trait on it, or a trait that is not active at the current number
// of used moves.
const CellTraitValueEvaluationOverride* ActiveTrait(const ICell* cell, const IMovesTracker* movesTracker) {
    if (cell == nullptr) return nullptr;
    const auto* trait = cell->Traits().Get<CellTraitValueEvaluationOverride>();
    if (trait == nullptr) return nullptr;
    const std::int32_t movesUsed = movesTracker != nullptr ? movesTracker->MovesUsed() : 0;
    return IsValueOverrideActive(*trait, movesUsed) ? trait : nullptr;
}

} // namespace

void TargetValueOverriderValueEvaluationOverride::Initialize(
    const IGameBoardSystemProvider& gameBoardSystemProvider) {
    movesTracker_ = gameBoardSystemProvider.GetSystem<IMovesTracker>();
}

bool TargetValueOverriderValueEvaluationOverride::ShouldOverride(ICell* cell) const {
    return ActiveTrait(cell, movesTracker_) != nullptr;
}

// The 0 given without an active trait looks the same as a trait whose Value is 0, so only
// ShouldOverride tells the two apart.
std::int32_t TargetValueOverriderValueEvaluationOverride::GetOverrideValue(ICell* cell) const {
    const auto* trait = ActiveTrait(cell, movesTracker_);
    return trait != nullptr ? trait->Value : 0;
}

// A piece takes over the answer of its cell, so pieces sharing a cell all get the same one. A
// piece without a cell is not claimed, because ActiveTrait turns down a null cell.
bool TargetValueOverriderValueEvaluationOverride::ShouldOverride(IPiece* piece) const {
    return piece != nullptr && ShouldOverride(piece->Cell());
}

std::int32_t TargetValueOverriderValueEvaluationOverride::GetOverrideValue(IPiece* piece) const {
    return piece != nullptr ? GetOverrideValue(piece->Cell()) : 0;
}

void TargetValueOverriderOverlayPiece::Initialize(const IGameBoardSystemProvider&) {
    // Filled apart from the member and moved in at the end: a duplicate that throws leaves
    // valuesMap_ as it was, and a second Initialize replaces the old entries instead of colliding
    // with them.
    std::unordered_map<std::string, std::int32_t> map;
    for (const auto& entry : data->PieceValueData())
        if (!map.emplace(entry.pieceDefinition, entry.value).second)
            throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                            entry.pieceDefinition);
    valuesMap_ = std::move(map);
}

// Uses the same key as ShouldOverride, so a type turned down here has no piece that would be
// claimed later.
bool TargetValueOverriderOverlayPiece::MayOverride(const IPieceDefinition& definition) const {
    return valuesMap_.count(definition.Id()) != 0;
}

bool TargetValueOverriderOverlayPiece::ShouldOverride(IPiece* piece) const {
    return piece != nullptr && valuesMap_.count(piece->Definition().Id()) != 0;
}

std::int32_t TargetValueOverriderOverlayPiece::GetOverrideValue(IPiece* piece) const {
    if (piece == nullptr) return 0;
    auto it = valuesMap_.find(piece->Definition().Id());
    return it == valuesMap_.end() ? 0 : it->second;
}

// Finds the first blocker state, in the cell's iteration order, on a layer strictly higher than
// the piece's own. The piece must not be null; both callers check that beforehand.
const IRetractableBlockerState*
TargetValueOverriderBelowRetractableBlocker::BlockerAbove(IPiece* piece) const {
    const ICell* cell = piece->Cell();
    if (cell == nullptr) return nullptr;
    // The top piece of its cell has nothing above it, and most cells hold one piece.
    if (cell->GetTopPiece() == piece) return nullptr;
    const std::int32_t layer = piece->Definition().BoardLayer();
    const IRetractableBlockerState* found = nullptr;
    // The callback cannot end the walk, so a set result makes the remaining calls return at once.
    // For a piece on layer 2 with others on 2, 3 and 5, where only 5 has a blocker state, 2 is
    // skipped, 3 yields null and the search goes on to 5.
    ForEachPieceOf(*cell, [&](IPiece* other) {
        if (found != nullptr || other->Definition().BoardLayer() <= layer) return;
        found = blockerStates_.StateOf(*other);
    });
    return found;
}

bool TargetValueOverriderBelowRetractableBlocker::ShouldOverride(IPiece* piece) const {
    return piece != nullptr && BlockerAbove(piece) != nullptr;
}

std::int32_t TargetValueOverriderBelowRetractableBlocker::GetOverrideValue(IPiece* piece) const {
    const auto* blocker = piece != nullptr ? BlockerAbove(piece) : nullptr;
    if (blocker == nullptr) return 0;
    // With base 100, multiplier 10, position index 3 and chain length 4 this gives 100 + 30 - 4 +
    // 1 = 127.
    return WrapAdd(WrapAdd(WrapAdd(data->BaseValue(),
                                   WrapMul(data->PositionMultiplierValue(), blocker->PositionIndex())),
                           -blocker->GetTotalChainLength()),
                   1);
}

bool TargetValueOverriderWindow::MayOverride(const IPieceDefinition& definition) const {
    return windows_.HasComponent(definition);
}

bool TargetValueOverriderWindow::ShouldOverride(IPiece* piece) const {
    return piece != nullptr && windows_.HasComponent(piece->Definition());
}

// The value belongs to the cell's deciding window, which need not be the piece that was asked
// about.
std::int32_t TargetValueOverriderWindow::GetOverrideValue(IPiece* piece) const {
    const ICell* cell = piece != nullptr ? piece->Cell() : nullptr;
    if (cell == nullptr) return 0;
    // The first window of the cell, bottom layer first, decides.
    std::int32_t value = 0;
    bool decided = false;
    ForEachPieceOf(*cell, [&](IPiece* candidate) {
        if (decided || !windows_.HasComponent(candidate->Definition())) return;
        // Set before the checks below, so a middle piece settles the cell at 0 and no later window
        // can replace that.
        decided = true;
        const auto* window = windowStates_.StateOf(*candidate);
        if (window != nullptr && window->IsMiddlePiece()) return;
        const auto* health = candidate->GetState<HealthState>();
        // One hit point left gives LastHpValue; two, or no health state at all, gives
        // OtherHpValue.
        value = health != nullptr && health->HitPoints() == 1 ? data->LastHpValue() : data->OtherHpValue();
    });
    return value;
}

bool TargetValueOverriderFurnace::MayOverride(const IPieceDefinition& definition) const {
    return furnaces_.HasComponent(definition);
}

bool TargetValueOverriderFurnace::ShouldOverride(IPiece* piece) const {
    return piece != nullptr && furnaces_.HasComponent(piece->Definition());
}

// Does not test for the furnace component, so a number comes back for any non-null piece;
// ShouldOverride must have claimed it first.
std::int32_t TargetValueOverriderFurnace::GetOverrideValue(IPiece* piece) const {
    if (piece == nullptr) return 0;
    return piece->IsBusy() || piece->IsDying() ? data->ValueWhenBusyOrDying() : data->BaseValue();
}

bool TargetValueOverriderFoldingPiece::MayOverride(const IPieceDefinition& definition) const {
    return foldingPieces_.HasComponent(definition);
}

bool TargetValueOverriderFoldingPiece::ShouldOverride(IPiece* piece) const {
    return piece != nullptr && foldingPieces_.HasComponent(piece->Definition());
}

std::int32_t TargetValueOverriderFoldingPiece::GetOverrideValue(IPiece* piece) const {
    if (piece == nullptr) return 0;
    const auto* folding = foldingStates_.StateOf(*piece);
    const auto* locked = piece->GetState<TargetLockedState>();
    // Missing states do not stand in the way: a piece that is not busy and has neither state is
    // free. A lock Counter of 0 keeps it free, while 1 does not.
    const bool free = !piece->IsBusy() && (folding == nullptr || !folding->IsBlockingDamage()) &&
                      (locked == nullptr || locked->Counter < 1);
    return free ? data->ValueWhenNotBusyOrTargeted() : data->ValueWhenBusyOrTargeted();
}

} // namespace BoardEngine::TargetValueEvaluation::Overriders
