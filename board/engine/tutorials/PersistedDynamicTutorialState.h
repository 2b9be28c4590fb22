#pragma once

#include "core/json/Record.h"

#include <string>
#include <vector>

namespace KorvaneModules::DynamicLevelTutorials {

// The save-data record of the hints already shown, under the settings provider
// "PersistedDynamicTutorial": {"pti": [ids]}.
struct PersistedDynamicTutorialState {
    static constexpr const char* SettingsProviderName = "PersistedDynamicTutorial";

    std::vector<std::string> PlayedTutorialIds;

    // Keeps the longest of the three lists; this record's own wins every tie.
    void MergeFromOther(const PersistedDynamicTutorialState* newest,
                        const PersistedDynamicTutorialState* last);
};

void DescribeJson(JSON::RecordBuilder<PersistedDynamicTutorialState>& r);

} // namespace KorvaneModules::DynamicLevelTutorials
