#pragma once

#include "board/engine/pieces/RuntimeState.h"

namespace BoardEngine {

// A piece that carries it gets no portal destination (pieces made by a magic combo keep their cell).
class NoPortalEntryAllowedState final : public RuntimeState {
public:
    bool IsStateWithoutComponent() const override { return true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<NoPortalEntryAllowedState>();
    }
    bool CompareValues(const IRuntimeState*) const override { return true; }
};

} // namespace BoardEngine
