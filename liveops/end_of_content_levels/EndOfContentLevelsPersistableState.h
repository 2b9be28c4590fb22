#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KorvaneModules::EndOfContentLevelSelection {

// Where the player stands in the levels played after the last main level.
struct EndOfContentLevelsPersistableState {
    static constexpr const char* SettingsProviderName = "eocls";

    // Back to 0 after the last level of the list.
    std::int32_t CurrentLevelIndex = 0;
    std::int32_t CurrentProgression = 0;
    // The level asset at CurrentLevelIndex.
    std::optional<std::string> CurrentLevelName;

    // A last copy further on lends its name and progression unless this copy is as far already;
    // otherwise the newest copy wins whole.
    void MergeFromOther(const EndOfContentLevelsPersistableState* newest,
                        const EndOfContentLevelsPersistableState* last);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<EndOfContentLevelsPersistableState>& r);

} // namespace KorvaneModules::EndOfContentLevelSelection
