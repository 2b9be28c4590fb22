/*
 * Reads and raises two help counters in a settings record that is fetched anew on each call. An
 * increase changes the record in place and then saves the local settings, so the readers see it on
 * their next call. Without a record, increases are dropped and the counts read as zero.
 */
#include "social/teams/TeamHelpStats.h"

#include "services/user_settings/IUserSettings.h"
#include "social/teams/TeamRecords.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::Teams {

namespace {

// Counters of a lifetime stop at the largest count instead of wrapping.
std::int32_t Added(std::int32_t count, std::int64_t more) {
    // The sum is made in 64 bits and then clamped: 2147483640 plus 10 stays at 2147483647. A
    // negative amount lowers the count.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{count} + more,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void TeamHelpStatsPersister::IncreaseHelpsReceivedCount(std::int32_t receivedHelps) {
    auto state = userSettings->GetSettings<TeamHelpPersistableState>();
    // Nothing is saved either, so this help is not counted later.
    if (!state) return;
    state->HelpsReceived = Added(state->HelpsReceived, receivedHelps);
    userSettings->SaveLocalSettings();
}

void TeamHelpStatsPersister::IncreaseHelpsGivenCount() {
    auto state = userSettings->GetSettings<TeamHelpPersistableState>();
    if (!state) return;
    state->HelpsGiven = Added(state->HelpsGiven, 1);
    userSettings->SaveLocalSettings();
}

std::int32_t TeamHelpStatsRetriever::GetHelpsReceivedCount() const {
    auto state = userSettings->GetSettings<TeamHelpPersistableState>();
    return state ? state->HelpsReceived : 0;
}

std::int32_t TeamHelpStatsRetriever::GetHelpsGivenCount() const {
    auto state = userSettings->GetSettings<TeamHelpPersistableState>();
    return state ? state->HelpsGiven : 0;
}

} // namespace KorvaneModules::Teams
