#pragma once

#include "liveops/tournaments/common/TournamentFeatureActivation.h"
#include "liveops/tournaments/common/TournamentRewardRecords.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace KorvaneModules::TournamentCommon {

class ITournamentLeagueTiers {
public:
    virtual ~ITournamentLeagueTiers() = default;
    virtual std::int32_t CurrentTier() = 0;
    virtual std::int32_t NumberOfTiers() = 0;
    virtual LeagueSegment GetSegmentForRank(std::int32_t rank) = 0;
    // Null when there are no tiers.
    virtual std::optional<TournamentLeagueTierConfig> GetCurrentTierConfig() = 0;
    virtual void ResolveTier(std::int32_t rankAtTournamentEnd) = 0;
    virtual RewardList GetRewardsForTierRank(std::int32_t rankAtTournamentEnd) = 0;
};

// The meta data's tiers take the configuration's place when it lists any. An empty tier list is
// a configuration fault: it is logged at Error and answers "no tier" (Remain, no move, defaults).
class TournamentLeagueTiers final : public ITournamentLeagueTiers {
public:
    TournamentLeagueTiers(
        std::shared_ptr<Configuration::IConfigGetter<ITournamentWithLeagueTiersConfig>> config,
        std::shared_ptr<ITierPersistedState> tierState,
        std::shared_ptr<ITournamentLeagueTiersMetaDataProvider> metaDataProvider);

    std::int32_t CurrentTier() override;
    std::int32_t NumberOfTiers() override;
    LeagueSegment GetSegmentForRank(std::int32_t rank) override;
    std::optional<TournamentLeagueTierConfig> GetCurrentTierConfig() override;
    void ResolveTier(std::int32_t rankAtTournamentEnd) override;
    RewardList GetRewardsForTierRank(std::int32_t rankAtTournamentEnd) override;

private:
    TierList TiersInForce();
    // The tier list in force and the clamped tier, or none (logged) for an empty list.
    std::optional<std::pair<TierList, std::int32_t>> Lookup(const char* operation);

    std::shared_ptr<Configuration::IConfigGetter<ITournamentWithLeagueTiersConfig>> config_;
    std::shared_ptr<ITierPersistedState> tierState_;
    std::shared_ptr<ITournamentLeagueTiersMetaDataProvider> metaDataProvider_;
};

class ITournamentTierResolver {
public:
    virtual ~ITournamentTierResolver() = default;
    virtual void ResolveTier() = 0;
};

class TournamentTierResolver final : public ITournamentTierResolver {
public:
    TournamentTierResolver(std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter,
                           std::shared_ptr<ITournamentLeagueTiers> leagueTiers);
    void ResolveTier() override;

private:
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter_;
    std::shared_ptr<ITournamentLeagueTiers> leagueTiers_;
};

} // namespace KorvaneModules::TournamentCommon
