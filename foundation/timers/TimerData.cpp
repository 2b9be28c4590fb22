/*
 * Ties the members of the timer records to their keys in the stored JSON. The keys are the storage
 * format: changing one would leave already stored values unmatched.
 */
#include "foundation/timers/TimerData.h"

namespace KorvaneModules::TimeTracking {

void DescribeJson(JSON::RecordBuilder<TimerData>& r) {
    r.Name("KorvaneModules.TimeTracking.TimerData")
        .Field("id", &TimerData::Identifier)
        .Field("ts", &TimerData::StartTimeStamp)
        .Field("du", &TimerData::Duration);
}

// One timer is stored as {"timers":[{"id":"a","ts":100,"du":60}]}.
void DescribeJson(JSON::RecordBuilder<PersistedTimersData>& r) {
    r.Name("KorvaneModules.TimeTracking.PersistedTimersData")
        .Field("timers", &PersistedTimersData::TimerData);
}

// Here "ts" is a date text, not seconds as in TimerData, and the identifier is missing because it
// is the map key in the enclosing document.
void DescribeJson(JSON::RecordBuilder<LegacyTimerData>& r) {
    r.Name("KorvaneModules.TimeTracking.LegacyTimerData")
        .Field("ts", &LegacyTimerData::PersistTimeStamp)
        .Field("du", &LegacyTimerData::Duration)
        .Field("do", &LegacyTimerData::Done)
        .Field("sp", &LegacyTimerData::InGameSecondsPassed);
}

void DescribeJson(JSON::RecordBuilder<PersistedLegacyTimersData>& r) {
    r.Name("KorvaneModules.TimeTracking.PersistedLegacyTimersData")
        .Field("timeStamps", &PersistedLegacyTimersData::Data);
}

} // namespace KorvaneModules::TimeTracking
