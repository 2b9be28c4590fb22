#pragma once

#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

// Marks a piece that a magic combo made; such pieces use their "from magic" timings.
class SpawnedByMagicState final : public RuntimeState {
public:
    bool IsStateWithoutComponent() const override { return true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<SpawnedByMagicState>();
    }
    bool CompareValues(const IRuntimeState* other) const override {
        return dynamic_cast<const SpawnedByMagicState*>(other) != nullptr;
    }
};

} // namespace BoardEngine
