#pragma once

#include "board/engine/board/ISystem.h"

#include <vector>

namespace BoardEngine {

// Logic that outlives its tap registers here, so rules that advance once per move wait for it.
class MovesBasedBlockingSystem final : public SystemNoStart {
public:
    void AddBlockerObject(const void* blocker);
    void RemoveBlockerObject(const void* blocker);
    bool IsBlockingMoves() const { return !blockingObjects_.empty(); }

private:
    std::vector<const void*> blockingObjects_;
};

} // namespace BoardEngine
