/*
 * Registers the records of tournament bots and of tiered, Eoc and leaderboard tournaments with the
 * caller's registry. Smaller records come first and the configurations and saved state that close
 * each group follow.
 */
#include "liveops/event_codecs/codecs/TournamentsAndBotsCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/eoc_tournament/EocTournamentConfig.h"
#include "liveops/tournament_bots/TournamentBotsRecords.h"
#include "liveops/tournaments/TournamentConfigRecords.h"

#include <vector>

namespace Codecs {

void AddTournamentsAndBotsCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::TournamentBots;
    using KorvaneModules::TieredTournament::TieredTournamentTierConfig;

    registry.Register<MinMaxModel>();
    registry.Register<TournamentBotScoringModel>();
    registry.Register<TieredTournamentTierConfig>();
    // Of the types here, just the tier configuration and the bot model are also registered as
    // vectors. Another record used as a list needs its own vector call.
    registry.Register<std::vector<TieredTournamentTierConfig>>();
    registry.Register<TournamentBotModel>();
    registry.Register<std::vector<TournamentBotModel>>();
    registry.Register<TournamentBotConfiguration>();
    registry.Register<TournamentBotsPersistableState>();
    registry.Register<KorvaneModules::TournamentCloud::TournamentRequestCachingSettings>();
    registry.Register<KorvaneModules::TieredTournament::TieredTournamentConfig>();
    registry.Register<KorvaneModules::EocTournament::EocTournamentConfig>();
    registry.Register<KorvaneModules::Leaderboard::LeaderboardConfig>();
}

} // namespace Codecs
