#pragma once

#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

// Marks a group piece that a combo swallowed, set before it is counted and taken off the board.
class RemovedByComboState final : public RuntimeState {
public:
    bool IsStateWithoutComponent() const override { return true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override { return std::make_shared<RemovedByComboState>(); }
    bool CompareValues(const IRuntimeState* other) const override { return dynamic_cast<const RemovedByComboState*>(other) != nullptr; }
};

} // namespace BoardEngine
