/*
 * Forwards each query or request to the activity plugin by method name, and turns a missing plugin
 * or a Java exception into a fallback value or a skipped request. Handle finds the plugin through
 * the plugin manager and caches the outcome in per-context state. Instance and InstanceVoid call
 * methods on that object, while Static calls the class's static methods but still requires the
 * object to exist. The public methods mostly choose the result type, the route and the fallback.
 */
#include "platform/android/ActivityAndroid.h"

#include "platform/android/DesktopDevice.h"
#include "platform/engine/core/Debug.h"
#include "platform/system/Context.h"

#include <optional>

namespace Android {

namespace {

struct Plugin {
    // Kept apart from the handle because a null handle alone could mean either "not looked up yet"
    // or "looked up and not found".
    bool asked = false;
    JavaObject handle;
};

// Per engine context: a test's plugin goes with it.
Plugin& P() {
    return System::Context::Get<Plugin>();
}

// Returns the cached plugin, or null when the lookup failed; callers must test it.
JavaObject Handle() {
    auto& plugin = P();
    if (!plugin.asked) {
        // Set before the lookup so that a failure is remembered too: a context without the plugin
        // logs one error, and later calls get null without asking or logging again.
        plugin.asked = true;
        try {
            // An unregistered manager class, a missing method and a result of the wrong type all
            // throw here and end as a null handle.
            AndroidJavaClass managerClass(DesktopClassNames::PluginManager);
            JavaObject manager = managerClass.CallStatic<JavaObject>("instance");
            plugin.handle = manager
                                ? manager->Call<JavaObject>("getPlugin", ActivityAndroid::PluginClassName())
                                : nullptr;
        } catch (const AndroidJavaException&) {
            plugin.handle = nullptr;
        }
        if (!plugin.handle)
            Engine::Debug::LogError("Failed to get plugin named " + ActivityAndroid::PluginClassName());
    }
    return plugin.handle;
}

// Callers spell out T because a {} fallback gives nothing to deduce it from. T must fit the boxed
// result under Unbox's rules: if getPackageVersionCode, which asks for 32 bits, got a 64-bit
// value, Unbox would throw a class-cast exception and the caller would receive -1.
template <class T, class... A> T Instance(const char* method, T fallback, A&&... args) {
    // A shared copy, so the object outlives the call even if ResetPlugin runs during it.
    JavaObject plugin = Handle();
    if (!plugin) return fallback;
    try {
        return plugin->Call<T>(method, std::forward<A>(args)...);
    } catch (const AndroidJavaException& error) {
        Engine::Debug::LogError(std::string("ActivityPlugin.") + method + ": " + error.what());
        return fallback;
    }
}

// Call without a type argument discards the result, so the Java method may return anything. The
// caller is not told of a failure.
template <class... A> void InstanceVoid(const char* method, A&&... args) {
    JavaObject plugin = Handle();
    if (!plugin) return;
    try {
        plugin->Call(method, std::forward<A>(args)...);
    } catch (const AndroidJavaException& error) {
        Engine::Debug::LogError(std::string("ActivityPlugin.") + method + ": " + error.what());
    }
}

template <class T> T Static(const char* method, T fallback) {
    // The object is required but not used for the call: without it a static query answers its
    // fallback even when the class itself is registered.
    if (!Handle()) return fallback;
    try {
        // Constructing the class object looks the name up and can throw, so it belongs inside the
        // try.
        return AndroidJavaClass(ActivityAndroid::PluginClassName()).CallStatic<T>(method);
    } catch (const AndroidJavaException& error) {
        Engine::Debug::LogError(std::string("ActivityPlugin.") + method + ": " + error.what());
        return fallback;
    }
}

} // namespace

// Serves both as the name given to getPlugin and as the class Static looks up, so a change here
// moves both routes.
std::string ActivityAndroid::PluginClassName() {
    return DesktopClassNames::ActivityPlugin;
}

std::string ActivityAndroid::getManufacturer() {
    return Instance<std::string>("getManufacturer", {});
}
std::string ActivityAndroid::getModel() {
    return Instance<std::string>("getModel", {});
}
std::string ActivityAndroid::getDevice() {
    return Instance<std::string>("getDevice", {});
}
std::string ActivityAndroid::getTypeAllocationCode() {
    return Instance<std::string>("getTypeAllocationCode", {});
}
std::string ActivityAndroid::getPackageName() {
    return Instance<std::string>("getPackageName", {});
}
std::int32_t ActivityAndroid::getPackageVersionCode() {
    return Instance<std::int32_t>("getPackageVersionCode", -1);
}
std::string ActivityAndroid::getPackageVersionName() {
    return Instance<std::string>("getPackageVersionName", {});
}
std::string ActivityAndroid::uniqueGlobalDeviceIdentifier() {
    return Instance<std::string>("uniqueGlobalDeviceIdentifier", {});
}
// False means either "not installed" or "could not ask"; the log tells the two apart.
bool ActivityAndroid::isPackageInstalled(const std::string& packageName) {
    return Instance<bool>("isPackageInstalled", false, packageName);
}
void ActivityAndroid::launchOtherApp(const std::string& packageName) {
    InstanceVoid("launchOtherApp", packageName);
}
// Sends the same method name as the overload above; the plugin can tell them apart by the argument
// count, two here and one there.
void ActivityAndroid::launchOtherApp(const std::string& packageName, const std::string& url) {
    InstanceVoid("launchOtherApp", packageName, url);
}
bool ActivityAndroid::getIsAdvertisingInfoAvailable() {
    return Instance<bool>("getIsAdvertisingInfoAvailable", true);
}
std::string ActivityAndroid::getAdvertisingId() {
    return Instance<std::string>("getAdvertisingId", {});
}
std::string ActivityAndroid::getAppSetId() {
    return Instance<std::string>("getAppSetId", {});
}
std::string ActivityAndroid::getAndroidId() {
    return Instance<std::string>("getAndroidId", {});
}
std::string ActivityAndroid::getAdvertisingIdType() {
    return Instance<std::string>("getAdvertisingIdType", {});
}
bool ActivityAndroid::getIsAdTrackingEnabled() {
    return Instance<bool>("getIsAdTrackingEnabled", true);
}
void ActivityAndroid::requestPermissions(const std::vector<std::string>& permissions,
                                         std::int32_t requestCode) {
    // Stands in for a Java string array: each element is a field named by its index, so two
    // permissions become fields "0" and "1". It is made directly, without the class registry, and
    // an empty list is still sent, as an object with no fields.
    auto list = std::make_shared<AndroidJavaObject>("java.lang.String[]");
    for (std::size_t i = 0; i < permissions.size(); ++i)
        list->SetField(std::to_string(i), permissions[i]);
    InstanceVoid("requestPermissions", JavaObject(list), requestCode);
}
bool ActivityAndroid::checkSelfPermission(const std::string& permission) {
    return Instance<bool>("checkSelfPermission", false, permission);
}
bool ActivityAndroid::shouldShowRequestPermissionRationale(const std::string& permission) {
    return Instance<bool>("shouldShowRequestPermissionRationale", false, permission);
}
std::string ActivityAndroid::getLocaleCountryCode() {
    return Instance<std::string>("getLocaleCountryCode", {});
}
std::string ActivityAndroid::getCurrentLocale() {
    return Instance<std::string>("getCurrentLocale", {});
}
bool ActivityAndroid::externalStorageAvailable() {
    return Static<bool>("externalStorageAvailable", false);
}
// The -1 keeps "no answer" apart from a real size of 0. Unbox widens 32-bit results, so the plugin
// may answer with either integer width.
std::int64_t ActivityAndroid::getAvailableInternalStorageSize() {
    return Static<std::int64_t>("getAvailableInternalStorageSize", -1);
}
std::int64_t ActivityAndroid::getTotalInternalStorageSize() {
    return Static<std::int64_t>("getTotalInternalStorageSize", -1);
}
std::int64_t ActivityAndroid::getAvailableExternalStorageSize() {
    return Static<std::int64_t>("getAvailableExternalStorageSize", -1);
}
std::int64_t ActivityAndroid::getTotalExternalStorageSize() {
    return Static<std::int64_t>("getTotalExternalStorageSize", -1);
}
std::string ActivityAndroid::getSignature() {
    return Instance<std::string>("getSignature", {});
}
std::int64_t ActivityAndroid::getAvailableStorage() {
    return Static<std::int64_t>("getAvailableStorage", -1);
}
std::string ActivityAndroid::getStandardizedTimeZoneId() {
    return Static<std::string>("getStandardizedTimeZoneId", {});
}

// Clears the asked flag along with the handle; dropping the handle alone would leave Handle
// returning null for good.
void ActivityAndroid::ResetPlugin() {
    P() = Plugin{};
}

} // namespace Android
