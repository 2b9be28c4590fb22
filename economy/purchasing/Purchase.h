#pragma once

#include "core/json/Record.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/game_items/GameItemsPackage.h"

#include <memory>
#include <vector>

namespace KorvaneModules::Purchasing {

// What a purchase grants; each kind of purchase (coins, store product, free) derives from it and
// is told apart in JSON by its "_type_".
struct Purchase {
    virtual ~Purchase() = default;

    // The items delivered, none without a package.
    const std::vector<GameItems::GameItemAmount>& Items() const;

    std::shared_ptr<GameItems::GameItemsPackage> Rewards;
};

// Given without payment.
struct FreePurchase final : Purchase {};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Purchase>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FreePurchase>& r);

} // namespace KorvaneModules::Purchasing
