/*
 * Keeps won rewards from the moment they are added until the home screen has shown them or
 * something drops them. The repository stores the raw amounts and renews its hold on each
 * addition; the clearer empties it on screen changes, session starts and skipped actions; the
 * action plays the merged list and empties it at the end. All of them share one repository, and
 * clearing it also releases the hold.
 */
#include "game/level_rewards/PendingVisualRewards.h"

#include "core/fibers/Fiber.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/targets/RewardTargetHolds.h"
#include "economy/rewards/view/RewardView.h"
#include "game/main_flow/IMainFlow.h"
#include "levels/abstractions/LevelSession.h"

#include <algorithm>
#include <climits>

namespace Client::LevelRewards {

using KorvaneModules::PuzzleGames::GameCore::ChangeInfo;
using KorvaneModules::PuzzleGames::GameCore::Hook;

// Coins 5, gems 2, coins 3 become coins 8, gems 2. The search is linear per amount, which suits
// short lists.
std::vector<GameItemAmount> MergeByItem(const std::vector<GameItemAmount>& amounts) {
    std::vector<GameItemAmount> merged;
    for (const GameItemAmount& amount : amounts) {
        auto it = std::ranges::find_if(merged, [&](const GameItemAmount& m) { return m.Id == amount.Id; });
        if (it == merged.end()) {
            merged.push_back(amount);
            continue;
        }
        // Widened before adding, so the sum can't overflow; 2,147,483,647 plus 1 stays
        // 2,147,483,647.
        const std::int64_t sum = static_cast<std::int64_t>(it->Amount) + amount.Amount;
        it->Amount = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    }
    return merged;
}

// ---- repository --------------------------------------------------------------------------------

PendingVisualRewardsRepository::~PendingVisualRewardsRepository() {
    ReleaseHold();
}

void PendingVisualRewardsRepository::Add(const std::vector<GameItemAmount>& rewards) {
    pendingRewards_.insert(pendingRewards_.end(), rewards.begin(), rewards.end());
    // The old hold goes first: assigning over hold_ would lose the pointer needed to release it.
    // The new one covers the whole merged list, not just the latest addition.
    ReleaseHold();
    if (rewardTargetHolds_) hold_ = rewardTargetHolds_->HoldArriving(Get());
}

std::vector<GameItemAmount> PendingVisualRewardsRepository::Get() const {
    return MergeByItem(pendingRewards_);
}

void PendingVisualRewardsRepository::Clear() {
    pendingRewards_.clear();
    ReleaseHold();
}

void PendingVisualRewardsRepository::ReleaseHold() {
    // Emptying hold_ before the call means a hold is released once, even when Clear is followed by
    // the destructor.
    if (auto hold = std::exchange(hold_, nullptr)) hold->Release();
}

// ---- clearer -----------------------------------------------------------------------------------

PendingVisualRewardsRepositoryClearer::PendingVisualRewardsRepositoryClearer(
    std::shared_ptr<IPendingVisualRewardsRepository> pendingVisualRewardsRepository,
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
    const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>& levelSessionEvents)
    : pendingVisualRewardsRepository_(std::move(pendingVisualRewardsRepository)),
      fullScreenManager_(fullScreenManager) {
    // The hook carries a bare this, so the destructor must unregister it with the same object and
    // method. The session callback captures the repository instead, read from the member because
    // the parameter has been moved from.
    if (fullScreenManager)
        fullScreenManager->PreChange().Register(
            Hook<ChangeInfo>(this, &PendingVisualRewardsRepositoryClearer::OnPreChange));
    // Rewards the session earns come later, at its final result, and wait for home as ever.
    if (levelSessionEvents)
        sessionStarted_ = levelSessionEvents->AddSessionStarted(
            [repository = pendingVisualRewardsRepository_](const auto&) { repository->Clear(); });
}

PendingVisualRewardsRepositoryClearer::~PendingVisualRewardsRepositoryClearer() {
    if (auto manager = fullScreenManager_.lock())
        manager->PreChange().Unregister(
            Hook<ChangeInfo>(this, &PendingVisualRewardsRepositoryClearer::OnPreChange));
}

Fibers::Routine PendingVisualRewardsRepositoryClearer::OnPreChange(ChangeInfo changeInfo) {
    // Leaving the home screen drops the presentation; the items were given when earned.
    if (dynamic_cast<const Client::MainFlow::IMainFlow*>(changeInfo.PreviousOwner().get()) != nullptr)
        pendingVisualRewardsRepository_->Clear();
    // Nothing is awaited; co_return makes this a coroutine, as the Routine return type requires.
    co_return;
}

// ---- home-screen action ------------------------------------------------------------------------

Fibers::Routine PendingVisualRewardsAction::Run() {
    // Present is static and takes its pointers by value, so the coroutine owns them and doesn't
    // depend on this action staying alive.
    return Present(pendingVisualRewardsRepository_, rewardFlowFactory_);
}

Fibers::Routine PendingVisualRewardsAction::Present(
    std::shared_ptr<IPendingVisualRewardsRepository> repository,
    std::shared_ptr<Client::RewardGiver::IStyledRewardFlowFactory> flowFactory) {
    if (!repository->HasPendingRewards()) co_return;
    auto data = std::make_shared<const KorvaneModules::RewardGiver::RewardFlowData>(repository->Get(), "",
                                                                                    false, false);
    // Set before the flow is created, so the repository is also cleared when there is no flow or
    // the run is cut short. The flow has its own copy of the list in data.
    co_yield Fibers::Fiber::OnExit{[repository] { repository->Clear(); }};
    auto flow = flowFactory
                    ? flowFactory->CreateFlow(data, KorvaneModules::Rewards::RewardFlightStyle::LevelWin)
                    : nullptr;
    if (flow) co_yield flow->Run();
}

} // namespace Client::LevelRewards
