#pragma once

#include "core/json/Record.h"

namespace KorvaneModules::BattleRoyale {

// The configuration module "BattleRoyale".
struct BattleRoyaleConfig {
    bool FeatureEnabled = true;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleConfig>& r);

} // namespace KorvaneModules::BattleRoyale
