#include "core/fullscreen/FullScreenManager.h"

#include "foundation/collections/CollectionExtensions.h"

#include <algorithm>
#include <utility>

namespace KorvaneModules::PuzzleGames::GameCore {

using Fibers::Routine;

FullScreenManager::FullScreenManager(std::shared_ptr<IFullScreenTransition> transition)
    : transition(std::move(transition)) {}

Routine FullScreenManager::ChangeWithTransition(std::shared_ptr<IFullScreenOwner> value) {
    const ChangeInfo info(top, value);
    co_yield preChange.InvokeAll(info);
    co_yield transition->TransitionOut();
    if (auto leaving = top) {
        leaving->ScreenLost();
        // Back to the same owner: let one frame pass with the screen out.
        if (value == top) co_yield nullptr;
    }
    transition->FullyOut();
    top = value;
    co_yield midChange.InvokeAll(info);
    if (auto acquiring = top) co_yield acquiring->ScreenAcquired();
    co_yield transition->TransitionIn();
    co_yield postChange.InvokeAll(info);
    if (auto ready = top) ready->ScreenReady();
}

Routine FullScreenManager::Push(std::shared_ptr<IFullScreenOwner> c) {
    stack.push_back(c);
    co_yield ChangeWithTransition(std::move(c));
}

Routine FullScreenManager::Pop() {
    if (!top) co_return;
    RemoveFirst(top);
    std::shared_ptr<IFullScreenOwner> next = stack.empty() ? nullptr : stack.back();
    co_yield ChangeWithTransition(std::move(next));
}

Routine FullScreenManager::ChangeToSameScreen() {
    co_yield ChangeWithTransition(top);
}

void FullScreenManager::ChangeCurrent(std::shared_ptr<IFullScreenOwner> value) {
    if (auto leaving = top) leaving->ScreenLost();
    transition->FullyOut();
    top = std::move(value);
    if (top) AcquireInstantly();
}

// A failure of the acquisition reaches the caller; ScreenReady is then not called.
void FullScreenManager::AcquireInstantly() {
    auto owner = top;
    instantFiber.Start(owner->ScreenAcquired());
    instantFiber.StepUntilTerminated();
    if (auto ready = top) ready->ScreenReady();
}

void FullScreenManager::PushInstantly(std::shared_ptr<IFullScreenOwner> c) {
    stack.push_back(c);
    ChangeCurrent(std::move(c));
}

void FullScreenManager::PopInstantly() {
    if (!top) return;
    RemoveFirst(top);
    ChangeCurrent(stack.empty() ? nullptr : stack.back());
}

void FullScreenManager::PrepareStackWithoutNotifications(
    const std::vector<std::shared_ptr<IFullScreenOwner>>& screenOwners) {
    // Checked first, so that a refused array leaves stack and Top as they were (together).
    std::shared_ptr<IFullScreenOwner> last = CollectionExtensions::Last(screenOwners);
    stack = screenOwners;
    top = std::move(last);
}

void FullScreenManager::PrepareStackImmediately(
    const std::vector<std::shared_ptr<IFullScreenOwner>>& screenOwners) {
    PrepareStackWithoutNotifications(screenOwners);
    if (top) AcquireInstantly();
}

void FullScreenManager::RemoveFirst(const std::shared_ptr<IFullScreenOwner>& owner) {
    auto it = std::find(stack.begin(), stack.end(), owner);
    if (it != stack.end()) stack.erase(it);
}

} // namespace KorvaneModules::PuzzleGames::GameCore
