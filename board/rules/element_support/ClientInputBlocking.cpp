/*
 * Counts the leases that keep taps off the boards: Acquire raises a shared count, and disposing
 * the lease lowers it.
 */
#include "board/rules/element_support/ClientInputBlocking.h"

#include "board/engine/play/BoardInput.h"

#include <algorithm>

namespace BoardEngine {

std::unique_ptr<IInputBlockLease> GameBoardClientInputBlocker::Acquire() {
    ++*activeLeaseCount_;
    return std::make_unique<InputBlockLease>(activeLeaseCount_);
}

void GameBoardClientInputBlocker::InputBlockLease::Dispose() {
    if (auto count = owner_.lock()) *count = std::max(0, *count - 1);
    // Forgetting the count makes a later Dispose, including the destructor's, lower nothing.
    owner_.reset();
}

ClientInputBlockingSystem::ClientInputBlockingSystem(
    std::shared_ptr<const IGameBoardClientInputBlocker> clientInputBlocker, IBoardInput& boardInput)
    : clientInputBlocker_(std::move(clientInputBlocker)) {
    boardInput.RegisterInputBlockingSystem(this);
}

} // namespace BoardEngine
