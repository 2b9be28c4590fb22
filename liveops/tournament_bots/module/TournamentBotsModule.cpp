#include "liveops/tournament_bots/module/TournamentBotsModule.h"

#include "foundation/random_names/RandomNamesProvider.h"
#include "liveops/tournament_bots/TournamentBotIdentityProvider.h"
#include "liveops/tournament_bots/TournamentBots.h"
#include "liveops/tournament_bots/TournamentBotsRecords.h"
#include "liveops/tournaments/codecs/TournamentsAndBotsCodecs.h"

namespace KorvaneModules::FeatureModules {

namespace {
std::vector<Korvane::SettingsProvider> TournamentBotsSettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<TournamentBots::TournamentBotsPersistableState>("tbps", false),
    };
}
} // namespace

const FeatureModule& TournamentBotsModule() {
    static const FeatureModule module{
        .Folder = "liveops/tournament_bots",
        .DIPackages = {"com.zarozudidado.tournament-bots", "com.zarozudidado.random-names"},
        .Types = {typeid(RandomNames::RandomNamesSystem),
                  typeid(Client::TournamentBots::TournamentBotIdentityProviderSystemComposer),
                  typeid(TournamentBots::TournamentBotsSystemComposer)},
        .Codecs = {{"TournamentsAndBots", &::Codecs::AddTournamentsAndBotsCodecs}},
        .SettingsProviders = &TournamentBotsSettingsProviders,
        .BakedConfigurations = {{"TournamentBotsConfiguration",
                                 "KorvaneModules.TournamentBots.TournamentBotConfiguration"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
