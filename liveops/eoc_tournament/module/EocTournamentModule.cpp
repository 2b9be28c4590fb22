/*
 * Describes the Eoc tournament to the feature-module system as one constant record. Two packages
 * and one group are each paired with the same registration function, RegisterEocTournamentTypes,
 * and with the types they bring in. The remaining entries are plain data: a phase, an analytics
 * event, a baked configuration, two custom-data class names and a side button. Those names are
 * strings, so the compiler does not notice when a class they refer to is renamed.
 */
#include "liveops/eoc_tournament/module/EocTournamentModule.h"

#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "liveops/eoc_tournament/game/EocTournamentAssets.h"
#include "liveops/eoc_tournament/game/EocTournamentScreens.h"
#include "liveops/eoc_tournament/game/EocTournamentTypes.h"
#include "liveops/tournaments/tiered/TieredTournamentSystem.h"

namespace KorvaneModules::FeatureModules {

// Each call returns the same object, so callers may hold the reference until static objects are
// destroyed.
const FeatureModule& EocTournamentModule() {
    // Filled on the first call, which the language makes thread-safe. Designated initialisers have
    // to follow the member order of FeatureModule. EocTournamentActivatorSystemComposer stands
    // both in the group and under the phase in Types, so a change to it touches two places.
    static const FeatureModule module{
        .Folder = "liveops/eoc_tournament",
        .DIPackages =
            {
                {"com.zarozudidado.eoctournament",
                 &Client::EocTournament::RegisterEocTournamentTypes,
                 {typeid(KorvaneModules::EocTournament::EocTournamentSystemComposer)}},
                {"com.zarozudidado.tieredtournament",
                 &Client::EocTournament::RegisterEocTournamentTypes,
                 {typeid(KorvaneModules::TieredTournament::TieredTournamentSystem)}},
            },
        .DIGroups =
            {
                {"EocTournament",
                 &Client::EocTournament::RegisterEocTournamentTypes,
                 {typeid(Client::EocTournament::NextLevelProxySystem),
                  typeid(Client::EocTournament::EocModeProviderSystemComposer),
                  typeid(Client::EocTournament::EocTournamentActivatorSystemComposer),
                  typeid(Client::EocTournament::EocTournamentFeatureSystemComposer),
                  typeid(Client::EocTournament::EocTournamentAssetsSystemComposer)}},
            },
        .Types = {{.Phase = "EocTournament",
                   .Types = {typeid(Client::EocTournament::EocTournamentActivatorSystemComposer)}}},
        .AnalyticsEvents = {{"KorvaneModules.EocTournament", "EocTournamentLevelEndedEvent",
                             "eocTournamentLevelEnded"}},
        .BakedConfigurations = {{"EocTournament", "KorvaneModules.EocTournament.EocTournamentConfig"}},
        .CustomData = {{"eoc-tournament",
                        "Client.EocTournament.EocTournamentInstanceCustomData, Brisevale, "
                        "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                        "Client.EocTournament.EocTournamentTypeCustomData, Brisevale, "
                        "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}},
        .SideButtons = {"EocTournament"},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
