#pragma once

#include "core/device/TrackingAuthorizationStatus.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KorvaneModules::SystemInfoHelperModule {
enum class Environment : std::int32_t { Development = 0, Production = 1, Unknown = 2 };
}
namespace KorvaneModules::SystemInfoModule {
enum class PackageType : std::int32_t { Local = 0, Inhouse = 1, Store = 2, Unknown = 3 };
}

namespace KorvaneModules::SystemInfoHelperModule {

// What the game knows about the device and the installed app. Most answers come from the
// system-info plugin; the identifiers, manufacturer, package name and versions are fetched once
// per process, but an empty answer is asked for again on the next read.
class SystemInfoHelper {
public:
    static void Update();
    static std::string Model();
    static std::string Device();
    static std::string DeviceID();
    static bool AdTrackingEnabled();
    static std::string IFA();
    static std::string AID();
    static std::string AdvertisingId();
    // Nothing fills it on Android.
    static std::optional<std::string> IFV();
    static std::string TypeAllocationCode();
    static std::string Manufacturer();
    static std::string BundleIdentifier();
    static std::string BundleVersion();
    static std::string BundleShortVersion();
    static std::int32_t MajorVersion();
    static std::int32_t MinorVersion();
    static std::int32_t PatchVersion();
    static std::string MajorAndMinorVersion();
    static bool IsHuawei();
    static bool IsKindleFire();
    static std::string DeviceType();
    static std::string Signature();
    static std::string AdvertisingIdType();

    static std::int32_t ParseMajorVersion(const std::string& version);
    static std::int32_t ParseMinorVersion(const std::string& version);
    static std::int32_t ParsePatchVersion(const std::string& version);
    static std::string ParseMajorAndMinorVersion(const std::string& version);
    static bool IsMajorVersionMatch(const std::string& version);
    static bool IsMinorVersionMatch(const std::string& version);
    static bool IsMajorAndMinorVersionMatch(const std::string& version);
    static bool IsPatchVersionMatch(const std::string& version);

    static bool IsTablet();
    static bool IsLowPerformanceDevice() { return false; }
    static bool IsLowMemoryDevice() { return false; }
    static std::string GetLocaleCountryCode();
    static std::string GetCurrentLocale();
    static std::string GetPreferredLocaleCountryCode();
    static TrackingAuthorizationStatus GetTrackingAuthorizationStatus() {
        return TrackingAuthorizationStatus::NotSupported;
    }
    static std::string GetDeviceOperatingSystemVersion();
    static std::string GetStore();
    static std::string GetStoreName() { return "google"; }
    static Environment GetEnvironment() { return Environment::Production; }
    static SystemInfoModule::PackageType GetPackageType() { return SystemInfoModule::PackageType::Store; }
    static bool IsEditor() { return false; }
    static bool IsCheatMode() { return false; }
    static std::string GetAppSetId();
    static std::string GetAndroidId();
    static std::int64_t GetAvailableStorage();
    // Asked of Android on every call; a bridge failure reaches the caller.
    static std::string GetTimeZoneId();
    static std::int64_t GetAvailableInternalStorage();
    static std::int64_t GetTotalInternalStorage();
    static std::int64_t GetAvailableExternalStorage();
    static std::int64_t GetTotalExternalStorage();

    // Empties the cached texts (tests; nothing in the game clears them).
    static void ClearCache();
};

} // namespace KorvaneModules::SystemInfoHelperModule
