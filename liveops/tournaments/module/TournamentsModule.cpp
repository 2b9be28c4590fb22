/*
 * Describes the tournaments feature as data: its folder, the functions that register its types,
 * the composer listed under the "Tournaments" phase, two analytics events and one baked
 * configuration. The record holds the addresses of the registration functions, so building it
 * registers nothing by itself. The event names here are the same strings as the Name constants of
 * the event classes, so a rename has to be made in both places.
 */
#include "liveops/tournaments/module/TournamentsModule.h"

#include "liveops/tournaments/common/TournamentCommonSystemComposer.h"
#include "liveops/tournaments/operations/TournamentOperations.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& TournamentsModule() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and each caller gets the same record.
    static const FeatureModule module{
        .Folder = "liveops/tournaments",
        // Known to the container; nothing in the game asks for its products.
        .DIPackages = {{"com.zarozudidado.tournament-common",
                        &TournamentCommon::RegisterTournamentCommonTypes,
                        {typeid(TournamentCommon::TournamentCommonSystemComposer)}}},
        .DIGroups =
            {
                {"TournamentOperations",
                 &Client::TournamentOperations::RegisterTournamentOperationsTypes,
                 {typeid(Client::TournamentOperations::TournamentOperationsSystemComposer)}},
            },
        .Types = {{.Phase = "Tournaments",
                   .Types = {typeid(Client::TournamentOperations::TournamentOperationsSystemComposer)}}},
        .AnalyticsEvents = {{"KorvaneModules.TieredTournament", "TieredTournamentScoreSubmittedEvent",
                             "tieredTournamentScoreSubmitted"},
                            {"KorvaneModules.TieredTournament", "TieredTournamentStatusRequestedEvent",
                             "tieredTournamentStatusRequested"}},
        .BakedConfigurations = {{"TieredTournament",
                                 "KorvaneModules.TieredTournament.TieredTournamentConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
