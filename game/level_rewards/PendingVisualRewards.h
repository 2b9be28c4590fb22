#pragma once

#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "game/main_flow/ISkippedHomeScreenActionsHandler.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Rewards {
class IRewardTargetHold;
class IRewardTargetHolds;
} // namespace KorvaneModules::Rewards
namespace KorvaneModules::PuzzleGames::GameCore {
class IFullScreenManager;
class ChangeInfo;
} // namespace KorvaneModules::PuzzleGames::GameCore
namespace Client::RewardGiver {
class IStyledRewardFlowFactory;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

namespace Client::LevelRewards {

using KorvaneModules::GameItems::GameItemAmount;

// Rewards already given, waiting to be shown on the home screen. Not persisted.
class IPendingVisualRewardsRepository {
public:
    virtual ~IPendingVisualRewardsRepository() = default;
    virtual void Add(const std::vector<GameItemAmount>& rewards) = 0;
    virtual bool HasPendingRewards() const = 0;
    // Summed per item, in the order of each item's first arrival.
    virtual std::vector<GameItemAmount> Get() const = 0;
    virtual void Clear() = 0;
};

// Keeps one hold over the merged list, so counters show the balance without what is pending.
class PendingVisualRewardsRepository final : public IPendingVisualRewardsRepository {
public:
    explicit PendingVisualRewardsRepository(
        std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds)
        : rewardTargetHolds_(std::move(rewardTargetHolds)) {}
    ~PendingVisualRewardsRepository() override;

    void Add(const std::vector<GameItemAmount>& rewards) override;
    bool HasPendingRewards() const override { return !pendingRewards_.empty(); }
    std::vector<GameItemAmount> Get() const override;
    void Clear() override;

private:
    void ReleaseHold();

    std::vector<GameItemAmount> pendingRewards_;
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds_;
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold> hold_;
};

// Drops what is pending when the home screen is left, when the home-screen actions are skipped, or
// when a level starts before they flew it: a level tapped as home came back opens its pre-level
// view over home, and the counters there would show the balance from before the win.
class PendingVisualRewardsRepositoryClearer final
    : public Client::MainFlow::ISkippedHomeScreenActionsHandler {
public:
    PendingVisualRewardsRepositoryClearer(
        std::shared_ptr<IPendingVisualRewardsRepository> pendingVisualRewardsRepository,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>& levelSessionEvents);
    ~PendingVisualRewardsRepositoryClearer() override;

    void HandleHomeScreenActionsSkipped() override { pendingVisualRewardsRepository_->Clear(); }

private:
    Fibers::Routine OnPreChange(KorvaneModules::PuzzleGames::GameCore::ChangeInfo changeInfo);

    std::shared_ptr<IPendingVisualRewardsRepository> pendingVisualRewardsRepository_;
    // Weakly: the main flow holds this clearer and the manager holds the main flow; a strong hold
    // would keep a stopped run alive.
    std::weak_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager_;
    Engine::Subscription sessionStarted_;
};

// Flies the pending rewards to their counters on the home screen, and clears them however it ends.
class PendingVisualRewardsAction final
    : public KorvaneModules::HomeScreenActions::IFastForwardableHomeScreenAction {
public:
    static constexpr const char* ActionId = "Pending Visual Rewards";

    PendingVisualRewardsAction(
        std::shared_ptr<IPendingVisualRewardsRepository> pendingVisualRewardsRepository,
        std::shared_ptr<Client::RewardGiver::IStyledRewardFlowFactory> rewardFlowFactory)
        : pendingVisualRewardsRepository_(std::move(pendingVisualRewardsRepository)),
          rewardFlowFactory_(std::move(rewardFlowFactory)) {}

    std::string Id() const override { return ActionId; }
    Fibers::Routine Run() override;

private:
    static Fibers::Routine
    Present(std::shared_ptr<IPendingVisualRewardsRepository> repository,
            std::shared_ptr<Client::RewardGiver::IStyledRewardFlowFactory> flowFactory);

    std::shared_ptr<IPendingVisualRewardsRepository> pendingVisualRewardsRepository_;
    std::shared_ptr<Client::RewardGiver::IStyledRewardFlowFactory> rewardFlowFactory_;
};

// Sums amounts of the same item (domain and item), keeping the order of first appearance.
std::vector<GameItemAmount> MergeByItem(const std::vector<GameItemAmount>& amounts);

} // namespace Client::LevelRewards
