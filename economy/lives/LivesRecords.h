#pragma once

#include "core/json/Record.h"

#include <cstdint>

namespace KorvaneModules::LivesForInventoryItems {

// Configuration module "Lives": the coins a refill of lives costs.
struct LivesConfig {
    std::int32_t CostAmount = 1200;
};

// "livesFirstTime": whether the first boot filled the lives.
struct LivesFirstTimePlayingState {
    bool FirstTimeHandled = false;

    // Handled once is handled for good.
    void MergeFromOther(const LivesFirstTimePlayingState* newest, const LivesFirstTimePlayingState* last) {
        (void)last;
        if (newest != nullptr) FirstTimeHandled = FirstTimeHandled || newest->FirstTimeHandled;
    }
};

// "livesLevelSession": an attempt that costs a life is under way; found set at boot, it costs one.
struct LivesLevelSessionState {
    bool AttemptInProgress = false;

    // The other copy's flag replaces the local one.
    void MergeFromOther(const LivesLevelSessionState* newest, const LivesLevelSessionState* last) {
        (void)last;
        if (newest != nullptr) AttemptInProgress = newest->AttemptInProgress;
    }
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LivesConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LivesFirstTimePlayingState>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LivesLevelSessionState>& r);

} // namespace KorvaneModules::LivesForInventoryItems
