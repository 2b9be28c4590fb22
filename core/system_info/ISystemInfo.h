/*
 * Sets out the queries about device, app and settings that callers can make without touching the
 * plugin or the static helper behind them. SystemInfo implements it by forwarding to
 * SystemInfoHelper, apart from the operating-system version, and a test can supply its own
 * implementation instead.
 */
#pragma once

#include "core/system_info/OperatingSystemVersion.h"
#include "core/system_info/SystemInfoHelper.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KorvaneModules::SystemInfoHelperModule {

// Device and app facts as an injectable service.
class ISystemInfo {
public:
    virtual ~ISystemInfo() = default;
    virtual std::string GetDevice() = 0;
    virtual std::string GetModel() = 0;
    virtual std::string GetManufacturer() = 0;
    virtual std::string GetAdvertisingId() = 0;
    virtual std::string GetAdvertisingIdType() = 0;
    virtual std::string GetAppSetId() = 0;
    virtual std::string GetAndroidId() = 0;
    virtual std::string GetPackageName() = 0;
    // In SystemInfo this is the integer version code as decimal text; the major, minor and patch
    // numbers are parsed from GetVersionName instead.
    virtual std::string GetVersionCode() = 0;
    virtual std::string GetDeviceType() = 0;
    virtual std::int32_t GetMajorVersion() = 0;
    virtual std::int32_t GetMinorVersion() = 0;
    virtual std::int32_t GetPatchVersion() = 0;
    virtual bool GetAdTrackingEnabled() = 0;
    // SystemInfo takes this from the same source as GetAdvertisingId.
    virtual std::string GetAid() = 0;
    virtual std::string GetVersionName() = 0;
    virtual std::string GetDeviceId() = 0;
    virtual std::string GetIfa() = 0;
    // Null: nothing on Android knows it.
    virtual std::optional<std::string> GetIfv() = 0;
    virtual std::string GetTypeAllocationCode() = 0;
    virtual bool IsKindleFire() = 0;
    virtual bool IsHuawei() = 0;
    virtual bool IsTablet() = 0;
    virtual std::string GetCurrentLocale() = 0;
    virtual std::string GetLocaleCountryCode() = 0;
    virtual bool IsLowMemoryDevice() = 0;
    virtual bool IsLowPerformanceDevice() = 0;
    virtual std::string GetSignature() = 0;
    virtual std::string GetStore() = 0;
    virtual Environment GetEnvironment() = 0;
    virtual SystemInfoModule::PackageType GetPackageType() = 0;
    virtual bool IsEditor() = 0;
    virtual bool IsCheatMode() = 0;
    // Free text, unlike GetOperatingSystemVersion, whose three numbers can be compared one by one.
    virtual std::string GetDeviceOperatingSystemVersion() = 0;
    virtual Version GetOperatingSystemVersion() = 0;
    virtual std::string GetPreferredLocaleCountryCode() = 0;
    virtual std::string GetTimeZoneId() = 0;
    virtual std::int64_t GetAvailableStorage() = 0;
};

} // namespace KorvaneModules::SystemInfoHelperModule
