#pragma once

#include "core/signed_prefs/ILocalStorageString.h"
#include "platform/system/Clock.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace KorvaneModules::Analytics {

class IInstallTime {
public:
    virtual ~IInstallTime() = default;
    // Whole seconds from the first install to now (UTC).
    virtual std::int32_t GetSecondsSinceFirstInstall() = 0;
};

// The first run's UTC time in Unix seconds, stored in a signed prefs entry the first time the
// service is asked on this installation; a missing, tampered or unreadable entry starts the
// count anew.
class InstallTime final : public IInstallTime {
public:
    static constexpr const char* Domain = "InstallTime";
    static constexpr const char* Key = "FirstInstall";

    InstallTime(std::shared_ptr<KorvanePrefs::ILocalStorageString> storage,
                std::shared_ptr<const System::IClock> clock);
    std::int32_t GetSecondsSinceFirstInstall() override;
    std::int64_t FirstInstallUnixSeconds();

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageString> storage_;
    std::shared_ptr<const System::IClock> clock_;
    std::optional<std::int64_t> firstInstall_;
};

} // namespace KorvaneModules::Analytics
