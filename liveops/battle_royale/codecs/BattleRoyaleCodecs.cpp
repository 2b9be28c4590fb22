/*
 * Registers the battle royale's record types with the codec registry in a single call, then bakes
 * the feature's custom data types under their key.
 */
#include "liveops/battle_royale/codecs/BattleRoyaleCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/battle_royale/BattleRoyaleFeatureRecords.h"
#include "liveops/feature_manager/FeatureCustomDataBake.h"

#include <cstdint>
#include <vector>

namespace Codecs {

void AddBattleRoyaleCodecs(CodecRegistry& registry) {
    using namespace Client::BattleRoyale::Feature;
    using namespace KorvaneModules::BattleRoyale;

    registry.Register<BattleRoyaleMetaData>();
    registry.Register<BattleRoyaleRewardsPackage>();
    registry.Register<EliminationAlgorithmPrecalculatedSettings>();
    registry.Register<Client::BattleRoyale::BattleRoyaleClientCustomSettings>();
    // The base is registered as abstract and tied to the client settings type, which is also
    // registered on its own above.
    registry.RegisterBase<BattleRoyaleCustomSettings, Client::BattleRoyale::BattleRoyaleClientCustomSettings>(
        BaseFlavour::Abstract);
    registry.Register<BattleRoyaleInstanceCustomData>();
    registry.Register<BattleRoyaleProgressionState>();
    registry.Register<BattleRoyaleTypeCustomData>();
    // A bare list of integers, the shape in which the persisted state holds the player amount map.
    registry.Register<std::vector<std::int32_t>>();

    // What the meta data holds of the module's own records: the least it needs.
    registry.Register<ProgressEliminationWeightMultipliers>();

    // The key names the feature the two types belong to: one for its instance data, one for its
    // type data.
    BakeCustomData("battle-royale", KorvaneModules::JSON::TypeOf<BattleRoyaleInstanceCustomData>(),
                   &KorvaneModules::JSON::TypeOf<BattleRoyaleTypeCustomData>());
}

} // namespace Codecs
