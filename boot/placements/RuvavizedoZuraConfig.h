/*
 * Models the placement config as plain records: a list of locations, each with a view limit and
 * two lists of runnable ids. Order matters, as the first location is the default one and runnables
 * run as listed.
 */
#pragma once

#include "core/json/Record.h"

#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Placements {

struct PlacementRunnableData {
    std::optional<std::string> ID;
    // Off by default, so an entry must be enabled explicitly to run.
    bool Enabled = false;
};

struct PlacementLocationConfig {
    std::optional<std::string> PlacementLocationId;
    // Zero or less means no limit.
    std::int32_t ViewLimit = 0;
    std::optional<std::vector<PlacementRunnableData>> PriorityRunnables =
        std::vector<PlacementRunnableData>{};
    std::optional<std::vector<PlacementRunnableData>> NormalRunnables = std::vector<PlacementRunnableData>{};
};

// Configuration module "RuvavizedoZura": which runnables run at which placement location.
struct RuvavizedoZuraConfig {
    std::optional<std::vector<PlacementLocationConfig>> PlacementLocations =
        std::vector<PlacementLocationConfig>{};
};

void DescribeJson(JSON::RecordBuilder<PlacementRunnableData>& r);
void DescribeJson(JSON::RecordBuilder<PlacementLocationConfig>& r);
void DescribeJson(JSON::RecordBuilder<RuvavizedoZuraConfig>& r);

} // namespace KorvaneModules::Placements
