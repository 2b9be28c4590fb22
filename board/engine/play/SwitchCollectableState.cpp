/*
 * Answers whether a piece is locked, and copies and compares its stored settings.
 */
#include "board/engine/play/SwitchCollectableState.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/PieceLocks.h"

namespace BoardEngine {

// False without a piece, without a TargetLockedState on it, or once that state's Counter is back
// to 0.
bool SwitchCollectableState::IsLocked() const {
    const auto* locked = Piece != nullptr ? Piece->GetState<TargetLockedState>() : nullptr;
    return locked != nullptr && locked->Counter > 0;
}

// The signals are not copied, so listeners of the original hear nothing from the copy.
std::shared_ptr<IRuntimeState> SwitchCollectableState::CreateCopy() const {
    auto copy = std::make_shared<SwitchCollectableState>();
    copy->PriorityNumber = PriorityNumber;
    copy->AmountOfPieceTypesActiveAtOnce = AmountOfPieceTypesActiveAtOnce;
    copy->CanBeHit = CanBeHit;
    return copy;
}

bool SwitchCollectableState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const SwitchCollectableState*>(other);
    return o != nullptr && o->PriorityNumber == PriorityNumber &&
           o->AmountOfPieceTypesActiveAtOnce == AmountOfPieceTypesActiveAtOnce && o->CanBeHit == CanBeHit;
}

} // namespace BoardEngine
