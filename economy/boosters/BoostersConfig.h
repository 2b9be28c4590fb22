#pragma once

#include "core/json/Record.h"
#include "economy/boosters/BoosterRules.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace KorvaneModules::Boosters {

// Configuration module "Boosters": what a new player gets of each booster (0: nothing) and the
// rules of each.
struct BoostersConfig {
    std::int32_t FirstTimeGrantAmount = 3;
    std::optional<std::vector<Boosters::BoosterRules>> BoosterRules = std::vector<Boosters::BoosterRules>();
};

// "boosterFirstTime": whether the first-play grant was made.
struct BoosterFirstTimePlayingState {
    bool FirstTimeHandled = false;

    // Handled on any copy is handled for good: the starting stock is given once per player.
    void MergeFromOther(const BoosterFirstTimePlayingState* newest,
                        const BoosterFirstTimePlayingState* last) {
        (void)last;
        if (newest != nullptr) FirstTimeHandled = FirstTimeHandled || newest->FirstTimeHandled;
    }
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BoostersConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<BoosterFirstTimePlayingState>& r);

} // namespace KorvaneModules::Boosters
