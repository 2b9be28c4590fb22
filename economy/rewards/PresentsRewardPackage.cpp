/*
 * Describes the reward packages for JSON; the derived record names RewardPackage as its base, so
 * the shared field is described once.
 */
#include "economy/rewards/PresentsRewardPackage.h"

namespace Client::Rewards {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardPackage>& r) {
    // The JSON key is Reward, not the member's name.
    r.Name("Client.Rewards.RewardPackage").Field("Reward", &RewardPackage::GameItemsPackage);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PresentsRewardPackage>& r) {
    r.Name("Client.Rewards.PresentsRewardPackage").JsonType("PresentsRewardPackage").Base<RewardPackage>();
}

} // namespace Client::Rewards
