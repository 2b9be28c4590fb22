/*
 * Copies and compares compartment states by hit points alone: a copy starts with no subscribers to
 * its signal, and a null or differently typed state compares unequal.
 */
#include "board/engine/pieces/PieceCompartmentState.h"

namespace BoardEngine {

std::shared_ptr<IRuntimeState> PieceCompartmentState::CreateCopy() const {
    auto copy = std::make_shared<PieceCompartmentState>();
    copy->hitPoints_ = hitPoints_;
    return copy;
}

bool PieceCompartmentState::CompareValues(const IRuntimeState* other) const {
    const auto* typed = dynamic_cast<const PieceCompartmentState*>(other);
    return typed != nullptr && typed->hitPoints_ == hitPoints_;
}

} // namespace BoardEngine
