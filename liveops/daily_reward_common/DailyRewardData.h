#pragma once

#include "core/json/Record.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::DailyRewardCommon {

// The current day of one daily-reward timeline.
struct DailyRewardData {
    std::int32_t CurrentDay = 0;
};

// The timelines by key. An entry may be null, and a null entry is saved back as null.
using DailyRewardDataByKey = System::OrderedMap<std::string, std::shared_ptr<DailyRewardData>>;

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewardData>& r);

} // namespace KorvaneModules::DailyRewardCommon
