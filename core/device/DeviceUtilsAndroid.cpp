/*
 * Answers device queries by calling Android's Java classes over the bridge. Screen metrics and
 * real size come from two Java objects that EnsureSetUp fills once and StaticState keeps; the
 * pixel, dpi, density and inch getters read from them. Rotation, system settings, memory and the
 * settings screen go to Android again on each call, starting from the current activity, with a
 * Released holding the temporary objects. EnsureSetUp runs before every query, so a failed set-up
 * also stops those that do not use the metrics.
 */
#include "core/device/DeviceUtilsAndroid.h"

#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"
#include "platform/system/Context.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

using Android::AndroidJavaClass;
using Android::JavaObject;

namespace {

// Releases every bridge object a query obtained, however the query ends.
class Released {
public:
    Released() = default;
    // A copy would dispose of the same objects a second time.
    Released(const Released&) = delete;
    Released& operator=(const Released&) = delete;
    ~Released() {
        for (auto& object : objects_)
            if (object) object->Dispose();
    }
    JavaObject Keep(JavaObject object) {
        // A null result becomes an exception here, so callers can dereference what Keep returns
        // without a check.
        if (!object) throw Android::AndroidJavaException("java.lang.NullPointerException");
        objects_.push_back(object);
        return object;
    }

private:
    std::vector<JavaObject> objects_;
};

// The activity belongs to the caller's Released, which must therefore live as long as the activity
// is used.
JavaObject CurrentActivity(Released& released) {
    AndroidJavaClass player(Android::DesktopClassNames::Player);
    return released.Keep(player.GetStatic<JavaObject>("currentActivity"));
}

// Starts with no failure and setUp false. Set-up then leaves either setUp true with both objects
// filled, or a failure text with both objects empty.
struct StaticState {
    JavaObject metricsInstance;
    JavaObject screenRealSize;
    std::optional<std::string> failure;
    bool setUp = false;
};

// Per engine context: a test's display goes with it.
StaticState& State() {
    return System::Context::Get<StaticState>();
}

// The display is read once; later changes of it are not seen.
void EnsureSetUp() {
    StaticState& state = State();
    // Later queries get an AndroidJavaException with the first error's text, whatever type the
    // first exception had.
    if (state.failure) throw Android::AndroidJavaException(*state.failure);
    if (state.setUp) return;
    try {
        // These two objects must outlast the call, so they are not handed to released, which
        // disposes of the activity, window manager and display when the try block ends.
        state.metricsInstance = AndroidJavaClass::NewObject("android.util.DisplayMetrics");
        state.screenRealSize = AndroidJavaClass::NewObject("android.graphics.Point");
        Released released;
        JavaObject activity = CurrentActivity(released);
        JavaObject windowManager = released.Keep(activity->Call<JavaObject>("getWindowManager"));
        JavaObject display = released.Keep(windowManager->Call<JavaObject>("getDefaultDisplay"));
        display->Call("getMetrics", state.metricsInstance);
        display->Call("getRealSize", state.screenRealSize);
        // Set only after both objects are filled; an exception on the way leaves it false.
        state.setUp = true;
    } catch (const std::exception& error) {
        state.failure = std::string(error.what());
        state.metricsInstance.reset();
        state.screenRealSize.reset();
        throw;
    }
}

// The reference points into the current context's state, and ResetStaticState empties what it
// refers to, so read from it at once instead of keeping it.
const JavaObject& Metrics() {
    EnsureSetUp();
    return State().metricsInstance;
}

const JavaObject& RealSize() {
    EnsureSetUp();
    return State().screenRealSize;
}

} // namespace

std::int32_t DeviceUtilsAndroid::getWidthPixels() {
    return RealSize()->Get<std::int32_t>("x");
}
std::int32_t DeviceUtilsAndroid::getHeightPixels() {
    return RealSize()->Get<std::int32_t>("y");
}
float DeviceUtilsAndroid::getXDPI() {
    return Metrics()->Get<float>("xdpi");
}
float DeviceUtilsAndroid::getYDPI() {
    return Metrics()->Get<float>("ydpi");
}

float DeviceUtilsAndroid::getWidthInches() {
    // For example, 1080 pixels at 432 dots per inch give 2.5 inches.
    return static_cast<float>(getWidthPixels()) / getXDPI();
}
float DeviceUtilsAndroid::getHeightInches() {
    return static_cast<float>(getHeightPixels()) / getYDPI();
}

float DeviceUtilsAndroid::getScreenInches() {
    float width = getWidthInches();
    float height = getHeightInches();
    // The diagonal by Pythagoras: 3 by 4 inches give 5.
    return std::sqrt(width * width + height * height);
}

std::int32_t DeviceUtilsAndroid::getDensityDpi() {
    return Metrics()->Get<std::int32_t>("densityDpi");
}
float DeviceUtilsAndroid::getDensity() {
    return Metrics()->Get<float>("density");
}

// Asks the display again on each call, because rotation changes while the app runs; the kept
// metrics would not show it.
std::int32_t DeviceUtilsAndroid::getRotation() {
    EnsureSetUp();
    Released released;
    JavaObject activity = CurrentActivity(released);
    JavaObject windowManager = released.Keep(activity->Call<JavaObject>("getWindowManager"));
    JavaObject display = released.Keep(windowManager->Call<JavaObject>("getDefaultDisplay"));
    return display->Call<std::int32_t>("getRotation");
}

std::int32_t DeviceUtilsAndroid::getAccelerometerRotation() {
    // The 0 is what Android returns when the setting has no value.
    return getSystemSetting("accelerometer_rotation", 0);
}

std::int32_t DeviceUtilsAndroid::getUserRotation(std::int32_t defaultValue) {
    return getSystemSetting("user_rotation", defaultValue);
}

std::int32_t DeviceUtilsAndroid::getSystemSetting(const std::string& settingName, std::int32_t defaultValue) {
    EnsureSetUp();
    Released released;
    JavaObject activity = CurrentActivity(released);
    JavaObject resolver = released.Keep(activity->Call<JavaObject>("getContentResolver"));
    // The $ is Java's binary name for a nested class, here System inside Settings.
    AndroidJavaClass settings("android.provider.Settings$System");
    return settings.CallStatic<std::int32_t>("getInt", resolver, settingName, defaultValue);
}

void DeviceUtilsAndroid::openAppSettings() {
    EnsureSetUp();
    Released released;
    JavaObject activity = CurrentActivity(released);
    std::string packageName = activity->Call<std::string>("getPackageName");
    AndroidJavaClass uriClass("android.net.Uri");
    JavaObject uri = released.Keep(uriClass.CallStatic<JavaObject>("fromParts", std::string("package"),
                                                                   packageName, Android::JavaValue()));
    JavaObject intent = released.Keep(AndroidJavaClass::NewObject(
        "android.content.Intent", {std::string("android.settings.APPLICATION_DETAILS_SETTINGS"), uri}));
    intent->Call<JavaObject>("addCategory", std::string("android.intent.category.DEFAULT"));
    intent->Call<JavaObject>("setFlags", std::int32_t{268435456});
    activity->Call("startActivity", intent);
}

std::int32_t DeviceUtilsAndroid::getAPILevel() {
    EnsureSetUp();
    AndroidJavaClass version("android.os.Build$VERSION");
    return version.GetStatic<std::int32_t>("SDK_INT");
}

DeviceUtilsAndroid::MemoryInfo DeviceUtilsAndroid::getMemoryInfo() {
    EnsureSetUp();
    Released released;
    JavaObject activity = CurrentActivity(released);
    AndroidJavaClass context("android.content.Context");
    std::string service = context.GetStatic<std::string>("ACTIVITY_SERVICE");
    JavaObject activityManager = released.Keep(activity->Call<JavaObject>("getSystemService", service));
    JavaObject info = released.Keep(AndroidJavaClass::NewObject("android.app.ActivityManager$MemoryInfo"));
    activityManager->Call("getMemoryInfo", info);
    MemoryInfo result;
    // The values are copied into a plain struct, so the result stays usable after info is disposed
    // of on return.
    result.availMem = info->Get<std::int64_t>("availMem");
    result.lowMemory = info->Get<bool>("lowMemory");
    result.threshold = info->Get<std::int64_t>("threshold");
    result.totalMem = info->Get<std::int64_t>("totalMem");
    return result;
}

void DeviceUtilsAndroid::ResetStaticState() {
    // Replacing the whole state also clears a stored failure, which would otherwise be thrown
    // again by each later query in this context.
    State() = StaticState{};
}
