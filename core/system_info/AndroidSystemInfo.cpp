/*
 * Passes device and package queries to a Java plugin over the Android bridge. Queries on the
 * plugin object share one instance, which Plugin creates on demand and PluginSlot keeps for the
 * current engine context. The storage and time zone queries instead go through CallPluginClass,
 * which calls static methods on the plugin class and so needs neither that object nor an activity.
 * Exceptions are not caught here.
 */
#include "core/system_info/AndroidSystemInfo.h"

#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"
#include "platform/system/Context.h"

namespace KorvaneModules::SystemInfoHelperModule {

using Android::AndroidJavaClass;
using Android::JavaObject;

namespace {
// Per engine context: a test's plugin goes with it.
struct PluginHeld {
    // Null until Plugin first succeeds, and again after ResetPlugin.
    JavaObject plugin;
};
JavaObject& PluginSlot() {
    return System::Context::Get<PluginHeld>().plugin;
}

// T is the result type asked of the bridge, so it has to fit what the named Java method returns.
// The name is plain text, so a misspelling is not caught by the compiler.
template <class T> T CallPlugin(const char* method) {
    return AndroidSystemInfo::Plugin()->Call<T>(method);
}
} // namespace

// Makes the plugin from the player's current activity only when the slot is empty. The slot is
// filled last, so an exception while reading the activity or constructing the object leaves it
// empty and the next call tries again.
std::shared_ptr<Android::AndroidJavaObject> AndroidSystemInfo::Plugin() {
    JavaObject& plugin = PluginSlot();
    if (!plugin) {
        AndroidJavaClass player(Android::DesktopClassNames::Player);
        JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
        plugin = AndroidJavaClass::NewObject(Android::DesktopClassNames::SystemInfoPlugin, {activity});
    }
    // Returned as a shared pointer, so an object a caller still holds outlives ResetPlugin.
    return plugin;
}

void AndroidSystemInfo::update() {
    Plugin()->Call("update");
}
std::string AndroidSystemInfo::getModel() {
    return CallPlugin<std::string>("getModel");
}
std::string AndroidSystemInfo::getDevice() {
    return CallPlugin<std::string>("getDevice");
}
std::string AndroidSystemInfo::uniqueGlobalDeviceIdentifier() {
    return CallPlugin<std::string>("uniqueGlobalDeviceIdentifier");
}
bool AndroidSystemInfo::getIsAdvertisingInfoAvailable() {
    return CallPlugin<bool>("getIsAdvertisingInfoAvailable");
}
bool AndroidSystemInfo::getIsAdTrackingEnabled() {
    return CallPlugin<bool>("getIsAdTrackingEnabled");
}

// Uses CallMethod rather than CallPlugin to see the raw answer: a monostate stands for Java null
// and becomes nullopt, which a plain string result could not express.
std::optional<std::string> AndroidSystemInfo::getAdvertisingId() {
    Android::JavaValue answer = Plugin()->CallMethod("getAdvertisingId");
    if (std::holds_alternative<std::monostate>(answer)) return std::nullopt;
    return Android::Unbox<std::string>(answer);
}

std::string AndroidSystemInfo::getTypeAllocationCode() {
    return CallPlugin<std::string>("getTypeAllocationCode");
}
std::string AndroidSystemInfo::getManufacturer() {
    return CallPlugin<std::string>("getManufacturer");
}
std::string AndroidSystemInfo::getPackageName() {
    return CallPlugin<std::string>("getPackageName");
}
std::int32_t AndroidSystemInfo::getPackageVersionCode() {
    return CallPlugin<std::int32_t>("getPackageVersionCode");
}
std::string AndroidSystemInfo::getPackageVersionName() {
    return CallPlugin<std::string>("getPackageVersionName");
}
std::string AndroidSystemInfo::getSignature() {
    return CallPlugin<std::string>("getSignature");
}
std::string AndroidSystemInfo::getLocaleCountryCode() {
    return CallPlugin<std::string>("getLocaleCountryCode");
}
std::string AndroidSystemInfo::getCurrentLocale() {
    return CallPlugin<std::string>("getCurrentLocale");
}
std::string AndroidSystemInfo::getOperatingSystemVersion() {
    return CallPlugin<std::string>("getOperatingSystemVersion");
}
std::string AndroidSystemInfo::getAdvertisingIdType() {
    return CallPlugin<std::string>("getAdvertisingIdType");
}
std::string AndroidSystemInfo::getAppSetId() {
    return CallPlugin<std::string>("getAppSetId");
}
std::string AndroidSystemInfo::getAndroidId() {
    return CallPlugin<std::string>("getAndroidId");
}

namespace {
// Opens the class for this one call and calls it statically, so ResetPlugin has no effect on it.
template <class T> T CallPluginClass(const char* method) {
    AndroidJavaClass pluginClass(Android::DesktopClassNames::SystemInfoPlugin);
    return pluginClass.CallStatic<T>(method);
}
} // namespace

std::int64_t AndroidSystemInfo::getAvailableStorage() {
    return CallPluginClass<std::int64_t>("getAvailableStorage");
}
std::string AndroidSystemInfo::getStandardizedTimeZoneId() {
    return CallPluginClass<std::string>("getStandardizedTimeZoneId");
}
std::int64_t AndroidSystemInfo::getAvailableInternalStorageSize() {
    return CallPluginClass<std::int64_t>("getAvailableInternalStorageSize");
}
std::int64_t AndroidSystemInfo::getTotalInternalStorageSize() {
    return CallPluginClass<std::int64_t>("getTotalInternalStorageSize");
}
std::int64_t AndroidSystemInfo::getAvailableExternalStorageSize() {
    return CallPluginClass<std::int64_t>("getAvailableExternalStorageSize");
}
std::int64_t AndroidSystemInfo::getTotalExternalStorageSize() {
    return CallPluginClass<std::int64_t>("getTotalExternalStorageSize");
}
bool AndroidSystemInfo::externalStorageAvailable() {
    return CallPluginClass<bool>("externalStorageAvailable");
}
// This instance call carries an argument, so it goes to Plugin directly; CallPlugin passes only a
// method name.
bool AndroidSystemInfo::isPackageInstalled(const std::string& packageName) {
    return Plugin()->Call<bool>("isPackageInstalled", packageName);
}

void AndroidSystemInfo::ResetPlugin() {
    PluginSlot().reset();
}

} // namespace KorvaneModules::SystemInfoHelperModule
