#pragma once

#include "core/json/Record.h"

#include <optional>
#include <string>

namespace System {
class IClock;
}

namespace KorvaneModules::Ads {

// When the first-ad wait starts counting, "ads" in the user settings: the install time in UTC as
// "yyyy-MM-dd HH:mm:ss", which the ads module parses.
struct AdsPersistableState {
    static constexpr const char* SettingsProviderName = "ads";
    static constexpr const char* DATE_TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";

    std::optional<std::string> PersistedInstallTime;

    // Keeps the earliest install time of the three copies, so a reinstall does not restart the
    // first-ad wait; a missing or unreadable time counts as now.
    void MergeFromOther(const AdsPersistableState* newest, const AdsPersistableState* last);
    void MergeFromOther(const AdsPersistableState* newest, const AdsPersistableState* last,
                        const System::IClock& clock);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdsPersistableState>& r);

} // namespace KorvaneModules::Ads
