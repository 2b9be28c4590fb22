#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Android {
class AndroidJavaObject;
}

namespace KorvaneModules::SystemInfoHelperModule {

// The thin binding to the maker's system-info plugin: each operation calls the plugin method of
// the same name and returns its answer unchanged. The plugin object is made on first use from the
// current activity; whatever the bridge raises reaches the caller.
class AndroidSystemInfo {
public:
    static std::shared_ptr<Android::AndroidJavaObject> Plugin();

    static void update();
    static std::string getModel();
    static std::string getDevice();
    static std::string uniqueGlobalDeviceIdentifier();
    static bool getIsAdvertisingInfoAvailable();
    static bool getIsAdTrackingEnabled();
    // Null when the plugin answers null.
    static std::optional<std::string> getAdvertisingId();
    static std::string getTypeAllocationCode();
    static std::string getManufacturer();
    static std::string getPackageName();
    static std::int32_t getPackageVersionCode();
    static std::string getPackageVersionName();
    static std::string getSignature();
    static std::string getLocaleCountryCode();
    static std::string getCurrentLocale();
    static std::string getOperatingSystemVersion();
    static std::string getAdvertisingIdType();
    static std::string getAppSetId();
    static std::string getAndroidId();
    static std::int64_t getAvailableStorage();
    static std::string getStandardizedTimeZoneId();
    static std::int64_t getAvailableInternalStorageSize();
    static std::int64_t getTotalInternalStorageSize();
    static std::int64_t getAvailableExternalStorageSize();
    static std::int64_t getTotalExternalStorageSize();
    static bool externalStorageAvailable();
    static bool isPackageInstalled(const std::string& packageName);

    // Drops the plugin object so the next call makes a new one (tests).
    static void ResetPlugin();
};

} // namespace KorvaneModules::SystemInfoHelperModule
