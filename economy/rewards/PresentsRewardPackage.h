#pragma once

#include "core/json/Record.h"
#include "economy/game_items/GameItemsPackage.h"

#include <memory>

namespace Client::Rewards {

// A reward handed out as one package of items; each kind of package is presented its own way.
struct RewardPackage {
    virtual ~RewardPackage() = default;

    std::shared_ptr<KorvaneModules::GameItems::GameItemsPackage> GameItemsPackage;
};

// A reward package presented as presents.
struct PresentsRewardPackage final : RewardPackage {};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardPackage>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PresentsRewardPackage>& r);

} // namespace Client::Rewards
