/*
 * Stores the user stats and their timestamp under the short JSON keys "s" and "t", which saved
 * data depends on.
 */
#include "game/user_stats/UserStatsPersistableState.h"

namespace Client::UserStats {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserStatsPersistableState>& r) {
    r.Name("Client.UserStats.UserStatsPersistableState")
        .Field("s", &UserStatsPersistableState::UserStats)
        .Field("t", &UserStatsPersistableState::Timestamp);
}

} // namespace Client::UserStats
