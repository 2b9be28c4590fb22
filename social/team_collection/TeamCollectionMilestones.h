/*
 * Keeps the rules of milestones and payouts apart from the services that fetch their input. The
 * free functions compute from their arguments alone, while the services read the stored state and
 * the leaderboard each time they are asked, so their answers follow changes without being told.
 * The milestone list feeds the points, the claims, the unclaimed rewards and the view, which makes
 * its tier choice the shared starting point. Claiming and the final payout meet in the list of
 * claimed milestones, which decides what is still owed. For the main view, three retrievers each
 * build one part and a fourth joins them.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "economy/items/items_service/IItems.h"
#include "social/team_collection/TeamCollectionState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace KorvaneModules::RewardGiver {
// Declared here because the header just stores a shared pointer to it, which does not need the
// full type. The source file includes the definition before calling it.
class IRewardFlowFactory;
}

// Milestones, the team's points, claims and the end-of-event payout, and the records the main
// view is drawn from.
namespace Client::TeamCollectionClient {

using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::TournamentCommon::ITournamentLeaderboard;

// ---- the main view's records -------------------------------------------------------------------

struct TeamCollectionMilestoneData {
    // Says that the team reached the milestone, not that a claim will succeed; the player must
    // also have points and must not have claimed it before.
    bool CanClaim = false;
    bool HasClaimed = false;
    // BuildMilestoneData leaves this false, so whoever wants an animation has to set it
    // afterwards.
    bool ShouldAnimate = false;
    // True when the player has any points at all. It has the same value in every entry of one
    // build.
    bool HasContributed = false;
    // The milestone's cumulative required points.
    std::int32_t Id = 0;
    // The length of its segment of the bar.
    std::int32_t RequiredPoints = 0;
    // Lies between 0 and the segment's length, and is not cumulative. With milestones at 10 and 30
    // and a total of 25, the second entry holds 15.
    std::int32_t CurrentProgress = 0;
    // Can be null for a milestone without rewards, so test it before use.
    std::shared_ptr<Client::Rewards::PresentsRewardPackage> Rewards;
    // Starts at zero progress when the stored instance has nothing at this position.
    TeamCollectionMilestoneProgressData LastSeenProgress;
};

// Entries keep the order of the tier's milestones, which the bar relies on. The totals are summed
// on each call and not cached, so they stay right when an entry is changed.
struct TeamCollectionMilestoneComponentData {
    std::vector<TeamCollectionMilestoneData> MilestoneDataEntries;
    std::int32_t TotalLastProgress() const;
    std::int32_t TotalRequiredProgress() const;
    std::int32_t TotalCurrentProgress() const;
    std::vector<MilestoneSegment> Segments() const;
};

struct TeamCollectionOverviewComponentData {
    // Empty when the player has no team or no account is available; the points are filled in
    // regardless.
    std::string TeamName;
    std::int32_t AccumulatedPoints = 0;
    // The highest milestone of the tier, or 0 when there is none, so test it before dividing. The
    // accumulated points are not capped at it and can be larger.
    std::int32_t GoalPoints = 0;
    std::string TeamBannerId;
};

struct TeamCollectionLeaderboardEntryComponentData {
    std::string ProfileId;
    std::int32_t Rank = 0;
    std::int32_t Points = 0;
    // Follows from the entry's type and not from comparing profile ids.
    bool IsOwnProfile = false;
    std::shared_ptr<KorvaneModules::TournamentCommon::ILeaderboardUser> LeaderboardUser;
    // Null when the rank earns nothing, when the setup data lists no rewards or when the member
    // left.
    std::shared_ptr<Client::Rewards::RewardPackage> Rewards;
    // The member left the team after entering the event: the row pays nothing.
    bool LeftTheEvent = false;
};

// Rows follow the order of the leaderboard's entries and are not sorted again; null entries are
// dropped, so a row's position need not equal its rank.
struct TeamCollectionLeaderboardComponentData {
    std::vector<TeamCollectionLeaderboardEntryComponentData> LeaderboardEntries;
};

// The main view retriever fills this by position, so reordering the members means changing that
// initializer as well.
struct TeamCollectionMainViewData {
    TeamCollectionLeaderboardComponentData LeaderboardData;
    TeamCollectionOverviewComponentData TeamOverviewData;
    TeamCollectionMilestoneComponentData MilestoneData;
    // The event is over: the board is its final standings.
    bool HasEnded = false;
};

// ---- the exact rules ---------------------------------------------------------------------------

// How much of the bar `value` fills when every milestone owns an equal share: `cumulative` holds
// each milestone's cumulative points. A segment of zero or negative length reads as full once
// reached, else empty; nothing divides by it.
float CalculateBarFill(std::int32_t value, std::span<const std::int32_t> cumulative);

// The team's tier for the next instance: up when every milestone was reached, down below two,
// kept to 0 ... milestoneCount - 1.
std::int32_t NextTier(std::int32_t currentTier, std::int32_t reached, std::int32_t milestoneCount);

// The first occurrence of an id keeps its place; later amounts of that id are added to it.
std::vector<GameItemAmount> MergeById(const std::vector<GameItemAmount>& items);

// Walks the tier's milestones against the team's total and the player's own points.
TeamCollectionMilestoneComponentData
BuildMilestoneData(const std::vector<TeamCollectionMilestone>& milestones,
                   const TeamCollectionFeatureInstanceCustomData& instance, std::int32_t teamTotal,
                   std::int32_t ownScore, std::int32_t leaderboardTotal);

// ---- services ----------------------------------------------------------------------------------

class ITeamCollectionMilestoneRewardsRetriever {
public:
    virtual ~ITeamCollectionMilestoneRewardsRetriever() = default;
    // An empty list stands for missing setup data as well as for a tier without milestones;
    // callers cannot tell the two apart.
    virtual std::vector<TeamCollectionMilestone> GetMilestoneRewards() const = 0;
};

class TeamCollectionMilestoneRewardsRetriever final : public ITeamCollectionMilestoneRewardsRetriever {
public:
    TeamCollectionMilestoneRewardsRetriever(
        std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence,
        std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever)
        : persistence_(std::move(persistence)), retriever_(std::move(retriever)) {}
    std::vector<TeamCollectionMilestone> GetMilestoneRewards() const override;

private:
    // Supplies the tier number, while the retriever supplies the list it selects from. Both are
    // asked on each call, so a changed tier takes effect at once.
    std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence_;
    std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever_;
};

class ITeamCollectionPointsRetriever {
public:
    virtual ~ITeamCollectionPointsRetriever() = default;
    // What the last won level earned, waiting to fly into the side button.
    virtual std::int32_t Points() const = 0;
    // Replaces the waiting amount and does not add to it.
    virtual void SetPoints(std::int32_t points) = 0;
    // The team's total on the leaderboard, unrelated to Points and SetPoints.
    virtual std::int32_t GetAccumulatedPoints() const = 0;
    virtual std::int32_t GetCurrentTierMaxPoints() const = 0;
};

// Joins two separate things: a small amount held in memory for the side button, and totals derived
// from the leaderboard and the tier. Setting the first has no effect on the second.
class TeamCollectionTotalPointsRetriever final : public ITeamCollectionPointsRetriever {
public:
    TeamCollectionTotalPointsRetriever(
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard,
        std::shared_ptr<ITeamCollectionMilestoneRewardsRetriever> milestones)
        : leaderboard_(std::move(leaderboard)), milestones_(std::move(milestones)) {}
    std::int32_t Points() const override { return points_; }
    void SetPoints(std::int32_t points) override { points_ = points; }
    std::int32_t GetAccumulatedPoints() const override;
    std::int32_t GetCurrentTierMaxPoints() const override;

private:
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard_;
    std::shared_ptr<ITeamCollectionMilestoneRewardsRetriever> milestones_;
    // Lives in this object alone and starts at 0, so it does not survive a restart.
    std::int32_t points_ = 0;
};

// total score, milestone index, required points, tier
using MilestoneClaimedLog = std::function<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t)>;

class ITeamCollectionMilestoneClaimer {
public:
    virtual ~ITeamCollectionMilestoneClaimer() = default;
    // ClaimRewards raises it with the milestone's id. The final payout marks milestones through
    // the other method, so listeners hear nothing from it.
    virtual Engine::Signal<std::int32_t>& MilestoneClaimed() = 0;
    // The id is the milestone's cumulative required points, not its index: for {10, 30, 60} the
    // second milestone is 30. A claim that is refused returns silently.
    virtual void ClaimRewards(std::int32_t milestoneId) = 0;
    // Adds the reached milestones to the claimed list without paying them.
    virtual void MarkMilestonesAsClaimed() = 0;
};

// The grant and the record of the claim are saved in one step: a claim is paid once, also
// across a restart.
class TeamCollectionMilestoneClaimer final : public ITeamCollectionMilestoneClaimer {
public:
    // The log callback may be empty; claims then go through without being logged.
    TeamCollectionMilestoneClaimer(
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard,
        std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever,
        std::shared_ptr<ITeamCollectionMilestoneRewardsRetriever> milestones, MilestoneClaimedLog logClaimed,
        std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence)
        : userSettings_(std::move(userSettings)), items_(std::move(items)),
          leaderboard_(std::move(leaderboard)), retriever_(std::move(retriever)),
          milestones_(std::move(milestones)), logClaimed_(std::move(logClaimed)),
          persistence_(std::move(persistence)) {}
    Engine::Signal<std::int32_t>& MilestoneClaimed() override { return claimed_; }
    void ClaimRewards(std::int32_t milestoneId) override;
    void MarkMilestonesAsClaimed() override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    // Provides both scores a claim is tested against, the team's total and the player's own.
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard_;
    std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever_;
    std::shared_ptr<ITeamCollectionMilestoneRewardsRetriever> milestones_;
    MilestoneClaimedLog logClaimed_;
    std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence_;
    // Owned by the claimer, so the reference handed out by MilestoneClaimed is valid for as long
    // as the claimer lives.
    Engine::Signal<std::int32_t> claimed_;
};

// Keeps two views of what the player is owed: the one computed from the leaderboard now and the
// one stored for the payout. UpdateUnclaimedRewards carries the first over into the second, and
// the payout reads the second.
class TeamCollectionUnclaimedRewards {
public:
    TeamCollectionUnclaimedRewards(
        std::shared_ptr<ITeamCollectionMilestoneRewardsRetriever> milestones,
        std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionFeatureQuerier> querier,
        std::shared_ptr<Korvane::IUserSettings> userSettings)
        : milestones_(std::move(milestones)), retriever_(std::move(retriever)),
          leaderboard_(std::move(leaderboard)), querier_(std::move(querier)),
          userSettings_(std::move(userSettings)) {}
    std::vector<GameItemAmount> GetUnclaimedRewards() const;
    // Computed from the current state and not merged, so an item id can occur more than once.
    std::vector<GameItemAmount> GetUnclaimedMilestoneRewards() const;
    // Counts milestones, not items, and gives 0 once the tournament reward was claimed.
    std::int32_t GetUnclaimedMilestonesCount() const;
    // Empty for a player without points, even one whose rank has a reward.
    std::vector<GameItemAmount> GetLeaderboardRewards() const;
    // Without a leaderboard the stored list stays as it is, with an Error.
    void UpdateUnclaimedRewards();
    // Leaves an empty list in place of the stored one and saves. Call it after the items were
    // granted, because the list is what a repeated payout starts from.
    void ClearUnclaimedRewards();

private:
    std::vector<const TeamCollectionMilestone*>
    Unclaimed(const std::vector<TeamCollectionMilestone>& tier) const;
    std::shared_ptr<ITeamCollectionMilestoneRewardsRetriever> milestones_;
    std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever_;
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard_;
    // Needed just by UpdateUnclaimedRewards, which leaves the stored list alone when no event is
    // active.
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionFeatureQuerier> querier_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

class ITeamCollectionPendingRewardClaimer {
public:
    virtual ~ITeamCollectionPendingRewardClaimer() = default;
    // Differs from RewardCount in its unit: two unclaimed milestones with three items each give 2
    // here and 6 there.
    virtual std::int32_t UnclaimedMilestonesCount() const = 0;
    virtual std::int32_t RewardCount() const = 0;
    virtual Fibers::Routine GivePendingRewards() = 0;
};

// The payout is stored before it is granted, and the grant, the paid flag, the reached
// milestones and the emptied list are saved together: a payout stopped before that step is paid
// when the end flow runs again, one stopped after it is never paid twice.
class TeamCollectionPendingRewardClaimer final : public ITeamCollectionPendingRewardClaimer {
public:
    // The flow factory may be null, in which case the payout is granted without a reward flow. The
    // other services are used without a test and must be present.
    TeamCollectionPendingRewardClaimer(
        std::shared_ptr<TeamCollectionUnclaimedRewards> unclaimed,
        std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence,
        std::shared_ptr<ITeamCollectionMilestoneClaimer> claimer,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> flows,
        std::shared_ptr<Korvane::IUserSettings> userSettings)
        : unclaimed_(std::move(unclaimed)), persistence_(std::move(persistence)),
          claimer_(std::move(claimer)), items_(std::move(items)), flows_(std::move(flows)),
          userSettings_(std::move(userSettings)) {}
    std::int32_t UnclaimedMilestonesCount() const override {
        return unclaimed_->GetUnclaimedMilestonesCount();
    }
    // Gives 0 as soon as the rank reward is flagged as claimed, whatever the milestones say.
    std::int32_t RewardCount() const override;
    // Running it again after a finished payout ends at once, because the flag is tested before
    // anything is computed.
    Fibers::Routine GivePendingRewards() override;

private:
    std::shared_ptr<TeamCollectionUnclaimedRewards> unclaimed_;
    std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence_;
    // Used to mark the reached milestones, not to pay them; their rewards are already part of the
    // merged payout.
    std::shared_ptr<ITeamCollectionMilestoneClaimer> claimer_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> flows_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

// ---- the main view's data ----------------------------------------------------------------------

class ITeamCollectionOverviewDataRetriever {
public:
    virtual ~ITeamCollectionOverviewDataRetriever() = default;
    // The result is optional, and the main view treats an empty one as having no data at all.
    virtual std::optional<TeamCollectionOverviewComponentData> GetComponentData() const = 0;
};

class TeamCollectionOverviewDataRetriever final : public ITeamCollectionOverviewDataRetriever {
public:
    TeamCollectionOverviewDataRetriever(std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account,
                                        std::shared_ptr<ITeamCollectionPointsRetriever> points)
        : account_(std::move(account)), points_(std::move(points)) {}
    std::optional<TeamCollectionOverviewComponentData> GetComponentData() const override;

private:
    // May be null; the overview then shows no team name or banner.
    std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account_;
    std::shared_ptr<ITeamCollectionPointsRetriever> points_;
};

class ITeamCollectionLeaderboardDataRetriever {
public:
    virtual ~ITeamCollectionLeaderboardDataRetriever() = default;
    // Empty when no leaderboard is loaded. A loaded board without entries gives a record with no
    // rows instead.
    virtual std::optional<TeamCollectionLeaderboardComponentData> GetComponentData() const = 0;
};

class TeamCollectionLeaderboardDataRetriever final : public ITeamCollectionLeaderboardDataRetriever {
public:
    TeamCollectionLeaderboardDataRetriever(
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard,
        std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever)
        : leaderboard_(std::move(leaderboard)), retriever_(std::move(retriever)) {}
    std::optional<TeamCollectionLeaderboardComponentData> GetComponentData() const override;

private:
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard_;
    std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever_;
};

class ITeamCollectionMilestoneDataRetriever {
public:
    virtual ~ITeamCollectionMilestoneDataRetriever() = default;
    // Empty when there is no stored instance. A missing leaderboard does not make it empty.
    virtual std::optional<TeamCollectionMilestoneComponentData> GetComponentData() const = 0;
};

class TeamCollectionMilestoneDataRetriever final : public ITeamCollectionMilestoneDataRetriever {
public:
    TeamCollectionMilestoneDataRetriever(
        std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever,
        std::shared_ptr<ITeamCollectionPointsRetriever> points,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard,
        std::shared_ptr<ITeamCollectionMilestoneRewardsRetriever> milestones)
        : retriever_(std::move(retriever)), points_(std::move(points)), leaderboard_(std::move(leaderboard)),
          milestones_(std::move(milestones)) {}
    std::optional<TeamCollectionMilestoneComponentData> GetComponentData() const override;

private:
    std::shared_ptr<ITeamCollectionActiveFeatureRetriever> retriever_;
    // Gives the total that decides what can be claimed, while the leaderboard gives the total that
    // fills the segments. Both must describe the same state, or a full segment might not be
    // claimable.
    std::shared_ptr<ITeamCollectionPointsRetriever> points_;
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard_;
    std::shared_ptr<ITeamCollectionMilestoneRewardsRetriever> milestones_;
};

class ITeamCollectionMainViewDataRetriever {
public:
    virtual ~ITeamCollectionMainViewDataRetriever() = default;
    virtual std::optional<TeamCollectionMainViewData> GetData() const = 0;
};

// Holds no state beyond its three sources and builds a new record on each call, so the caller can
// change the result freely.
class TeamCollectionMainViewDataRetriever final : public ITeamCollectionMainViewDataRetriever {
public:
    TeamCollectionMainViewDataRetriever(std::shared_ptr<ITeamCollectionLeaderboardDataRetriever> leaderboard,
                                        std::shared_ptr<ITeamCollectionOverviewDataRetriever> overview,
                                        std::shared_ptr<ITeamCollectionMilestoneDataRetriever> milestones)
        : leaderboard_(std::move(leaderboard)), overview_(std::move(overview)),
          milestones_(std::move(milestones)) {}
    std::optional<TeamCollectionMainViewData> GetData() const override;

private:
    std::shared_ptr<ITeamCollectionLeaderboardDataRetriever> leaderboard_;
    std::shared_ptr<ITeamCollectionOverviewDataRetriever> overview_;
    std::shared_ptr<ITeamCollectionMilestoneDataRetriever> milestones_;
};

} // namespace Client::TeamCollectionClient
