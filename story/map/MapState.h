#pragma once

#include "core/json/Record.h"

#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Map {

// The decoration maps the player has visited.
struct MapState {
    static constexpr const char* SettingsProviderName = "ms";

    std::optional<std::vector<std::string>> VisitedMaps = std::vector<std::string>();

    // Each device keeps its own list: other copies never change it.
    void MergeFromOther(const MapState* /*newest*/, const MapState* /*last*/) {}
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapState>& r);

} // namespace KorvaneModules::Map
