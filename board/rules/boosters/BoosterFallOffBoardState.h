#pragma once

#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/math/Vector2.h"

#include <memory>

namespace BoardEngine {

// Stored data may give it to a piece; when that piece dies from a hit its view lets it fall off
// the board with this velocity.
class BoosterFallOffBoardState final : public RuntimeState {
public:
    Engine::Vector2 Velocity{1.0f, 1.0f};

    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        auto copy = std::make_shared<BoosterFallOffBoardState>();
        copy->Velocity = Velocity;
        return copy;
    }
    bool CompareValues(const IRuntimeState* other) const override {
        const auto* o = dynamic_cast<const BoosterFallOffBoardState*>(other);
        if (o == nullptr) return false;
        const float dx = Velocity.x - o->Velocity.x;
        const float dy = Velocity.y - o->Velocity.y;
        return dx * dx + dy * dy < 1e-10f;
    }
};

} // namespace BoardEngine
