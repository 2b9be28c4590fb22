#pragma once

#include "board/engine/pieces/RuntimeState.h"

#include <cstdint>
#include <memory>

namespace BoardEngine {

// A runtime state ranked by a priority number; lower numbers come first ("priorityNumber").
class PriorityState : public RuntimeState {
public:
    std::int32_t PriorityNumber = 5;

    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto copy = std::make_shared<PriorityState>();
        copy->PriorityNumber = PriorityNumber;
        return copy;
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const PriorityState*>(other);
        return o != nullptr && o->PriorityNumber == PriorityNumber;
    }
};

} // namespace BoardEngine
