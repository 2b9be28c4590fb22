/*
 * Tracks which actors currently block board input. The constructor registers the system with the
 * input, so the input's pointer must not outlive it.
 */
#include "board/rules/power/InputBlockingSystem.h"

#include "board/engine/play/BoardInput.h"

#include <algorithm>

namespace BoardEngine {

InputBlockingSystem::InputBlockingSystem(IBoardInput& boardInput) {
    boardInput.RegisterInputBlockingSystem(this);
}

void InputBlockingSystem::AddBlockingActor(const void* actor) {
    // Adds are not counted: two adds of one actor need a single removal.
    if (std::find(blockingObjects_.begin(), blockingObjects_.end(), actor) == blockingObjects_.end())
        blockingObjects_.push_back(actor);
}

void InputBlockingSystem::RemoveBlockingActor(const void* actor) {
    blockingObjects_.erase(std::remove(blockingObjects_.begin(), blockingObjects_.end(), actor),
                           blockingObjects_.end());
}

} // namespace BoardEngine
