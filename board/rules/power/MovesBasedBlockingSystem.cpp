/*
 * Keeps a set of objects that hold up per-move rules; the addresses are only compared, never
 * dereferenced.
 */
#include "board/rules/power/MovesBasedBlockingSystem.h"

#include <algorithm>

namespace BoardEngine {

void MovesBasedBlockingSystem::AddBlockerObject(const void* blocker) {
    // Added twice, a blocker is listed once, so one removal frees it.
    if (std::find(blockingObjects_.begin(), blockingObjects_.end(), blocker) == blockingObjects_.end())
        blockingObjects_.push_back(blocker);
}

void MovesBasedBlockingSystem::RemoveBlockerObject(const void* blocker) {
    blockingObjects_.erase(std::remove(blockingObjects_.begin(), blockingObjects_.end(), blocker),
                           blockingObjects_.end());
}

} // namespace BoardEngine
