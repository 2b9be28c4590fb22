#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KorvaneModules::TournamentBots {

// How many bots of one model fill a leaderboard.
struct BotDistribution {
    std::optional<std::string> BotModelId;
    std::int32_t Count = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BotDistribution>& r);

} // namespace KorvaneModules::TournamentBots
