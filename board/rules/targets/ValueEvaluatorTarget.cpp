/*
 * Turns an attack's aim into a coordinate and a position, and counts locks on the piece standing
 * there. A cell, when present, is asked anew for its coordinate on each call, so the stored one
 * serves targets without a cell and comparisons in which either side lacks one. The lock count
 * sits in the piece's own state, so separate targets on the same piece add to one count.
 */
#include "board/rules/targets/ValueEvaluatorTarget.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/PieceLocks.h"
#include "board/rules/targets/TargetElementContracts.h"

#include <algorithm>

namespace BoardEngine::TargetValueEvaluation {

ValueEvaluatorTarget ValueEvaluatorTarget::FromCell(ICell* cell) {
    return ValueEvaluatorTarget(cell, cell != nullptr ? cell->coord() : Coord::Zero);
}

Coord ValueEvaluatorTarget::GetCoord() const {
    return target_ != nullptr ? target_->coord() : fallbackTargetCoord_;
}

bool ValueEvaluatorTarget::Equals(const ValueEvaluatorTarget& other) const {
    if (target_ != nullptr && other.target_ != nullptr) return target_ == other.target_;
    return fallbackTargetCoord_ == other.fallbackTargetCoord_;
}

Engine::Vector2 ValueEvaluatorTarget::GetTargetPosition() const {
    if (target_ != nullptr) {
        if (IPiece* piece = target_->GetPiece()) {
            if (const auto* offset = piece->Definition().GetComponent<Elements::ISeekerTargetOffset>()) {
                // Measuring from the primary cell gives one aim point whichever of the piece's
                // cells is targeted: primary cell (3, 4) with offset (0.5, 0.5) gives (3.5, 4.5).
                ICell* own = piece->CellOccupancy() != nullptr ? piece->CellOccupancy()->GetPrimaryCell()
                                                               : piece->Cell();
                const Coord at = own != nullptr ? own->coord() : target_->coord();
                const Engine::Vector2 shift = offset->Offset();
                return Engine::Vector2(static_cast<float>(at.x) + shift.x,
                                       static_cast<float>(at.y) + shift.y);
            }
        }
    }
    return static_cast<Engine::Vector2>(GetCoord());
}

void ValueEvaluatorTarget::AddLockedState() const {
    if (target_ == nullptr) return;
    IPiece* piece = target_->GetPiece();
    if (piece == nullptr) return;
    auto* state = piece->GetState<TargetLockedState>();
    if (state == nullptr) state = piece->States().AddState(std::make_shared<TargetLockedState>());
    state->Counter += 1;
}

void ValueEvaluatorTarget::RemoveLockedState() const {
    if (target_ == nullptr) return;
    IPiece* piece = target_->GetPiece();
    if (piece == nullptr) return;
    auto* state = piece->GetState<TargetLockedState>();
    if (state == nullptr) return;
    // Counter 2 drops to 1 and the state stays; Counter 1 drops to 0 and the state is removed.
    const std::int32_t remaining = state->Counter - 1;
    state->Counter = std::max(0, remaining);
    if (remaining <= 0) piece->States().RemoveState<TargetLockedState>();
}

} // namespace BoardEngine::TargetValueEvaluation
