#include "liveops/eoc_tournament/module/EocTournamentModule.h"

#include "liveops/eoc_tournament/game/EocTournamentActivation.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& EocTournamentModule() {
    static const FeatureModule module{
        .Folder = "liveops/eoc_tournament",
        .Types = {typeid(Client::EocTournament::EocTournamentActivatorSystemComposer)},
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
