#pragma once

#include "core/json/Record.h"

#include <cstdint>

namespace KorvaneModules::LastChanceSale {

// Whether an offer stays for sale for a while after it ran out, and for how many seconds.
struct LastChanceConfig {
    bool LastChanceAvailable = false;
    std::int32_t LastChanceDuration = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LastChanceConfig>& r);

} // namespace KorvaneModules::LastChanceSale
