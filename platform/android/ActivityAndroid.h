#pragma once

#include "platform/android/AndroidJava.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Android {

// Queries and requests on the maker's activity plugin, by method name. The plugin is asked for
// once, from the plugin manager; without it every query answers its default (note: advertising
// info available and ad tracking enabled default to true).
class ActivityAndroid {
public:
    // The plugin's class: the maker's package prefix (a setting) and ".activity.ActivityPlugin".
    static std::string PluginClassName();

    static std::string getManufacturer();
    static std::string getModel();
    static std::string getDevice();
    static std::string getTypeAllocationCode();
    static std::string getPackageName();
    static std::int32_t getPackageVersionCode();
    static std::string getPackageVersionName();
    static std::string uniqueGlobalDeviceIdentifier();
    static bool isPackageInstalled(const std::string& packageName);
    static void launchOtherApp(const std::string& packageName);
    static void launchOtherApp(const std::string& packageName, const std::string& url);
    static bool getIsAdvertisingInfoAvailable();
    static std::string getAdvertisingId();
    static std::string getAppSetId();
    static std::string getAndroidId();
    static std::string getAdvertisingIdType();
    static bool getIsAdTrackingEnabled();
    // The answer comes as the message "onRequestPermissionsResult".
    static void requestPermissions(const std::vector<std::string>& permissions, std::int32_t requestCode);
    static bool checkSelfPermission(const std::string& permission);
    static bool shouldShowRequestPermissionRationale(const std::string& permission);
    static std::string getLocaleCountryCode();
    static std::string getCurrentLocale();
    static bool externalStorageAvailable();
    static std::int64_t getAvailableInternalStorageSize();
    static std::int64_t getTotalInternalStorageSize();
    static std::int64_t getAvailableExternalStorageSize();
    static std::int64_t getTotalExternalStorageSize();
    static std::string getSignature();
    static std::int64_t getAvailableStorage();
    static std::string getStandardizedTimeZoneId();

    // Asks the plugin manager again at the next query (tests).
    static void ResetPlugin();
};

} // namespace Android
