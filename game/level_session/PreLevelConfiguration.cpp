/*
 * Maps the pre-level configuration to its JSON record; the data's key is
 * ShowPreLevelViewFromLevel, which differs from the member's name.
 */
#include "game/level_session/PreLevelConfiguration.h"

namespace Client::LevelSessionClient {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PreLevelConfiguration>& r) {
    r.Name("Client.LevelSessionClient.PreLevelConfiguration")
        .Field("ShowPreLevelViewFromLevel", &PreLevelConfiguration::ShowPreLevelViewFromProgression);
}

} // namespace Client::LevelSessionClient
