#pragma once

#include "core/json/Record.h"

#include <cstdint>

namespace Client::LevelSessionClient {

// The main level from which the pre-level view is shown; a negative level turns it off.
struct PreLevelConfiguration {
    std::int32_t ShowPreLevelViewFromProgression = 5;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PreLevelConfiguration>& r);

} // namespace Client::LevelSessionClient
