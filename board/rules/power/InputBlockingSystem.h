#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/play/BoardInputTypes.h"

#include <vector>

namespace BoardEngine {

class IBoardInput;

// The actors that currently forbid taps on the board, compared by identity.
class InputBlockingSystem final : public SystemNoStart, public IInputBlockingSystem {
public:
    explicit InputBlockingSystem(IBoardInput& boardInput);
    void AddBlockingActor(const void* actor);
    void RemoveBlockingActor(const void* actor);
    bool IsBlockingInput() const override { return !blockingObjects_.empty(); }

private:
    // Few actors at a time: a small list beats a hash set, and order never shows.
    std::vector<const void*> blockingObjects_;
};

} // namespace BoardEngine
