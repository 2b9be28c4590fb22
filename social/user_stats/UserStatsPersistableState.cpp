/*
 * Maps the stats record to the JSON fields "s" and "t" and picks the winning copy when records are
 * merged.
 */
#include "social/user_stats/UserStatsPersistableState.h"

namespace Client::UserStats {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserStatsPersistableState>& r) {
    r.Name("Client.UserStats.UserStatsPersistableState")
        .Field("s", &UserStatsPersistableState::UserStats)
        .Field("t", &UserStatsPersistableState::Timestamp);
}

void UserStatsPersistableState::MergeFromOther(const UserStatsPersistableState* newest,
                                               const UserStatsPersistableState* last) {
    const UserStatsPersistableState* winner = newest;
    if (last && (!newest || last->Timestamp >= newest->Timestamp)) winner = last;
    // With no candidate, or when this record is itself the winner, nothing needs copying and the
    // current values stay.
    if (!winner || winner == this) return;
    UserStats = winner->UserStats;
    Timestamp = winner->Timestamp;
}

} // namespace Client::UserStats
