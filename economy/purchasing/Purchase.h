#pragma once

#include "core/json/Record.h"
#include "economy/game_items/GameItemsPackage.h"

#include <memory>

namespace KorvaneModules::Purchasing {

// What a purchase grants; each kind of purchase (coins, store product, free) derives from it and
// is told apart in JSON by its "_type_".
struct Purchase {
    virtual ~Purchase() = default;

    std::shared_ptr<GameItems::GameItemsPackage> Rewards;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Purchase>& r);

} // namespace KorvaneModules::Purchasing
