/*
 * Maps the tournament switch and the info view count to JSON under keys written as phrases, then
 * adds the description of the tiered tournament base.
 */
#include "liveops/eoc_tournament/EocTournamentConfig.h"

namespace KorvaneModules::EocTournament {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EocTournamentConfig>& r) {
    r.Name("KorvaneModules.EocTournament.EocTournamentConfig")
        .Field("Is feature enabled", &EocTournamentConfig::Enabled)
        .Field("Times to show info view", &EocTournamentConfig::TimesToShowInfoView)
        .Base<KorvaneModules::TieredTournament::TieredTournamentConfigBase>();
}

} // namespace KorvaneModules::EocTournament
