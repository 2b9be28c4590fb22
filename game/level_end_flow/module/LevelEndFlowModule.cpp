/*
 * Describes the level end as one static feature record, built on the first call and returned by
 * reference, naming its folder, codec function and baked configuration.
 */
#include "game/level_end_flow/module/LevelEndFlowModule.h"

#include "game/level_end_flow/codecs/EocAndLevelEndCodecs.h"

namespace KorvaneModules::FeatureModules {

const FeatureModule& LevelEndFlowModule() {
    static const FeatureModule module{
        .Folder = "game/level_end_flow",
        .Codecs = {{"EocAndLevelEnd", &Codecs::AddEocAndLevelEndCodecs}},
        .BakedConfigurations = {{"ContinueConfig", "Client.LevelEndFlow.ContinueConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
