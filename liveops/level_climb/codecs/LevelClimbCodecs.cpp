#include "liveops/level_climb/codecs/LevelClimbCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/feature_manager/FeatureCustomDataBake.h"
#include "liveops/level_climb/LevelClimbFeatureRecords.h"

namespace Codecs {

void AddLevelClimbCodecs(CodecRegistry& registry) {
    using KorvaneModules::JSON::TypeOf;
    using namespace KorvaneModules::LevelClimb;

    registry.Register<LevelClimbClientSettings>();
    registry.RegisterBase<LevelClimbCustomSettings, LevelClimbClientSettings>(BaseFlavour::Abstract);
    registry.Register<LevelClimbClientTournamentConfig>();
    registry.Register<LevelClimbMetaData>();
    registry.Register<LevelClimbEndState>();
    registry.Register<LevelClimbFeatureInstanceData>();

    // The level climb keeps no state of its own per feature type: the framework's plain record
    // stands for it, so the manager knows what its stored type data reads as.
    BakeCustomData("level-climb-tournament", TypeOf<LevelClimbFeatureInstanceData>(),
                   &TypeOf<KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData>());
}

} // namespace Codecs
