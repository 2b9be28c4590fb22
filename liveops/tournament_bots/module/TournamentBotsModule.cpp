/*
 * Describes the tournament bots feature as one static table: the registration functions with the
 * types they are listed for, the types of its phase, its settings provider and its baked
 * configuration. The bots package and the identity provider group share one registration function
 * and differ in the type they list.
 */
#include "liveops/tournament_bots/module/TournamentBotsModule.h"

#include "foundation/random_names/RandomNamesProvider.h"
#include "foundation/random_names/RandomTypes.h"
#include "liveops/tournament_bots/TournamentBotIdentityProvider.h"
#include "liveops/tournament_bots/TournamentBots.h"
#include "liveops/tournament_bots/TournamentBotsRecords.h"

namespace KorvaneModules::FeatureModules {

namespace {
// The key "tbps" repeats TournamentBotsPersistableState::SettingsProviderName, so change both
// together.
std::vector<Korvane::SettingsProvider> TournamentBotsSettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<TournamentBots::TournamentBotsPersistableState>("tbps", false),
    };
}
} // namespace

const FeatureModule& TournamentBotsModule() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference. The table stores the address of TournamentBotsSettingsProviders, not its
    // result, so building the table creates no provider.
    static const FeatureModule module{
        .Folder = "liveops/tournament_bots",
        .DIPackages =
            {
                {"com.zarozudidado.random-names",
                 &RandomNames::RegisterRandomNamesTypes,
                 {typeid(RandomNames::RandomNamesSystem)}},
                {"com.zarozudidado.tournament-bots",
                 &TournamentBots::RegisterTournamentBotsTypes,
                 {typeid(TournamentBots::TournamentBotsSystemComposer)}},
            },
        .DIGroups =
            {
                {"com.zarozudidado.tournament-bots",
                 &TournamentBots::RegisterTournamentBotsTypes,
                 {typeid(Client::TournamentBots::TournamentBotIdentityProviderSystemComposer)}},
            },
        .Types = {{.Phase = "TournamentBots",
                   .Types = {typeid(RandomNames::RandomNamesSystem),
                             typeid(Client::TournamentBots::TournamentBotIdentityProviderSystemComposer),
                             typeid(TournamentBots::TournamentBotsSystemComposer)}}},
        .SettingsProviders = &TournamentBotsSettingsProviders,
        .BakedConfigurations = {{"TournamentBotsConfiguration",
                                 "KorvaneModules.TournamentBots.TournamentBotConfiguration"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
