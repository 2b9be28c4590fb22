/*
 * Splits the handling of score goals into small objects that share one goal source and one stored
 * claim index. The maximum, reward and progression objects fetch the sorted list at each call
 * instead of keeping it, while the score comes from the leaderboard. The claimer turns the gap
 * between claimed and reached goals into reward records, and the visual controller shows the goals
 * before it calls the claimer. A goal is known only by its index in the sorted list, so adding or
 * removing goals changes what a stored index means.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "core/fibers/Fiber.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "liveops/tournaments/common/TournamentFeatureActivation.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "liveops/tournaments/common/TournamentRewardClaims.h"
#include "liveops/tournaments/common/TournamentRewardRecords.h"
#include "liveops/tournaments/common/TournamentRewards.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureManager {
// Forward declarations are enough here because the types are only held through shared_ptr; the
// source file includes their headers to call them.
class IFeatureActivation;
class IFeatureTypeHandler;
} // namespace KorvaneModules::FeatureManager

// Score thresholds of a tournament that pay a reward each as the player's score passes them.
namespace KorvaneModules::TournamentCommon {

struct TournamentGoals {
    // A score equal to the amount already reaches the goal: 100 reaches a goal of 100.
    std::int32_t Amount = 0;
    RewardList Rewards;
};
using GoalList = std::vector<TournamentGoals>;

class ITournamentGoalsConfig {
public:
    virtual ~ITournamentGoalsConfig() = default;
    // TournamentGoalGetter copies this list before sorting, so the configured order stays
    // untouched.
    virtual const GoalList& Goals() const = 0;
};

// TournamentGoalGetter sorts the list returned here in place, so an implementation must not hand
// out a list whose order matters elsewhere.
class ITournamentGoalsMetaData {
public:
    virtual ~ITournamentGoalsMetaData() = default;
    // Null or empty: the configuration's goals apply.
    virtual std::shared_ptr<GoalList> Goals() = 0;
};

class IGoalsMetaDataProvider {
public:
    virtual ~IGoalsMetaDataProvider() = default;
    // May return null, but then the goal getter returns no goals at all and does not turn to the
    // configuration.
    virtual std::shared_ptr<ITournamentGoalsMetaData> GetMetaData() = 0;
};

// The claim state behind the whole flow: the progression reads it and the claimed marker writes
// it, so both need to be given the same one.
class IGoalsPersistedState {
public:
    virtual ~IGoalsPersistedState() = default;
    // Has to be -1 while nothing is claimed. Claiming starts one past this value, so 0 would skip
    // the first goal.
    virtual std::int32_t GetHighestClaimedGoalRewardIndex() = 0;
    virtual void SetHighestClaimedGoalRewardIndex(std::int32_t value) = 0;
};

class ITournamentGoalLastShownProgressInfo {
public:
    virtual ~ITournamentGoalLastShownProgressInfo() = default;
    virtual std::int32_t LastShownGoalProgress() = 0;
    virtual void SetLastShownGoalProgress(std::int32_t value) = 0;
    // Called once the visual has run. No score is passed, so the implementation has to know which
    // one to store.
    virtual void SaveLastShownProgress() = 0;
};

class ITournamentGoalsTooltipListener {
public:
    virtual ~ITournamentGoalsTooltipListener() = default;
    // Receives the index exactly as the visual signalled it.
    virtual void TooltipShown(std::int32_t index) = 0;
};

// A snapshot for one showing. The visual gets its own copy and needs no access to the objects the
// values came from.
struct GoalsVisualData {
    std::int32_t oldScore = 0;
    std::int32_t newScore = 0;
    bool areAllGoalsClaimed = false;
    // Still the state before this showing's claim: with 0 here and 2 in highestUnlockedIndex,
    // goals 1 and 2 are the ones about to be claimed. -1 stands for no goal in both fields.
    std::int32_t highestClaimedGoalIndex = -1;
    std::int32_t highestUnlockedIndex = -1;
    // 0 without goals, so a visual that divides by it to get a fraction must check first.
    std::int32_t goalMaxAmount = 0;
    GoalList goals;
    std::string objectiveType;
};

// The controller calls Initialize when it is given the visual, and later subscribes to
// TooltipShown before it starts Run, so the signal must exist by then.
class IGoalsVisual {
public:
    virtual ~IGoalsVisual() = default;
    virtual Engine::Signal<std::int32_t>& TooltipShown() = 0;
    virtual void Initialize() = 0;
    // Taken by value because a coroutine can outlive the call that started it; a reference to the
    // caller's temporary would dangle after the first suspension.
    virtual Fibers::Routine Run(GoalsVisualData visualData) = 0;
};

// For features' own goals; nothing here implements them.
class ITournamentLevelGoal {
public:
    virtual ~ITournamentLevelGoal() = default;
    virtual std::int32_t GetProgress() = 0;
};
class ITournamentLevelGoalController {
public:
    virtual ~ITournamentLevelGoalController() = default;
    virtual std::int32_t GetProgressThisLevelAttempt() = 0;
};
class ITournamentLeaderboardTooltipListener {
public:
    virtual ~ITournamentLeaderboardTooltipListener() = default;
    virtual void OnTooltipShown(std::int32_t rank) = 0;
};

// Lowest amount first; goals of equal amounts keep their listed order. Compared, never subtracted:
// a difference of two amounts far apart overflows and would turn the order around.
void SortGoalsByAmount(GoalList& goals);

// Users of this interface take the list as sorted by rising amount: the last entry serves as the
// maximum and the search for the reached goal runs from the end. Another implementation has to
// keep that order. They do allow for a null list.
class ITournamentGoalGetter {
public:
    virtual ~ITournamentGoalGetter() = default;
    virtual std::shared_ptr<GoalList> Get() = 0;
};

// The instance's own goals when it has any, else the configuration's; none without either.
class TournamentGoalGetter final : public ITournamentGoalGetter {
public:
    TournamentGoalGetter(std::shared_ptr<IGoalsMetaDataProvider> metaDataProvider,
                         std::shared_ptr<Configuration::IConfigGetter<ITournamentGoalsConfig>> configGetter)
        : metaDataProvider(std::move(metaDataProvider)), configGetter(std::move(configGetter)) {}
    // Nothing is cached: each call asks both sources again, so new metadata or configuration takes
    // effect at the next call.
    std::shared_ptr<GoalList> Get() override;

private:
    std::shared_ptr<IGoalsMetaDataProvider> metaDataProvider;
    std::shared_ptr<Configuration::IConfigGetter<ITournamentGoalsConfig>> configGetter;
};

// Amounts 10, 20 and 30 give 30; no goals give 0.
class TournamentGoalMaxAmountGetter {
public:
    explicit TournamentGoalMaxAmountGetter(std::shared_ptr<ITournamentGoalGetter> goals)
        : goals(std::move(goals)) {}
    std::int32_t Get() const;

private:
    std::shared_ptr<ITournamentGoalGetter> goals;
};

// Reads the leaderboard at each call, so two calls can differ if it was refreshed in between. Code
// that needs one score for several steps should keep the value, as ClaimGoalRewards does.
class TournamentGoalCurrentScoreGetter {
public:
    explicit TournamentGoalCurrentScoreGetter(std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter)
        : leaderboardGetter(std::move(leaderboardGetter)) {}
    // Needs a leaderboard; without one the score is 0.
    std::int32_t Get() const;

private:
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter;
};

class TournamentGoalRewardGetter {
public:
    explicit TournamentGoalRewardGetter(std::shared_ptr<ITournamentGoalGetter> goals)
        : goals(std::move(goals)) {}
    // Returns a copy, which stays valid when the goal list is replaced or sorted again.
    RewardList Get(std::int32_t index) const;

private:
    std::shared_ptr<ITournamentGoalGetter> goals;
};

// Compares two indexes: the highest goal the score reaches and the highest goal claimed. It stores
// neither, so its answers follow the goal list and the persisted state as they are at the call.
class TournamentGoalProgression {
public:
    TournamentGoalProgression(std::shared_ptr<ITournamentGoalGetter> goals,
                              std::shared_ptr<IGoalsPersistedState> persistedState)
        : goals(std::move(goals)), persistedState(std::move(persistedState)) {}
    // -1 when the score is below the lowest amount or there are no goals.
    std::int32_t GetHighestUnlockedGoalIndex(std::int32_t totalScore) const;
    // Handed on as stored, without a check against the list. If the list has become shorter the
    // index can lie past its end, which AreAllGoalsClaimed still counts as all claimed.
    std::int32_t GetHighestClaimedGoalIndex() const {
        return persistedState->GetHighestClaimedGoalRewardIndex();
    }
    // Strictly less: 1 claimed and 1 reached leaves nothing to claim. If the score drops, the
    // reached index can fall below the claimed one, and the answer is then also false.
    bool HasGoalToClaim(std::int32_t totalScore) const {
        return GetHighestClaimedGoalIndex() < GetHighestUnlockedGoalIndex(totalScore);
    }
    // Looks only at the number of goals, not at the score.
    bool AreAllGoalsClaimed() const;

private:
    std::shared_ptr<ITournamentGoalGetter> goals;
    std::shared_ptr<IGoalsPersistedState> persistedState;
};

// The claim index never goes down.
class TournamentGoalRewardClaimedMarker {
public:
    explicit TournamentGoalRewardClaimedMarker(std::shared_ptr<IGoalsPersistedState> persistedState)
        : persistedState(std::move(persistedState)) {}
    // One number stands for every goal up to it, so goals must be claimed from low to high without
    // gaps. Marking 2 directly after 0 would count goal 1 as claimed too.
    void MarkAsClaimed(std::int32_t index);

private:
    std::shared_ptr<IGoalsPersistedState> persistedState;
};

class TournamentGoalAnalytics {
public:
    // Only the analytics object is required. Without a type handler or activation the event
    // carries an empty string in its place, and without a custom data getter it has no tournament
    // id.
    TournamentGoalAnalytics(std::string analyticsTag, std::shared_ptr<Analytics::IAnalytics> analytics,
                            std::shared_ptr<FeatureManager::IFeatureTypeHandler> featureTypeHandler,
                            std::shared_ptr<FeatureManager::IFeatureActivation> featureActivation,
                            std::shared_ptr<ITournamentFeatureInstanceCustomDataGetter> customDataGetter)
        : analyticsTag(std::move(analyticsTag)), analytics(std::move(analytics)),
          featureTypeHandler(std::move(featureTypeHandler)), featureActivation(std::move(featureActivation)),
          customDataGetter(std::move(customDataGetter)) {}
    // The claimer also puts this tag on the reward records it creates.
    const std::string& AnalyticsTag() const { return analyticsTag; }
    void LogGoalObtained(std::int32_t goalIndex);

private:
    std::string analyticsTag;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<FeatureManager::IFeatureTypeHandler> featureTypeHandler;
    std::shared_ptr<FeatureManager::IFeatureActivation> featureActivation;
    std::shared_ptr<ITournamentFeatureInstanceCustomDataGetter> customDataGetter;
};

// Registers a reward record per goal reached since the last claim; the feature's presentation
// flow grants them.
class TournamentGoalRewardClaimer {
public:
    // None of these is checked for null before use, so all must be set. The marker and the
    // progression have to work on the same persisted state; otherwise a claim would not move the
    // index that the next claim starts from.
    TournamentGoalRewardClaimer(std::shared_ptr<TournamentGoalRewardClaimedMarker> marker,
                                std::shared_ptr<TournamentGoalProgression> progression,
                                std::shared_ptr<TournamentGoalCurrentScoreGetter> scoreGetter,
                                std::shared_ptr<TournamentGoalRewardGetter> rewardGetter,
                                std::shared_ptr<ITournamentGoalGetter> goalGetter,
                                std::shared_ptr<IRewardDataFactory> rewardDataFactory,
                                std::shared_ptr<TournamentGoalAnalytics> analytics,
                                std::shared_ptr<ITournamentFeatureTypeIdGetter> featureTypeIdGetter)
        : marker(std::move(marker)), progression(std::move(progression)), scoreGetter(std::move(scoreGetter)),
          rewardGetter(std::move(rewardGetter)), goalGetter(std::move(goalGetter)),
          rewardDataFactory(std::move(rewardDataFactory)), analytics(std::move(analytics)),
          featureTypeIdGetter(std::move(featureTypeIdGetter)) {}
    // Calling it again at the same score registers nothing more once the claimed index has caught
    // up with the reached one.
    void ClaimGoalRewards(IRewardDataRegistry& rewardDataRegistry);

private:
    std::shared_ptr<TournamentGoalRewardClaimedMarker> marker;
    std::shared_ptr<TournamentGoalProgression> progression;
    std::shared_ptr<TournamentGoalCurrentScoreGetter> scoreGetter;
    std::shared_ptr<TournamentGoalRewardGetter> rewardGetter;
    std::shared_ptr<ITournamentGoalGetter> goalGetter;
    std::shared_ptr<IRewardDataFactory> rewardDataFactory;
    std::shared_ptr<TournamentGoalAnalytics> analytics;
    std::shared_ptr<ITournamentFeatureTypeIdGetter> featureTypeIdGetter;
};

// A feature's base for what its screens ask about goals.
class TournamentGoalsProgressInfo {
public:
    virtual ~TournamentGoalsProgressInfo() = default;
    // The public call is fixed and forwards to the virtual one, which is what a feature overrides.
    bool HasJoinedTournament() { return HasJoinedTournamentImpl(); }
    bool HasLeaderboard() { return leaderboardGetter && leaderboardGetter->Get() != nullptr; }
    // A call while a refresh runs is ignored.
    void UpdateLeaderboard();
    // Gives 0 unless the player has joined and a leaderboard is there. A feature has to override
    // both GetScore and HasJoinedTournamentImpl, since either default alone keeps the result at 0.
    std::int32_t GetNumberOfGoalsToClaim();

protected:
    TournamentGoalsProgressInfo(std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter,
                                std::shared_ptr<TournamentGoalProgression> progression)
        : leaderboardGetter(std::move(leaderboardGetter)), progression(std::move(progression)) {}
    virtual std::int32_t GetScore() { return 0; }
    virtual bool HasJoinedTournamentImpl() { return false; }
    // An empty coroutine rather than a pure virtual, so a feature without a refresh of its own
    // still gives the fiber a valid routine.
    virtual Fibers::Routine UpdateLeaderboardImpl() { co_return; }

private:
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter;
    std::shared_ptr<TournamentGoalProgression> progression;
    // The single fiber for refreshes; whether it has terminated decides if UpdateLeaderboard
    // starts a new one. Declared last, it is destroyed before the two pointers above.
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

class GoalsVisualDataGatherer {
public:
    // Only the objective type getter may be null, which leaves the type empty; the others are used
    // unchecked.
    GoalsVisualDataGatherer(std::shared_ptr<TournamentGoalCurrentScoreGetter> scoreGetter,
                            std::shared_ptr<TournamentGoalProgression> progression,
                            std::shared_ptr<TournamentGoalMaxAmountGetter> maxAmountGetter,
                            std::shared_ptr<ITournamentGoalGetter> goalGetter,
                            std::shared_ptr<ITournamentFeatureObjectiveTypeGetter> objectiveTypeGetter,
                            std::shared_ptr<ITournamentGoalLastShownProgressInfo> lastShown)
        : scoreGetter(std::move(scoreGetter)), progression(std::move(progression)),
          maxAmountGetter(std::move(maxAmountGetter)), goalGetter(std::move(goalGetter)),
          objectiveTypeGetter(std::move(objectiveTypeGetter)), lastShown(std::move(lastShown)) {}
    // Changes no claim or progress state itself, but has to run before the claim, which would
    // close the gap between the claimed and reached indexes.
    GoalsVisualData GetData();

private:
    std::shared_ptr<TournamentGoalCurrentScoreGetter> scoreGetter;
    std::shared_ptr<TournamentGoalProgression> progression;
    std::shared_ptr<TournamentGoalMaxAmountGetter> maxAmountGetter;
    std::shared_ptr<ITournamentGoalGetter> goalGetter;
    std::shared_ptr<ITournamentFeatureObjectiveTypeGetter> objectiveTypeGetter;
    std::shared_ptr<ITournamentGoalLastShownProgressInfo> lastShown;
};

// One showing of the goals: the visual animates what was reached since the last showing, then the
// reached goals are claimed.
class GoalsVisualController {
public:
    // The tooltip listener and the registry may be null. The progress info and the gatherer are
    // needed for any showing, the claimer only when there is a registry.
    GoalsVisualController(std::shared_ptr<ITournamentGoalsTooltipListener> tooltipListener,
                          std::shared_ptr<ITournamentGoalLastShownProgressInfo> lastShown,
                          std::shared_ptr<IRewardDataRegistry> rewardDataRegistry,
                          std::shared_ptr<TournamentGoalRewardClaimer> claimer,
                          std::shared_ptr<GoalsVisualDataGatherer> gatherer)
        : tooltipListener(std::move(tooltipListener)), lastShown(std::move(lastShown)),
          rewardDataRegistry(std::move(rewardDataRegistry)), claimer(std::move(claimer)),
          gatherer(std::move(gatherer)) {}
    // Has to come before Run, which ends at once without a visual. Calling it again replaces the
    // visual.
    void Initialize(std::shared_ptr<IGoalsVisual> goalsVisual);
    // The coroutine uses this object's members after it resumes, so the controller must stay alive
    // until the routine has ended.
    Fibers::Routine Run(TournamentCloud::TournamentRequestError tournamentRequestError);

private:
    std::shared_ptr<ITournamentGoalsTooltipListener> tooltipListener;
    std::shared_ptr<ITournamentGoalLastShownProgressInfo> lastShown;
    std::shared_ptr<IRewardDataRegistry> rewardDataRegistry;
    std::shared_ptr<TournamentGoalRewardClaimer> claimer;
    std::shared_ptr<GoalsVisualDataGatherer> gatherer;
    std::shared_ptr<IGoalsVisual> visual;
};

// Keeps the parts that stay the same between showings, so a caller supplies only the registry that
// is to receive the rewards.
class GoalsVisualControllerFactory {
public:
    GoalsVisualControllerFactory(std::shared_ptr<ITournamentGoalsTooltipListener> tooltipListener,
                                 std::shared_ptr<ITournamentGoalLastShownProgressInfo> lastShown,
                                 std::shared_ptr<TournamentGoalRewardClaimer> claimer,
                                 std::shared_ptr<GoalsVisualDataGatherer> gatherer)
        : tooltipListener(std::move(tooltipListener)), lastShown(std::move(lastShown)),
          claimer(std::move(claimer)), gatherer(std::move(gatherer)) {}
    std::shared_ptr<GoalsVisualController>
    CreateGoalsVisualController(std::shared_ptr<IRewardDataRegistry> rewardDataRegistry) const {
        // The stored pointers are copied, not moved, so the factory can be used repeatedly and its
        // controllers share one claimer and one progress state. The new controller has no visual
        // until Initialize is called.
        return std::make_shared<GoalsVisualController>(tooltipListener, lastShown,
                                                       std::move(rewardDataRegistry), claimer, gatherer);
    }

private:
    std::shared_ptr<ITournamentGoalsTooltipListener> tooltipListener;
    std::shared_ptr<ITournamentGoalLastShownProgressInfo> lastShown;
    std::shared_ptr<TournamentGoalRewardClaimer> claimer;
    std::shared_ptr<GoalsVisualDataGatherer> gatherer;
};

} // namespace KorvaneModules::TournamentCommon
