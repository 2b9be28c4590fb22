/*
 * Merges copies of the saved install time into this one and names its JSON field.
 */
#include "economy/ads/AdsPersistableState.h"

#include "platform/system/Clock.h"
#include "platform/system/DateTime.h"

#include <algorithm>

namespace KorvaneModules::Ads {

void AdsPersistableState::MergeFromOther(const AdsPersistableState* newest, const AdsPersistableState* last) {
    MergeFromOther(newest, last, System::Clock::Process());
}

void AdsPersistableState::MergeFromOther(const AdsPersistableState* newest, const AdsPersistableState* last,
                                         const System::IClock& clock) {
    // Read once, so that every missing time counts as the same instant.
    const System::DateTime now = clock.UtcNow();
    auto timeOf = [&](const AdsPersistableState* state) {
        if (!state || !state->PersistedInstallTime || state->PersistedInstallTime->empty()) return now;
        auto parsed = System::DateTime::ParseExact(*state->PersistedInstallTime, DATE_TIME_FORMAT);
        // The text carries no time zone, so the parsed value is marked as UTC to match the
        // clock's.
        return parsed ? System::DateTime::SpecifyKind(*parsed, System::DateTimeKind::Utc) : now;
    };
    // With copies from 10:00, 09:00 and none at all, and now at 12:00, the result is 09:00.
    const System::DateTime earliest = std::min({timeOf(this), timeOf(newest), timeOf(last)});
    // Always written, so three missing times leave the current time stored.
    PersistedInstallTime = earliest.ToString(DATE_TIME_FORMAT);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<AdsPersistableState>& r) {
    r.Name("KorvaneModules.Ads.AdsPersistableState").Field("pit", &AdsPersistableState::PersistedInstallTime);
}

} // namespace KorvaneModules::Ads
