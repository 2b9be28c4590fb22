/*
 * Puts the static SystemInfoHelper behind the ISystemInfo interface. The forwarding calls carry no
 * logic of their own, but names differ in places, since the helper speaks of bundles where the
 * interface speaks of packages and versions. The operating-system version comes from a separate
 * object held by the instance, and that object's own cache decides how often the description is
 * read.
 */
#pragma once

#include "core/system_info/ISystemInfo.h"

namespace KorvaneModules::SystemInfoHelperModule {

// Forwards to SystemInfoHelper, so every instance shares its caches; only the operating-system
// version is found per instance.
class SystemInfo final : public ISystemInfo {
public:
    SystemInfo();
    // Takes shared ownership. The pointer must not be null, because GetOperatingSystemVersion uses
    // it unchecked.
    explicit SystemInfo(std::shared_ptr<IOperatingSystemVersion> operatingSystemVersion)
        : operatingSystemVersion_(std::move(operatingSystemVersion)) {}

    // Asks the plugin on each call, as GetModel does; the manufacturer below is kept after the
    // first non-empty answer.
    std::string GetDevice() override { return SystemInfoHelper::Device(); }
    std::string GetModel() override { return SystemInfoHelper::Model(); }
    std::string GetManufacturer() override { return SystemInfoHelper::Manufacturer(); }
    // Ends in the same SystemInfoHelper::AID call as GetAid, so the two agree for as long as the
    // plugin's answers do.
    std::string GetAdvertisingId() override { return SystemInfoHelper::AdvertisingId(); }
    std::string GetAdvertisingIdType() override { return SystemInfoHelper::AdvertisingIdType(); }
    std::string GetAppSetId() override { return SystemInfoHelper::GetAppSetId(); }
    std::string GetAndroidId() override { return SystemInfoHelper::GetAndroidId(); }
    std::string GetPackageName() override { return SystemInfoHelper::BundleIdentifier(); }
    // The package's integer version code as text. GetVersionName returns the version name, from
    // which the three numeric getters are parsed.
    std::string GetVersionCode() override { return SystemInfoHelper::BundleVersion(); }
    // Either "FireOS" or "Android", decided by IsKindleFire from the manufacturer and the model.
    std::string GetDeviceType() override { return SystemInfoHelper::DeviceType(); }
    std::int32_t GetMajorVersion() override { return SystemInfoHelper::MajorVersion(); }
    std::int32_t GetMinorVersion() override { return SystemInfoHelper::MinorVersion(); }
    std::int32_t GetPatchVersion() override { return SystemInfoHelper::PatchVersion(); }
    bool GetAdTrackingEnabled() override { return SystemInfoHelper::AdTrackingEnabled(); }
    std::string GetAid() override { return SystemInfoHelper::AID(); }
    std::string GetVersionName() override { return SystemInfoHelper::BundleShortVersion(); }
    std::string GetDeviceId() override { return SystemInfoHelper::DeviceID(); }
    std::string GetIfa() override { return SystemInfoHelper::IFA(); }
    std::optional<std::string> GetIfv() override { return SystemInfoHelper::IFV(); }
    std::string GetTypeAllocationCode() override { return SystemInfoHelper::TypeAllocationCode(); }
    bool IsKindleFire() override { return SystemInfoHelper::IsKindleFire(); }
    bool IsHuawei() override { return SystemInfoHelper::IsHuawei(); }
    bool IsTablet() override { return SystemInfoHelper::IsTablet(); }
    std::string GetCurrentLocale() override { return SystemInfoHelper::GetCurrentLocale(); }
    std::string GetLocaleCountryCode() override { return SystemInfoHelper::GetLocaleCountryCode(); }
    bool IsLowMemoryDevice() override { return SystemInfoHelper::IsLowMemoryDevice(); }
    bool IsLowPerformanceDevice() override { return SystemInfoHelper::IsLowPerformanceDevice(); }
    std::string GetSignature() override { return SystemInfoHelper::Signature(); }
    std::string GetStore() override { return SystemInfoHelper::GetStore(); }
    Environment GetEnvironment() override { return SystemInfoHelper::GetEnvironment(); }
    SystemInfoModule::PackageType GetPackageType() override { return SystemInfoHelper::GetPackageType(); }
    bool IsEditor() override { return SystemInfoHelper::IsEditor(); }
    bool IsCheatMode() override { return SystemInfoHelper::IsCheatMode(); }
    // The plugin's text unchanged. OperatingSystemVersion reads the engine's description instead,
    // a different source, so this text and the numbers from the next getter need not agree.
    std::string GetDeviceOperatingSystemVersion() override {
        return SystemInfoHelper::GetDeviceOperatingSystemVersion();
    }
    Version GetOperatingSystemVersion() override { return operatingSystemVersion_->Get(); }
    std::string GetPreferredLocaleCountryCode() override {
        return SystemInfoHelper::GetPreferredLocaleCountryCode();
    }
    std::string GetTimeZoneId() override { return SystemInfoHelper::GetTimeZoneId(); }
    std::int64_t GetAvailableStorage() override { return SystemInfoHelper::GetAvailableStorage(); }

private:
    // One object given to several SystemInfo instances also shares whatever version it has cached
    // among them.
    std::shared_ptr<IOperatingSystemVersion> operatingSystemVersion_;
};

} // namespace KorvaneModules::SystemInfoHelperModule
