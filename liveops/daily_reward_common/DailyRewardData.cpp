/*
 * Maps the current day to the JSON key "drcd"; data already written under that key depends on it.
 */
#include "liveops/daily_reward_common/DailyRewardData.h"

namespace KorvaneModules::DailyRewardCommon {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<DailyRewardData>& r) {
    r.Name("KorvaneModules.DailyRewardCommon.DailyRewardData").Field("drcd", &DailyRewardData::CurrentDay);
}

} // namespace KorvaneModules::DailyRewardCommon
