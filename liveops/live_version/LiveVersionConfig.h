#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KorvaneModules::LiveVersionManager {

// Configuration module "LiveVersionConfig": when to ask for an update and when to force one.
struct LiveVersionConfig {
    bool Enabled = false;
    // Dotted numbers, "1.29.4".
    std::optional<std::string> LatestVersion;
    std::optional<std::string> MinimumRequiredVersion;
    // Progress needed before the soft prompt; the forced update ignores it.
    std::int32_t MinimumProgressionForUpdateMessage = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LiveVersionConfig>& r);

} // namespace KorvaneModules::LiveVersionManager
