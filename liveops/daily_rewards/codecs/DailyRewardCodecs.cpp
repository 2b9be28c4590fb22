/*
 * Registers the record types of the daily rewards and of the spin wheel with the codec registry
 * passed in, all in one call. The wheel's own module lists no codecs, so its records depend on
 * this function being run.
 */
#include "liveops/daily_rewards/codecs/DailyRewardCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/daily_reward_common/DailyRewardData.h"
#include "liveops/daily_rewards/DailyRewardsRecords.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRecords.h"

#include <vector>

namespace Codecs {

void AddDailyRewardCodecs(CodecRegistry& registry) {
    using namespace Client::DailyRewards;
    using namespace Client::DailySpinWheel;

    registry.Register<DailyRewardConfig>();
    registry.Register<DailyRewardsList>();
    registry.Register<DailyRewards>();
    registry.Register<DailyRewardEntry>();
    registry.Register<DailyRewardPersistableState>();
    registry.Register<DailySpinWheelConfig>();
    registry.Register<DailySpinWheelRewardEntry>();
    registry.Register<DailySpinWheelReward>();
    registry.Register<DailySpinWheelPersistableState>();

    // The list forms are registered as types of their own, beside the codecs of their elements.
    registry.Register<std::vector<DailyRewards>>();
    registry.Register<std::vector<DailyRewardEntry>>();
    registry.Register<std::vector<DailySpinWheelRewardEntry>>();
    registry.Register<KorvaneModules::DailyRewardCommon::DailyRewardDataByKey>();
}

} // namespace Codecs
