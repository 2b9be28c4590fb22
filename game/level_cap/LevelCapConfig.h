#pragma once

#include "core/json/Record.h"

#include <cstdint>

namespace Client::LevelCap {

// The highest playable main level. Disabled, or a last level of zero or less: no cap.
struct LevelCapConfig {
    bool Enabled = true;
    std::int32_t LastPlayableLevelNumber = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelCapConfig>& r);

} // namespace Client::LevelCap
