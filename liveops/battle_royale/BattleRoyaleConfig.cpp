/*
 * Registers the configuration record under its full type name and binds its one switch to a JSON
 * key.
 */
#include "liveops/battle_royale/BattleRoyaleConfig.h"

namespace KorvaneModules::BattleRoyale {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleConfig>& r) {
    r.Name("KorvaneModules.BattleRoyale.BattleRoyaleConfig")
        .Field("FeatureEnabled", &BattleRoyaleConfig::FeatureEnabled);
}

} // namespace KorvaneModules::BattleRoyale
