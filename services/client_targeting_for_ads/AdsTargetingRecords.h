#pragma once

#include "core/json/Record.h"
#include "platform/system/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace KorvaneModules::ClientTargetingForAds {

// The rewarded videos watched on one day (UTC).
struct AdsEntry {
    System::DateTime Day;
    std::int32_t AdsWatchedThisDay = 0;
};

// Ad values are a loaded rewarded video's revenue times 1000; both figures stay -1 until the first.
struct AdValueData {
    float MaxAdValue = -1;
    float LifetimeAverageAdValue = -1;
    std::int32_t LifetimeAverageAdCount = 0;
};

// What client-side ad targeting knows of the player, "adstp" in the user settings.
struct AdsTargetingParametersPersistableState {
    static constexpr const char* SettingsProviderName = "adstp";

    // Oldest first.
    std::optional<std::vector<AdsEntry>> Entries = std::vector<AdsEntry>();
    std::int32_t LevelForLastAdWatched = 0;
    std::shared_ptr<ClientTargetingForAds::AdValueData> AdValueData =
        std::make_shared<ClientTargetingForAds::AdValueData>();

    // The longest history and the highest level win; the eCPM figures follow the copy whose average
    // covers most values. `last` may be null.
    void MergeFromOther(const AdsTargetingParametersPersistableState* newest,
                        const AdsTargetingParametersPersistableState* last);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdsEntry>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdValueData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdsTargetingParametersPersistableState>& r);

} // namespace KorvaneModules::ClientTargetingForAds
