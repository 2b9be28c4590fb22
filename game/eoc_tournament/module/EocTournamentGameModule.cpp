#include "game/eoc_tournament/module/EocTournamentGameModule.h"

#include "game/eoc_tournament/EndOfContentLevelSelection.h"
#include "game/eoc_tournament/EocTournamentViewSystem.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& EocTournamentGameModule() {
    static const FeatureModule module{
        .Folder = "game/eoc_tournament",
        .DIGroups =
            {
                {"com.zarozudidado.endofcontentlevels",
                 &Client::EocTournament::RegisterEndOfContentLevelSelectionTypes,
                 {typeid(Client::EocTournament::EndOfContentLevelSelectorSystem)}},
                {"EocTournamentView",
                 &Client::EocTournament::RegisterEocTournamentViewTypes,
                 {typeid(Client::EocTournament::EocTournamentViewSystemComposer)}},
            },
        .Types =
            {{.Phase = "EocTournamentViews",
              .Types = {typeid(Client::EocTournament::EocTournamentViewSystemComposer),
                        // The levels past the last main one: it hands the session starter the list's level.
                        typeid(Client::EocTournament::EndOfContentLevelSelectorSystem),
                        // The next main level, which the level session plays.
                        typeid(Client::EocTournament::NextLevelProxySystem)}}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
