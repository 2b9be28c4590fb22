/*
 * Declares a stack of screen owners with routines that change it through a transition and instant
 * forms that finish inside the call. The three hook lists belong to the routines; the instant
 * calls run none of them. Both ways share stack_, the order of the owners, and top_, the owner
 * that holds the screen now.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fullscreen/IFullScreenManager.h"

#include <memory>
#include <vector>

namespace KorvaneModules::PuzzleGames::GameCore {

// The stack of screen owners. Changes are not serialised: two changes with transition started
// together run side by side, each setting Top at its own switch.
class FullScreenManager : public IFullScreenManager {
public:
    explicit FullScreenManager(std::shared_ptr<IFullScreenTransition> transition);
    FullScreenManager(const FullScreenManager&) = delete;
    FullScreenManager& operator=(const FullScreenManager&) = delete;

    IHookList<ChangeInfo>& PreChange() override { return preChange_; }
    IHookList<ChangeInfo>& PostChange() override { return postChange_; }
    IHookList<ChangeInfo>& MidChange() override { return midChange_; }
    std::shared_ptr<IFullScreenOwner> Top() const override { return top_; }
    Fibers::Routine Push(std::shared_ptr<IFullScreenOwner> c) override;
    Fibers::Routine Pop() override;
    void PushInstantly(std::shared_ptr<IFullScreenOwner> c) override;
    void PopInstantly() override;
    Fibers::Routine ChangeToSameScreen() override;

    // Bottom first. An empty array is refused before anything changes.
    void PrepareStackWithoutNotifications(const std::vector<std::shared_ptr<IFullScreenOwner>>& screenOwners);
    void PrepareStackImmediately(const std::vector<std::shared_ptr<IFullScreenOwner>>& screenOwners);

    // The live list, not a copy: a push or pop while it is being walked invalidates the iterators.
    const std::vector<std::shared_ptr<IFullScreenOwner>>& Stack() const { return stack_; }

private:
    // The routine works on this object's members until it ends, so the manager must outlive it.
    Fibers::Routine ChangeWithTransition(std::shared_ptr<IFullScreenOwner> value);
    void ChangeCurrent(std::shared_ptr<IFullScreenOwner> value);
    void AcquireInstantly();
    void RemoveFirst(const std::shared_ptr<IFullScreenOwner>& owner);

    std::shared_ptr<IFullScreenTransition> transition_;
    HookList<ChangeInfo> preChange_;
    HookList<ChangeInfo> postChange_;
    HookList<ChangeInfo> midChange_;
    std::vector<std::shared_ptr<IFullScreenOwner>> stack_;
    // Stepped to its end inside AcquireInstantly and reused for the next instant acquisition.
    Fibers::Fiber instantFiber_{Fibers::FiberBucket::Manual};
    // Null while no owner holds the screen.
    std::shared_ptr<IFullScreenOwner> top_;
};

} // namespace KorvaneModules::PuzzleGames::GameCore
