#pragma once

#include "core/json/Record.h"

#include <optional>
#include <string>

namespace KorvaneModules::Consequences {

// One entry of the level-end consequences' priority list: its index is the priority.
struct ConsequenceId {
    std::optional<std::string> Id;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ConsequenceId>& r);

} // namespace KorvaneModules::Consequences
