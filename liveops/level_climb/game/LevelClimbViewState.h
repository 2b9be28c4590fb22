/*
 * Declares the state and queries behind the level climb screens: a store for two progress
 * snapshots, an updater that requests fresh leaderboards, and gatherers that turn both into plain
 * view data. The store is shared by pointer, so the updater sets the baseline on the same object
 * that the progression gatherer reads. The gatherers keep no results of their own and build their
 * data anew on every Get call.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "liveops/level_climb/game/LevelClimbClientContracts.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::FeatureManager {
class IFeatureActivation;
}
namespace KorvaneModules::PuzzleGames::GameCore {
// Declaring the class is enough for PreChange to name it as a by-value parameter here; the
// definition is needed where the method is implemented.
class ChangeInfo;
class IFullScreenManager;
} // namespace KorvaneModules::PuzzleGames::GameCore
namespace Client::Rewards {
class IRewardWidgetFactory;
}
namespace KorvaneModules::LevelClimb {
class LevelClimbUnclaimedRewards;
}

namespace Client::LevelClimbClient {

// Holds the baseline and the latest snapshot. Snapshots are replaced rather than edited, so a
// pointer handed out earlier keeps showing the same players after an update.
class LevelClimbProgressionViewState final : public ILevelClimbProgressionViewState {
public:
    std::shared_ptr<LevelClimbProgression> Current() override { return current_; }
    // Falls back to the current snapshot when there is no baseline, so the result is not null and
    // a comparison of the two shows no movement.
    std::shared_ptr<LevelClimbProgression> Previous() override { return previous_ ? previous_ : current_; }
    // Makes the current snapshot the new starting point. Both pointers then share one object until
    // the next UpdateCurrent.
    void OverwritePreviousWithCurrent() override { previous_ = current_; }
    // Despite the name it also replaces an existing baseline when the tournament id differs from
    // the stored one.
    void UpdatePreviousIfNull(KorvaneModules::LevelClimb::ILevelClimbLeaderboard& leaderboard,
                              const std::string& tournamentId) override;
    // Reorders the shared leaderboard's entries in place: the baseline's players keep their lanes
    // and the local player comes first.
    void UpdateCurrent(KorvaneModules::LevelClimb::ILevelClimbLeaderboard& leaderboard) override;
    // Tells a real baseline from the fallback that Previous() gives.
    bool HasBaseline() const { return previous_ != nullptr; }

private:
    // The tournament that the baseline was taken for. A different id makes UpdatePreviousIfNull
    // take a new one.
    std::string tournamentId_;
    // Null until the first baseline is taken, and again when the leaderboard has shrunk below the
    // baseline's player count.
    std::shared_ptr<LevelClimbProgression> previous_;
    // Starts as an empty snapshot and is replaced by non-null ones, so readers may use Current()
    // without a null check.
    std::shared_ptr<LevelClimbProgression> current_ = std::make_shared<LevelClimbProgression>();
};

// Keeps the baseline fresh: taken from a tournament's first leaderboard, refreshed at boot, on
// return to the foreground and on the way back to the main flow when the leaderboard is due.
class LevelClimbProgressionViewStateUpdater {
public:
    // The full screen manager and the main flow query may be null; without either, no refresh
    // follows a screen change. The other pointers are used unchecked.
    LevelClimbProgressionViewStateUpdater(
        KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboard> leaderboard,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboardUpdater> leaderboardUpdater,
        std::shared_ptr<ILevelClimbProgressionViewState> progressionViewState,
        std::shared_ptr<IMainFlowOwnerQuery> mainFlowQuery);
    ~LevelClimbProgressionViewStateUpdater();
    // Copying is ruled out because the signal handlers and the registered hook hold this object's
    // address.
    LevelClimbProgressionViewStateUpdater(const LevelClimbProgressionViewStateUpdater&) = delete;
    LevelClimbProgressionViewStateUpdater& operator=(const LevelClimbProgressionViewStateUpdater&) = delete;

    // Hook for the moment before a full screen change. It looks at the owner about to take over,
    // not the one leaving.
    Fibers::Routine PreChange(KorvaneModules::PuzzleGames::GameCore::ChangeInfo changeInfo);
    bool IsUpdating() const { return !updateFiber_.IsTerminated(); }

private:
    // The guarded way to start a request; boot calls StartUpdate directly.
    void RefreshIfStale();
    void StartUpdate();
    Fibers::Routine UpdateRoutine();

    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboard> leaderboard_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbLeaderboardUpdater> leaderboardUpdater_;
    std::shared_ptr<ILevelClimbProgressionViewState> viewState_;
    std::shared_ptr<IMainFlowOwnerQuery> mainFlowQuery_;
    // Runs the leaderboard request. Its terminated state also serves as the flag that no request
    // from this class is under way.
    Fibers::Fiber updateFiber_{Fibers::FiberBucket::Update};
    // Declared last, so these are destroyed before the fiber and the pointers that the handlers
    // use.
    Engine::Subscription updated_, bootCompleted_, foreground_;
};

// Turns rewards into widget rectangles that the caller then places under its own content root.
class LevelClimbRewardIconFactory final : public ILevelClimbRewardIconFactory {
public:
    explicit LevelClimbRewardIconFactory(
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory)
        : rewardWidgetFactory_(std::move(rewardWidgetFactory)) {}
    std::vector<Engine::UI::RectTransform*> Create(const std::vector<LevelClimbReward>& rewards) override;

private:
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
};

// Combines snapshots, tier and rewards into one value for the progression view, so the view needs
// no access to the tournament.
class LevelClimbProgressionViewDataGatherer final : public ILevelClimbProgressionViewDataGatherer {
public:
    // Sets both the number of lanes and the highest rank whose rewards are collected. The
    // progression view has five lane fields to match.
    static constexpr std::int32_t MaxLanes = 5;

    LevelClimbProgressionViewDataGatherer(
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentAggregate> tournament,
        std::shared_ptr<ILevelClimbProgressionViewState> viewState,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbRewards> rewards,
        std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbUnclaimedRewards> unclaimedRewards)
        : tournament_(std::move(tournament)), viewState_(std::move(viewState)), rewards_(std::move(rewards)),
          unclaimedRewards_(std::move(unclaimedRewards)) {}
    LevelClimbProgressionViewData Get() override;

private:
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentAggregate> tournament_;
    std::shared_ptr<ILevelClimbProgressionViewState> viewState_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbRewards> rewards_;
    std::shared_ptr<KorvaneModules::LevelClimb::LevelClimbUnclaimedRewards> unclaimedRewards_;
};

// A join needs an active feature that isn't due to be deactivated and a player who isn't already
// in a tournament; all three are read afresh on each call.
class LevelClimbJoinQuery final : public ILevelClimbJoinQuery {
public:
    LevelClimbJoinQuery(std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation,
                        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament)
        : activation_(std::move(activation)), tournament_(std::move(tournament)) {}
    bool CanJoinNewTournament() override;

private:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournament> tournament_;
};

// Collects the player's rank, the number of rewarded ranks and the joined reward text for the
// completed screen.
class LevelClimbCompletedViewDataGatherer final : public ILevelClimbCompletedViewDataGatherer {
public:
    LevelClimbCompletedViewDataGatherer(
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentAggregate> tournament,
        std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbRewards> rewards,
        std::shared_ptr<ILevelClimbJoinQuery> joinQuery)
        : tournament_(std::move(tournament)), rewards_(std::move(rewards)), joinQuery_(std::move(joinQuery)) {
    }
    LevelClimbCompletedViewState Get() override;

private:
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbTournamentAggregate> tournament_;
    std::shared_ptr<KorvaneModules::LevelClimb::ILevelClimbRewards> rewards_;
    std::shared_ptr<ILevelClimbJoinQuery> joinQuery_;
};

// Creates one view state at construction and exposes it, so that users who take it from here share
// the same baseline.
class LevelClimbProgressionViewStateSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelClimbProgressionViewStateSystemComposer()
        : viewState(std::make_shared<LevelClimbProgressionViewState>()) {}
    std::shared_ptr<ILevelClimbProgressionViewState> viewState;
};

} // namespace Client::LevelClimbClient
