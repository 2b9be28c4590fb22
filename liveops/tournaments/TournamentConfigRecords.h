#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace KorvaneModules::TournamentCloud {

// Whether the latest tournament state answer is reused instead of asking again, and for how long.
struct TournamentRequestCachingSettings {
    bool CachingEnabled = false;
    // Seconds.
    std::int32_t CacheDuration = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentRequestCachingSettings>& r);

} // namespace KorvaneModules::TournamentCloud

namespace KorvaneModules::TieredTournament {

// Leaderboard ranks from MinimumRank to MaximumRank, both included.
struct TieredTournamentTierConfig {
    std::int32_t MinimumRank = 0;
    std::int32_t MaximumRank = 0;
};

// What tiered tournaments rank their players by.
struct TieredTournamentConfigBase {
    virtual ~TieredTournamentConfigBase() = default;
    std::optional<std::vector<TieredTournamentTierConfig>> RankingTiers =
        std::vector<TieredTournamentTierConfig>();
};

// The configuration module "TieredTournament": only its request caching.
struct TieredTournamentConfig {
    std::shared_ptr<KorvaneModules::TournamentCloud::TournamentRequestCachingSettings>
        TournamentRequestCachingSettings =
            std::make_shared<KorvaneModules::TournamentCloud::TournamentRequestCachingSettings>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TieredTournamentTierConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TieredTournamentConfigBase>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TieredTournamentConfig>& r);

} // namespace KorvaneModules::TieredTournament

namespace KorvaneModules::Leaderboard {

// The configuration module "LeaderboardConfig".
struct LeaderboardConfig {
    bool IsActive = true;
    // A longer answer from the server is cut to this many entries before it is shown.
    std::int32_t MaxEntriesToShow = 100;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LeaderboardConfig>& r);

} // namespace KorvaneModules::Leaderboard
