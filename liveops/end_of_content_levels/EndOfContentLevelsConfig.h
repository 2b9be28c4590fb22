#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <vector>

namespace KorvaneModules::EndOfContentLevelSelection {

// One level of the configured list: its index in the level database and the moves it is played with.
struct EndOfContentLevelConfigEntry {
    std::int32_t LevelIndex = -1;
    std::int32_t MovesAmount = 0;
};

// The configuration module "EndOfContentLevels": the levels replayed, in order, past the last main level.
struct EndOfContentLevelsConfig {
    std::vector<EndOfContentLevelConfigEntry> Levels;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EndOfContentLevelConfigEntry>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EndOfContentLevelsConfig>& r);

} // namespace KorvaneModules::EndOfContentLevelSelection
