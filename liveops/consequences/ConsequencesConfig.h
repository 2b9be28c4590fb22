#pragma once

#include "core/json/Record.h"
#include "liveops/consequences/ConsequenceId.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Consequences {

// The configuration module "Consequences": which consequence widgets show, in which order, how many.
struct ConsequencesConfig {
    // Used when no other consequence is relevant.
    std::optional<std::string> Fallback;
    // Highest priority first.
    std::optional<std::vector<ConsequenceId>> Priorities = std::vector<ConsequenceId>();
    // One after another; the editing tool's default of 2 is not the constructor's.
    std::int32_t MaxDisplay = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConsequencesConfig>& r);

} // namespace KorvaneModules::Consequences
