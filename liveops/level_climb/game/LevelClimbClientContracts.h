#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "liveops/level_climb/LevelClimbContracts.h"
#include "liveops/level_climb/LevelClimbTierRecords.h"
#include "platform/engine/ui/Forward.h"
#include "services/user_images/UserImages.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::ProfileSynchronization {
struct Avatar;
}
namespace KorvaneModules::PuzzleGames::GameCore {
class IFullScreenOwner;
}

// The game side of the level climb: its views, flows and their composition.
namespace Client::LevelClimbClient {

using KorvaneModules::LevelClimb::LevelClimbReward;

// Makes sure the player has a public profile before a join; the box is false when none resulted.
class IProfileCreator {
public:
    virtual ~IProfileCreator() = default;
    virtual Fibers::Routine TryCreateProfile(std::shared_ptr<Fibers::EnumeratorResult<bool>> hasProfile) = 0;
};

// Whether a screen owner is the game's main flow (which sits above this package).
class IMainFlowOwnerQuery {
public:
    virtual ~IMainFlowOwnerQuery() = default;
    virtual bool IsMainFlow(const KorvaneModules::PuzzleGames::GameCore::IFullScreenOwner* owner) = 0;
};

class ILevelClimbJoinQuery {
public:
    virtual ~ILevelClimbJoinQuery() = default;
    virtual bool CanJoinNewTournament() = 0;
};

class ILevelClimbRewardIconFactory {
public:
    virtual ~ILevelClimbRewardIconFactory() = default;
    // New icons the caller parents; rewards without a configured widget are left out.
    virtual std::vector<Engine::UI::RectTransform*> Create(const std::vector<LevelClimbReward>& rewards) = 0;
};

class ILevelClimbPlayerProgression {
public:
    virtual ~ILevelClimbPlayerProgression() = default;
    virtual const std::string& PlayerName() const = 0;
    virtual const std::string& TeamName() const = 0;
    virtual std::int32_t Progress() const = 0;
    virtual std::int32_t Rank() const = 0;
};

class LevelClimbPlayerProgression final : public ILevelClimbPlayerProgression {
public:
    LevelClimbPlayerProgression(std::string playerId, std::string playerName, std::string teamName,
                                std::int32_t progress, std::int32_t rank,
                                std::shared_ptr<KorvaneModules::ProfileSynchronization::Avatar> avatar)
        : playerId_(std::move(playerId)), playerName_(std::move(playerName)), teamName_(std::move(teamName)),
          progress_(progress), rank_(rank), avatar_(std::move(avatar)) {}
    const std::string& PlayerId() const { return playerId_; }
    const std::string& PlayerName() const override { return playerName_; }
    const std::string& TeamName() const override { return teamName_; }
    std::int32_t Progress() const override { return progress_; }
    std::int32_t Rank() const override { return rank_; }
    const std::shared_ptr<KorvaneModules::ProfileSynchronization::Avatar>& Avatar() const { return avatar_; }

private:
    std::string playerId_, playerName_, teamName_;
    std::int32_t progress_ = 0;
    std::int32_t rank_ = 0;
    std::shared_ptr<KorvaneModules::ProfileSynchronization::Avatar> avatar_;
};

// One snapshot of the group: index 0 is the local player, the others in lane order.
struct LevelClimbProgression {
    std::vector<LevelClimbPlayerProgression> Players;
};

class ILevelClimbProgressionViewState {
public:
    virtual ~ILevelClimbProgressionViewState() = default;
    virtual std::shared_ptr<LevelClimbProgression> Current() = 0;
    // The baseline the view animates from; the current snapshot when there is none.
    virtual std::shared_ptr<LevelClimbProgression> Previous() = 0;
    virtual void OverwritePreviousWithCurrent() = 0;
    virtual void UpdatePreviousIfNull(KorvaneModules::LevelClimb::ILevelClimbLeaderboard& leaderboard,
                                      const std::string& tournamentId) = 0;
    virtual void UpdateCurrent(KorvaneModules::LevelClimb::ILevelClimbLeaderboard& leaderboard) = 0;
};

using RankRewardLists = std::vector<std::vector<LevelClimbReward>>;

struct LaneViewData {
    bool IsUnused = false;
    bool IsLocalUser = false;
    bool HasRewardToClaim = false;
    std::string PlayerName;
    std::string TeamName;
    KorvaneModules::UserImages::UserImageUpdateParameters Avatar;
    RankRewardLists RewardsByRank;

    static LaneViewData Unused(RankRewardLists rewardsByRank);
};

struct TierRewardsViewData {
    std::vector<LevelClimbReward> FirstPlaceRewards;

    // One entry per tier of the tier data, in tier order: that tier's rewards for rank 1.
    static std::vector<TierRewardsViewData>
    BuildFirstPlacePerTier(KorvaneModules::LevelClimb::ILevelClimbTier& tier,
                           KorvaneModules::LevelClimb::ILevelClimbRewards& rewards);
};

struct LevelClimbProgressionViewData {
    std::int32_t LevelsInCurrentTier = 0;
    bool IsTournamentEnding = false;
    bool IsLocalUserFinished = false;
    std::vector<LaneViewData> Lanes;
    std::shared_ptr<LevelClimbProgression> Current;
    std::shared_ptr<LevelClimbProgression> Previous;
    std::int32_t Tier = 0;
    bool HasSeveralTiers = false;
    std::vector<TierRewardsViewData> TierRewards;
};

class ILevelClimbProgressionViewDataGatherer {
public:
    virtual ~ILevelClimbProgressionViewDataGatherer() = default;
    virtual LevelClimbProgressionViewData Get() = 0;
};

struct LevelClimbCompletedViewState {
    LevelClimbCompletedViewState() = default;
    LevelClimbCompletedViewState(std::int32_t playerPos, std::int32_t numberOfWinners, bool canStartNewRace)
        : PlayerPosition(playerPos), NumberOfWinners(numberOfWinners), CanStartNewRace(canStartNewRace) {}
    // From 1; -1 without an entry on the leaderboard.
    std::int32_t PlayerPosition = -1;
    std::int32_t NumberOfWinners = 0;
    bool CanStartNewRace = true;
    // What the player's place pays ("300 Coins"), empty for a place that pays nothing.
    std::string RewardText;
};

class ILevelClimbCompletedViewDataGatherer {
public:
    virtual ~ILevelClimbCompletedViewDataGatherer() = default;
    // The caller makes sure a current leaderboard exists.
    virtual LevelClimbCompletedViewState Get() = 0;
};

class ILevelClimbCompletedViewController {
public:
    virtual ~ILevelClimbCompletedViewController() = default;
    virtual Fibers::Routine ShowAndWait(LevelClimbCompletedViewState viewState) = 0;
};

class ILevelClimbInteractionAnalytics {
public:
    virtual ~ILevelClimbInteractionAnalytics() = default;
    virtual void LogInteraction() = 0;
    virtual void LogMilestoneReached(std::int32_t milestone, bool completed) = 0;
};

} // namespace Client::LevelClimbClient
