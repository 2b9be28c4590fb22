/*
 * Binds the one field of each lives record to its JSON key and gives the record a type name.
 */
#include "economy/lives/LivesRecords.h"

namespace KorvaneModules::LivesForInventoryItems {

// The key differs from the member: CostAmount is stored as "LivesCost", so renaming the member
// leaves existing data readable, but changing the key does not.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LivesConfig>& r) {
    r.Name("KorvaneModules.LivesForInventoryItems.LivesConfig").Field("LivesCost", &LivesConfig::CostAmount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LivesFirstTimePlayingState>& r) {
    r.Name("KorvaneModules.LivesForInventoryItems.LivesFirstTimePlayingState")
        .Field("firstTimeHandled", &LivesFirstTimePlayingState::FirstTimeHandled);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LivesLevelSessionState>& r) {
    r.Name("KorvaneModules.LivesForInventoryItems.LivesLevelSessionState")
        .Field("attemptInProgress", &LivesLevelSessionState::AttemptInProgress);
}

} // namespace KorvaneModules::LivesForInventoryItems
