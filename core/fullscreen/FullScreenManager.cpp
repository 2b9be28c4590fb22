/*
 * Switches the screen between stacked owners, either over several frames with a transition or at
 * once. Push, Pop and their instant forms first edit stack_, then pass the owner that should
 * follow to ChangeWithTransition or ChangeCurrent. Those tell the old owner, set top_ and let the
 * new one acquire the screen, so top_ still names the old owner while the screen goes out.
 */
#include "core/fullscreen/FullScreenManager.h"

#include "base/collections/CollectionExtensions.h"

#include <algorithm>
#include <utility>

namespace KorvaneModules::PuzzleGames::GameCore {

using Fibers::Routine;

FullScreenManager::FullScreenManager(std::shared_ptr<IFullScreenTransition> transition)
    : transition_(std::move(transition)) {}

// info is fixed at the start, whereas top_ is read afresh after the waits, since a change running
// alongside may have moved it.
Routine FullScreenManager::ChangeWithTransition(std::shared_ptr<IFullScreenOwner> value) {
    const ChangeInfo info(top_, value);
    co_yield preChange_.InvokeAll(info);
    co_yield transition_->TransitionOut();
    if (auto leaving = top_) {
        leaving->ScreenLost();
        // Back to the same owner: let one frame pass with the screen out.
        if (value == top_) co_yield nullptr;
    }
    transition_->FullyOut();
    top_ = value;
    co_yield midChange_.InvokeAll(info);
    if (auto acquiring = top_) co_yield acquiring->ScreenAcquired();
    co_yield transition_->TransitionIn();
    co_yield postChange_.InvokeAll(info);
    if (auto ready = top_) ready->ScreenReady();
}

Routine FullScreenManager::Push(std::shared_ptr<IFullScreenOwner> c) {
    stack_.push_back(c);
    co_yield ChangeWithTransition(std::move(c));
}

Routine FullScreenManager::Pop() {
    if (!top_) co_return;
    RemoveFirst(top_);
    // With A below B, popping B leaves A as the next owner; an emptied stack gives null, and then
    // nobody acquires the screen.
    std::shared_ptr<IFullScreenOwner> next = stack_.empty() ? nullptr : stack_.back();
    co_yield ChangeWithTransition(std::move(next));
}

Routine FullScreenManager::ChangeToSameScreen() {
    co_yield ChangeWithTransition(top_);
}

void FullScreenManager::ChangeCurrent(std::shared_ptr<IFullScreenOwner> value) {
    if (auto leaving = top_) leaving->ScreenLost();
    transition_->FullyOut();
    top_ = std::move(value);
    if (top_) AcquireInstantly();
}

// A failure of the acquisition reaches the caller; ScreenReady is then not called.
void FullScreenManager::AcquireInstantly() {
    // The copy keeps the owner alive while its routine runs, even if top_ is changed meanwhile.
    auto owner = top_;
    instantFiber_.Start(owner->ScreenAcquired());
    instantFiber_.StepUntilTerminated();
    if (auto ready = top_) ready->ScreenReady();
}

void FullScreenManager::PushInstantly(std::shared_ptr<IFullScreenOwner> c) {
    stack_.push_back(c);
    ChangeCurrent(std::move(c));
}

void FullScreenManager::PopInstantly() {
    if (!top_) return;
    RemoveFirst(top_);
    ChangeCurrent(stack_.empty() ? nullptr : stack_.back());
}

void FullScreenManager::PrepareStackWithoutNotifications(
    const std::vector<std::shared_ptr<IFullScreenOwner>>& screenOwners) {
    // An empty array empties the stack and then fails, with Top left as it was.
    stack_ = screenOwners;
    top_ = CollectionExtensions::Last(stack_);
}

void FullScreenManager::PrepareStackImmediately(
    const std::vector<std::shared_ptr<IFullScreenOwner>>& screenOwners) {
    // The previous owner gets no ScreenLost and the transition no FullyOut; only the new top is
    // told.
    PrepareStackWithoutNotifications(screenOwners);
    if (top_) AcquireInstantly();
}

// Searches from the bottom and erases one entry; an owner that is not stacked changes nothing.
void FullScreenManager::RemoveFirst(const std::shared_ptr<IFullScreenOwner>& owner) {
    auto it = std::find(stack_.begin(), stack_.end(), owner);
    if (it != stack_.end()) stack_.erase(it);
}

} // namespace KorvaneModules::PuzzleGames::GameCore
