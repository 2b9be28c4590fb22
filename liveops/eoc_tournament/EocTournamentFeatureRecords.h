/*
 * Holds the data an end-of-content tournament adds to the shared feature and tiered tournament
 * records. The metadata carries the entry rule, rewards and bots, and the instance data carries
 * the progress and the late entry flag.
 */
#pragma once

#include "core/json/Record.h"
#include "liveops/eoc_tournament/EocTournamentRankRewards.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "liveops/tournament_bots/BotDistribution.h"
#include "liveops/tournaments/TournamentCustomData.h"

#include <cstdint>
#include <vector>

namespace Client::EocTournament {

struct EocTournamentMetaData final : KorvaneModules::FeatureManager::DataClasses::FeatureMetaData {
    // Levels a player must have completed to enter.
    std::int32_t MinLevelProgress = 0;
    std::vector<KorvaneModules::EocTournament::EocTournamentRankRewardsConfig> RankRewards;
    std::vector<KorvaneModules::EocTournament::EocTournamentRankRewardsConfig> RankRewardsLateEntry;
    std::int32_t LateEntryHours = 0;
    std::vector<KorvaneModules::TournamentBots::BotDistribution> BotsDistribution;
};

struct EocTournamentInstanceCustomData final
    : KorvaneModules::TieredTournament::TieredTournamentInstanceCustomData {
    bool IsLateEntry = false;
    std::int32_t Progress = 0;
};

// Adds no fields, but gives this tournament a type of its own, with its own JSON name.
struct EocTournamentTypeCustomData final : KorvaneModules::TieredTournament::TieredTournamentTypeCustomData {
};

// These overloads stay in the namespace of their records, because argument-dependent lookup also
// searches the namespace of a RecordBuilder's template argument.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EocTournamentMetaData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EocTournamentInstanceCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EocTournamentTypeCustomData>& r);

} // namespace Client::EocTournament
