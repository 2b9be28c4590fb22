#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureSideButtons {

// One container of side buttons: the most it shows and its buttons, highest priority first.
struct FeatureSideButtonContainerConfig {
    std::optional<std::string> Id;
    std::int32_t MaxVisible = 1;
    std::vector<std::string> Priorities;
};

// Configuration module "FeatureSideButtonsPriority".
struct FeatureSideButtonsPriorityConfig {
    std::optional<std::vector<FeatureSideButtonContainerConfig>> Containers =
        std::vector<FeatureSideButtonContainerConfig>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureSideButtonContainerConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FeatureSideButtonsPriorityConfig>& r);

} // namespace KorvaneModules::FeatureSideButtons
