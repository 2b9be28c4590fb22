/*
 * Describes the level cap's settings to the JSON layer; one key starts with a capital and the
 * other does not.
 */
#include "game/level_cap/LevelCapConfig.h"

namespace Client::LevelCap {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelCapConfig>& r) {
    r.Name("Client.LevelCap.LevelCapConfig")
        .Field("Enabled", &LevelCapConfig::Enabled)
        .Field("lastPlayableLevelNumber", &LevelCapConfig::LastPlayableLevelNumber);
}

} // namespace Client::LevelCap
