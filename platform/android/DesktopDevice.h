#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The device the desktop stand-in of the Android classes answers for. Reset() fills it from the
// desktop's real values where there are any (the window's display size and density, memory from
// /proc/meminfo, the kernel's name and release, free disk space, the app's identifier and
// version); everything else has a plain default. Tests set fields directly.
namespace Android {

struct DesktopDevice {
    // Display (read by DisplayMetrics / Display.getRealSize / getRotation).
    std::int32_t widthPixels = 0;
    std::int32_t heightPixels = 0;
    float xdpi = 0.0f;
    float ydpi = 0.0f;
    std::int32_t densityDpi = 0;
    float density = 0.0f;
    std::int32_t rotation = 0;
    // Settings.System entries; a missing name answers the caller's default.
    std::map<std::string, std::int32_t> systemSettings;
    std::int32_t apiLevel = 34;
    // ActivityManager.MemoryInfo
    std::int64_t availMem = 0;
    bool lowMemory = false;
    std::int64_t threshold = 0;
    std::int64_t totalMem = 0;
    // False: the player class has no current activity (as before the activity exists).
    bool hasActivity = true;
    std::string packageName = "com.zarozudidado.brisevale";

    // The system-info plugin's answers.
    std::string model = "Desktop";
    std::string device = "desktop";
    std::string manufacturer = "Linux";
    // Empty until the plugin is first asked with a data folder set; then the id kept there
    // (DesktopDeviceId).
    std::string uniqueGlobalDeviceIdentifier;
    bool isAdvertisingInfoAvailable = false;
    bool isAdTrackingEnabled = false;
    std::optional<std::string> advertisingId;
    std::string typeAllocationCode;
    std::int32_t packageVersionCode = 1;
    std::string packageVersionName = "1.0.0";
    std::string signature;
    std::string localeCountryCode = "US";
    std::string currentLocale = "en_US";
    std::string operatingSystemVersion;
    std::string advertisingIdType;
    std::string appSetId;
    std::string androidId;
    std::int64_t availableStorage = 0;
    // Storage sizes in bytes: internal is the data folder's file system; the desktop has no
    // removable storage unless a test says so.
    std::int64_t availableInternalStorageSize = 0;
    std::int64_t totalInternalStorageSize = 0;
    std::int64_t availableExternalStorageSize = 0;
    std::int64_t totalExternalStorageSize = 0;
    bool externalStorageAvailable = false;
    // An IANA zone name such as "Europe/Berlin".
    std::string standardizedTimeZoneId = "UTC";
    // Package names isPackageInstalled answers true for.
    std::vector<std::string> installedPackages;
    // The engine's description of the operating system, in the form the engine's Android
    // player writes it ("Android OS 14 / API-34 (...)").
    std::string engineOperatingSystem;
    // The device language as the engine reports it (a system-language name such as "English").
    std::string systemLanguage = "English";

    // What the app asked of the system, for tests: activities started (the intent's action and
    // data), and how often the plugin's "update" ran.
    struct StartedActivity {
        std::string action;
        std::string data;
        std::vector<std::string> categories;
        std::int32_t flags = 0;
    };
    std::vector<StartedActivity> startedActivities;
    int updateCalls = 0;

    static DesktopDevice& Current();
    // Back to the desktop's real values and the defaults; forgets what was recorded.
    static void Reset();
};

// Class names of the desktop classes that are not Android's own.
struct DesktopClassNames {
    // The engine's Android player class, whose static field "currentActivity" is the activity.
    static constexpr const char* Player = "org.brisevale.engine.Player";
    // The maker's system-info plugin class (its package is a build setting).
    static constexpr const char* SystemInfoPlugin = "com.zarozudidado.systeminfo.SystemInfoPlugin";
    // The maker's plugin manager: static "instance", then "getPlugin(className)", which answers
    // one object per registered class name (built with the current activity) and null otherwise.
    static constexpr const char* PluginManager = "com.zarozudidado.androidplayer.PluginManager";
    // The maker's activity, deep-linking and alternative-store purchase plugins.
    static constexpr const char* ActivityPlugin = "com.zarozudidado.activity.ActivityPlugin";
    static constexpr const char* DeepLinkingPlugin = "com.zarozudidado.deeplinking.DeepLinkingPlugin";
    static constexpr const char* AmazonIAPBridge = "com.zarozudidado.amazoniap.AmazonIAPBridge";
    // The maker's notifications plugin (DesktopNotificationsPlugin.h).
    static constexpr const char* NotificationsPlugin =
        "com.zarozudidado.notifications.KorvaneNotificationsPlugin";
};

} // namespace Android
