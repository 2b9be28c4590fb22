/*
 * Describes the team collection feature as one constant record: its folder, dependency package,
 * codecs, analytics events, configurations, custom data types and side button. Nothing runs here
 * beyond building the record; the two function pointers in it, for package types and for codecs,
 * are only stored for the reader of the record to call.
 */
#include "social/team_collection/module/TeamCollectionModule.h"

#include "social/team_collection/TeamCollection.h"
#include "social/team_collection/codecs/TeamCollectionCodecs.h"
#include "social/team_collection/module/TeamCollectionComposition.h"

namespace KorvaneModules::FeatureModules {

// Hands out a reference, so callers share one record instead of copying its lists.
const FeatureModule& TeamCollectionModule() {
    // Built on the first call; C++ runs this initialization once even when several threads arrive
    // together. The designated initializers must keep the order in which FeatureModule declares
    // its fields. An analytics name can't be worked out from its type name:
    // TeamCollectionScoreCommittedEvent goes with teamCollectionScoreSubmitted.
    static const FeatureModule module{
        .Folder = "social/team_collection",
        // The event's tournament package.
        .DIPackages = {{"com.zarozudidado.teamcollection",
                        &Client::TeamCollectionClient::RegisterTeamCollectionPackageTypes,
                        {typeid(TeamCollection::TeamCollectionSystem)}}},
        .Codecs = {{"TeamCollection", &::Codecs::AddTeamCollectionCodecs}},
        .AnalyticsEvents = {{"KorvaneModules.TeamCollection", "TeamCollectionJoinedEvent",
                             "teamCollectionJoined"},
                            {"KorvaneModules.TeamCollection", "TeamCollectionMilestoneClaimedEvent",
                             "teamCollectionMilestoneClaimed"},
                            {"KorvaneModules.TeamCollection", "TeamCollectionTournamentEndedEvent",
                             "teamCollectionTournamentEnded"},
                            {"KorvaneModules.TeamCollection", "TeamCollectionScoreCommittedEvent",
                             "teamCollectionScoreSubmitted"},
                            {"KorvaneModules.TeamCollection", "TeamCollectionStatusRequestEvent",
                             "teamCollectionTournamentsStatusRequested"}},
        .BakedConfigurations = {{"TeamCollectionClient",
                                 "Client.TeamCollectionClient.TeamCollectionClientConfig"},
                                {"TeamCollection", "KorvaneModules.TeamCollection.TeamCollectionConfig"}},
        .CustomData = {{"team-collection",
                        "Client.TeamCollectionClient.TeamCollectionFeatureInstanceCustomData, "
                        "Brisevale, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                        "Client.TeamCollectionClient.TeamCollectionFeatureTypeCustomData, "
                        "Brisevale, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}},
        .SideButtons = {"TeamCollection"},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
