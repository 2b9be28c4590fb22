#pragma once

#include "core/json/Record.h"

#include <optional>
#include <string>

namespace KorvaneModules::Ads {

// When the first-ad wait starts counting, "ads" in the user settings: the install time in UTC as
// "yyyy-MM-dd HH:mm:ss", which the ads module parses.
struct AdsPersistableState {
    static constexpr const char* SettingsProviderName = "ads";

    std::optional<std::string> PersistedInstallTime;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdsPersistableState>& r);

} // namespace KorvaneModules::Ads
