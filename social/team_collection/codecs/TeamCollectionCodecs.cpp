/*
 * Fills the registry with the event's client records and then with the list types, and finally
 * binds the instance and type custom-data records to the event's feature key.
 */
#include "social/team_collection/codecs/TeamCollectionCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/feature_manager/FeatureCustomDataBake.h"
#include "social/team_collection/TeamCollectionRecords.h"

#include <vector>

namespace Codecs {

void AddTeamCollectionCodecs(CodecRegistry& registry) {
    using KorvaneModules::JSON::TypeOf;
    using namespace Client::TeamCollectionClient;

    registry.Register<TeamCollectionClientConfig>();
    registry.Register<TeamCollectionLevelDifficultyPoints>();
    registry.Register<TeamCollectionFeatureMetaData>();
    registry.Register<TeamCollectionTieredMilestone>();
    registry.Register<TeamCollectionMilestone>();
    registry.Register<TeamCollectionFeatureInstanceCustomData>();
    registry.Register<TeamCollectionMilestoneProgressData>();
    registry.Register<TeamCollectionFeatureTypeCustomData>();

    // The lists are registered by themselves, because a vector and its element are unrelated types
    // to the template.
    registry.Register<std::vector<TeamCollectionLevelDifficultyPoints>>();
    registry.Register<std::vector<TeamCollectionMilestoneProgressData>>();
    registry.Register<std::vector<TeamCollectionTieredMilestone>>();
    registry.Register<std::vector<TeamCollectionMilestone>>();
    registry.Register<std::vector<Client::Rewards::PresentsRewardPackage>>();

    // The type record goes in by address, which works only because TypeOf yields an lvalue and not
    // a temporary.
    BakeCustomData("team-collection", TypeOf<TeamCollectionFeatureInstanceCustomData>(),
                   &TypeOf<TeamCollectionFeatureTypeCustomData>());
}

} // namespace Codecs
