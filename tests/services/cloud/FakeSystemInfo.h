#pragma once

#include "core/system_info/ISystemInfo.h"

#include <string>

namespace CloudTests {

// Device and app facts that a test sets; everything the web service does not read answers empty.
class FakeSystemInfo final : public KorvaneModules::SystemInfoHelperModule::ISystemInfo {
public:
    using Environment = KorvaneModules::SystemInfoHelperModule::Environment;
    using Version = KorvaneModules::SystemInfoHelperModule::Version;

    std::string GetDevice() override { return {}; }
    std::string GetModel() override { return model; }
    std::string GetManufacturer() override { return manufacturer; }
    std::string GetAdvertisingId() override { return {}; }
    std::string GetAdvertisingIdType() override { return {}; }
    std::string GetAppSetId() override { return {}; }
    std::string GetAndroidId() override { return {}; }
    std::string GetPackageName() override { return packageName; }
    std::string GetVersionCode() override { return versionCode; }
    std::string GetDeviceType() override { return {}; }
    std::int32_t GetMajorVersion() override { return {}; }
    std::int32_t GetMinorVersion() override { return {}; }
    std::int32_t GetPatchVersion() override { return {}; }
    bool GetAdTrackingEnabled() override { return {}; }
    std::string GetAid() override { return {}; }
    std::string GetVersionName() override { return versionName; }
    std::string GetDeviceId() override { return deviceId; }
    std::string GetIfa() override { return {}; }
    std::optional<std::string> GetIfv() override { return {}; }
    std::string GetTypeAllocationCode() override { return {}; }
    bool IsKindleFire() override { return kindleFire; }
    bool IsHuawei() override { return {}; }
    bool IsTablet() override { return {}; }
    std::string GetCurrentLocale() override { return {}; }
    std::string GetLocaleCountryCode() override { return localeCountryCode; }
    bool IsLowMemoryDevice() override { return {}; }
    bool IsLowPerformanceDevice() override { return {}; }
    std::string GetSignature() override { return signature; }
    std::string GetStore() override { return {}; }
    Environment GetEnvironment() override { return {}; }
    KorvaneModules::SystemInfoModule::PackageType GetPackageType() override { return {}; }
    bool IsEditor() override { return {}; }
    bool IsCheatMode() override { return {}; }
    std::string GetDeviceOperatingSystemVersion() override { return operatingSystem; }
    Version GetOperatingSystemVersion() override { return {}; }
    std::string GetPreferredLocaleCountryCode() override { return {}; }
    std::string GetTimeZoneId() override { return {}; }
    std::int64_t GetAvailableStorage() override { return {}; }

    std::string packageName = "com.example.brisevale";
    std::string versionCode = "1234";
    std::string versionName = "1.2.3";
    std::string deviceId = "Device-ID-42";
    std::string signature = "AppSignature";
    std::string model;
    std::string manufacturer;
    std::string localeCountryCode;
    std::string operatingSystem;
    bool kindleFire = false;
};

} // namespace CloudTests
