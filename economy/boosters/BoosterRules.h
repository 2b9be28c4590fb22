#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KorvaneModules::Boosters {

// One booster's configured unlock level and price; a booster without rules uses its own.
struct BoosterRules {
    std::optional<std::string> Item;
    std::int32_t UnlocksAtLevel = 0;
    std::int32_t PurchasePrice = 0;
    std::int32_t PurchaseAmount = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BoosterRules>& r);

} // namespace KorvaneModules::Boosters
