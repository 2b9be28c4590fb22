/*
 * Hands the registry the teams module's records, the list forms of two of them and the player's
 * persistable states, one template instantiation per type.
 */
#include "social/team_collection/codecs/TeamCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "social/team_collection/TeamCollectionRecords.h"
#include "social/teams/TeamRecords.h"

#include <vector>

namespace Codecs {

void AddTeamCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::Teams;

    registry.Register<BoosterRequestTier>();
    // A vector is a distinct type to the template, so the element's registration does not stand in
    // for its list.
    registry.Register<std::vector<BoosterRequestTier>>();
    registry.Register<HelpBooster>();
    registry.Register<std::vector<HelpBooster>>();
    registry.Register<TeamConfig>();
    registry.Register<HelpBoostersPackage>();
    registry.Register<KorvaneModules::TeamCollection::TeamCollectionConfig>();
    registry.Register<TeamDataPersistableState>();
    registry.Register<TeamHelpPersistableState>();
    registry.Register<ProgressionModelForTeams::PersistableState>();
}

} // namespace Codecs
