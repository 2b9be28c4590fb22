/*
 * Registers the level rush record types with the codec registry and bakes the feature's custom
 * data types under the key "level-rush-2".
 */
#include "liveops/level_rush/codecs/LevelRushCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/feature_manager/FeatureCustomDataBake.h"
#include "liveops/level_rush/LevelRushFeatureRecords.h"

namespace Codecs {

void AddLevelRushCodecs(CodecRegistry& registry) {
    using KorvaneModules::JSON::TypeOf;
    using namespace KorvaneModules::LevelRush;

    registry.Register<LevelRushMetaData>();
    registry.Register<LevelRushConfig>();
    registry.Register<LevelRushInstanceCustomData>();
    registry.Register<LevelRushTypeCustomData>();

    // Instance and type data are baked as a pair, the type data by pointer.
    BakeCustomData("level-rush-2", TypeOf<LevelRushInstanceCustomData>(), &TypeOf<LevelRushTypeCustomData>());
}

} // namespace Codecs
