/*
 * Gives the configuration record its JSON form: the two field names here are the keys a
 * configuration must use, whatever the members are called in C++.
 */
#include "game/straight_to_multiple_levels/StraightToMultipleLevelsConfig.h"

namespace Client::StraightToMultipleLevels {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StraightToMultipleLevelsConfig>& r) {
    r.Name("Client.StraightToMultipleLevels.StraightToMultipleLevelsConfig")
        .Field("Enabled", &StraightToMultipleLevelsConfig::Enabled)
        .Field("ProgressionNeededToEndLevelsSequence",
               &StraightToMultipleLevelsConfig::ProgressionNeededToEndLevelsSequence);
}

} // namespace Client::StraightToMultipleLevels
