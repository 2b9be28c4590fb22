#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace KorvaneModules::TimeTracking {

// Unix seconds are 64-bit here: a 32-bit start would wrap in 2038.
using UnixSeconds = std::int64_t;

struct TimerData {
    std::string Identifier;
    UnixSeconds StartTimeStamp = 0;
    std::int32_t Duration = 0;
};

struct PersistedTimersData {
    std::vector<KorvaneModules::TimeTracking::TimerData> TimerData;
};

// The older format, read once and then emptied.
struct LegacyTimerData {
    std::string PersistTimeStamp; // "yyyy-MM-dd HH:mm:ss"
    std::int32_t Duration = 0;
    bool Done = false;
    double InGameSecondsPassed = 0;
};

struct PersistedLegacyTimersData {
    std::map<std::string, LegacyTimerData> Data;
};

void DescribeJson(JSON::RecordBuilder<TimerData>& r);
void DescribeJson(JSON::RecordBuilder<PersistedTimersData>& r);
void DescribeJson(JSON::RecordBuilder<LegacyTimerData>& r);
void DescribeJson(JSON::RecordBuilder<PersistedLegacyTimersData>& r);

} // namespace KorvaneModules::TimeTracking
