#pragma once

#include "core/json/Record.h"

#include <cstdint>

namespace KorvaneModules::DailyRewardCommon {

// The current day of one daily-reward timeline.
struct DailyRewardData {
    std::int32_t CurrentDay = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewardData>& r);

} // namespace KorvaneModules::DailyRewardCommon
