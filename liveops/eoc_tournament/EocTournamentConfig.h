#pragma once

#include "core/json/Record.h"
#include "liveops/tournaments/TournamentConfigRecords.h"

#include <cstdint>

namespace KorvaneModules::EocTournament {

// The configuration module "EocTournament": on or off, how often its info view shows, its tiers.
struct EocTournamentConfig final : KorvaneModules::TieredTournament::TieredTournamentConfigBase {
    bool Enabled = false;
    std::int32_t TimesToShowInfoView = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EocTournamentConfig>& r);

} // namespace KorvaneModules::EocTournament
