#pragma once

#include "core/json/Record.h"

#include <cstdint>

namespace Client::StraightToMultipleLevels {

// Configuration module "StraightToMultipleLevelsConfig".
struct StraightToMultipleLevelsConfig {
    bool Enabled = true;
    // The main progression a sequence of levels played straight on needs to end.
    std::int32_t ProgressionNeededToEndLevelsSequence = 1;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<StraightToMultipleLevelsConfig>& r);

} // namespace Client::StraightToMultipleLevels
