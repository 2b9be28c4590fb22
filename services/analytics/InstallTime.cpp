/*
 * Computes the installation's age from a first-run time that is settled once per object and then
 * reused.
 */
#include "services/analytics/InstallTime.h"

#include "platform/system/NumberText.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::Analytics {

InstallTime::InstallTime(std::shared_ptr<KorvanePrefs::ILocalStorageString> storage,
                         std::shared_ptr<const System::IClock> clock)
    : storage_(std::move(storage)), clock_(std::move(clock)) {}

std::int64_t InstallTime::FirstInstallUnixSeconds() {
    if (firstInstall_) return *firstInstall_;
    const std::int64_t now = clock_->UtcNow().ToUnixTimeSeconds();
    // A stored time counts only if it parses, is positive and is not in the future. With now at
    // 1000, a stored 900 is kept, while 0 or 1001 gives way to 1000, which is saved.
    if (auto stored = System::NumberText::ParseInt64(storage_->Load());
        stored && *stored > 0 && *stored <= now) {
        firstInstall_ = *stored;
    } else {
        firstInstall_ = now;
        storage_->Save(std::to_string(now));
    }
    return *firstInstall_;
}

std::int32_t InstallTime::GetSecondsSinceFirstInstall() {
    // Stays in 64 bits until the clamp, so an age beyond the int32 maximum stops there instead of
    // wrapping.
    const std::int64_t elapsed = clock_->UtcNow().ToUnixTimeSeconds() - FirstInstallUnixSeconds();
    // A clock set back before the install reads as a fresh install, not a negative age.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(elapsed, 0, std::numeric_limits<std::int32_t>::max()));
}

} // namespace KorvaneModules::Analytics
