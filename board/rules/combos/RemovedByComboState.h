#pragma once

#include "board/engine/pieces/RuntimeState.h"

#include <vector>

namespace BoardEngine {

class IPiece;
class IPieces;

// Marks a group piece that a combo swallowed, set before it is counted and taken off the board.
class RemovedByComboState final : public RuntimeState {
public:
    bool IsStateWithoutComponent() const override { return true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<RemovedByComboState>();
    }
    bool CompareValues(const IRuntimeState* other) const override {
        return dynamic_cast<const RemovedByComboState*>(other) != nullptr;
    }
};

// Swallows one piece: marks it, counts it for the goals and takes it off the board.
void RemoveByCombo(IPieces& pieces, IPiece* piece);
// Swallows every piece of a combo's group but the one that carries the combo on; empty entries
// are skipped.
void RemoveClusterByComboExcept(IPieces& pieces, const std::vector<IPiece*>& cluster, const IPiece* keep);

} // namespace BoardEngine
