/*
 * Holds the rank-reward table's data: a band of ranks with its list of rewards, and the functions
 * that describe both types to the JSON layer.
 */
#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::EocTournament {

struct EocTournamentReward {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

// Final ranks from MinimumRank to MaximumRank receive the rewards.
struct EocTournamentRankRewardsConfig {
    std::int32_t MinimumRank = 0;
    std::int32_t MaximumRank = 0;
    // Unset and empty both pay nothing, but GetRankReward still stops at the band.
    std::optional<std::vector<EocTournamentReward>> Rewards;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EocTournamentReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EocTournamentRankRewardsConfig>& r);

} // namespace KorvaneModules::EocTournament
