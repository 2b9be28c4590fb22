#pragma once

// The reward records of tournaments and what a tournament feature supplies to pay them.

#include "liveops/tournaments/common/TournamentLeaderboard.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::TournamentCommon {

// One reward line: an item in its "Domain|Item" text form and its amount.
struct TournamentReward {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

// What the ranks MinimumRank to MaximumRank (both included) pay.
struct TournamentRankReward {
    std::int32_t MinimumRank = 0;
    std::int32_t MaximumRank = 0;
    std::optional<std::vector<TournamentReward>> Rewards = std::vector<TournamentReward>();
};

// One league tier; tiers are listed from the lowest upwards.
struct TournamentLeagueTierConfig {
    // For the people who edit the configuration; nothing reads it.
    std::optional<std::string> Identifier;
    // Ranks at or above it (numerically at or below) are promoted.
    std::int32_t ThresholdForPromotion = 0;
    // Ranks at or below it (numerically at or above) are demoted.
    std::int32_t ThresholdForDemotion = 0;
    std::optional<std::vector<TournamentRankReward>> RankRewards = std::vector<TournamentRankReward>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentRankReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentLeagueTierConfig>& r);

using RewardList = std::vector<TournamentReward>;
using RankRewardList = std::vector<TournamentRankReward>;
using TierList = std::vector<TournamentLeagueTierConfig>;

enum class LeagueSegment : std::int32_t { Remain = 0, Demoted = 1, Promoted = 2 };

// "Remain", "Demoted" or "Promoted".
std::string LeagueSegmentName(LeagueSegment segment);

// The records that feature configurations and meta data implement. A null list is "not given".
class ITournamentWithLeagueTiersConfig {
public:
    virtual ~ITournamentWithLeagueTiersConfig() = default;
    virtual const TierList* Tiers() const = 0;
    virtual const RewardList* DefaultRewards() const = 0;
};

class ITournamentWithLeagueTiersMetaData {
public:
    virtual ~ITournamentWithLeagueTiersMetaData() = default;
    virtual const TierList* Tiers() const = 0;
    virtual const RewardList* DefaultRewards() const = 0;
};

class ITournamentWithRankRewards {
public:
    virtual ~ITournamentWithRankRewards() = default;
    virtual const RankRewardList* RankRewards() const = 0;
    virtual void SetRankRewards(std::optional<RankRewardList> value) = 0;
    virtual const RewardList* DefaultRewards() const = 0;
    virtual void SetDefaultRewards(std::optional<RewardList> value) = 0;
};

class IConfigWithParticipationRewards {
public:
    virtual ~IConfigWithParticipationRewards() = default;
    virtual const RewardList* ParticipationRewards() const = 0;
};

// What a feature pays when its tournament is unavailable; read by the features themselves.
class ITournamentCompensationConfig {
public:
    virtual ~ITournamentCompensationConfig() = default;
    virtual const RewardList* TournamentUnavailableCompensation() const = 0;
};

// What a tournament feature supplies.
class ITierPersistedState {
public:
    virtual ~ITierPersistedState() = default;
    virtual std::int32_t GetTier() = 0;
    virtual void SetTier(std::int32_t value) = 0;
};

class ITournamentLeagueTiersMetaDataProvider {
public:
    virtual ~ITournamentLeagueTiersMetaDataProvider() = default;
    virtual std::shared_ptr<const ITournamentWithLeagueTiersMetaData> GetMetaData() = 0;
};

class ITournamentProgression {
public:
    virtual ~ITournamentProgression() = default;
    virtual void ClaimTournamentReward() = 0;
    virtual bool HasClaimedTournamentReward() = 0;
};

class ITournamentProgressionMaximumRank : public ITournamentProgression {
public:
    virtual std::int32_t GetMaximumRankToGetReward(std::int32_t tier) = 0;
};

class ITournamentTextProvider {
public:
    virtual ~ITournamentTextProvider() = default;
    virtual std::string GetLocalizedErrorMessage(TournamentCloud::TournamentRequestError error) = 0;
    virtual std::string
    GetLocalizedLeaderboardErrorMessage(TournamentCloud::TournamentRequestError error) = 0;
    virtual std::string GetLocalizedRewardErrorMessage(TournamentCloud::TournamentRequestError error) = 0;
    virtual std::string GetLocalizedAlreadyPresentedErrorMessage() = 0;
};

class ILeagueTextProvider : public ITournamentTextProvider {
public:
    virtual std::string GetLocalizedLeagueTierTitle(std::int32_t tier) = 0;
    virtual std::string GetLocalizedShortLeagueTierTitle(std::int32_t tier) = 0;
};

} // namespace KorvaneModules::TournamentCommon
