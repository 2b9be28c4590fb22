/*
 * Maps the two fields of a bot distribution to their short JSON keys, "bmi" and "c".
 */
#include "liveops/tournament_bots/BotDistribution.h"

namespace KorvaneModules::TournamentBots {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BotDistribution>& r) {
    r.Name("KorvaneModules.TournamentBots.BotDistribution")
        .Field("bmi", &BotDistribution::BotModelId)
        .Field("c", &BotDistribution::Count);
}

} // namespace KorvaneModules::TournamentBots
