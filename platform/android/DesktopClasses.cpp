#include "platform/android/DesktopClasses.h"

#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"
#include "platform/android/DesktopDeviceId.h"
#include "platform/engine/loop/Application.h"

#include <algorithm>

namespace Android {

namespace {

DesktopDevice& Device() {
    return DesktopDevice::Current();
}

const JavaValue& Arg(const JavaArgs& args, std::size_t index) {
    static const JavaValue null;
    return index < args.size() ? args[index] : null;
}

JavaObject RequireObject(const JavaArgs& args, std::size_t index) {
    JavaObject object = Unbox<JavaObject>(Arg(args, index));
    if (!object) throw AndroidJavaException("java.lang.NullPointerException");
    return object;
}

JavaObject MakeDisplay() {
    auto display = std::make_shared<AndroidJavaObject>("android.view.Display");
    display->DefineMethod("getMetrics", [](AndroidJavaObject&, const JavaArgs& args) -> JavaValue {
        JavaObject metrics = RequireObject(args, 0);
        const DesktopDevice& d = Device();
        metrics->SetField("widthPixels", d.widthPixels);
        metrics->SetField("heightPixels", d.heightPixels);
        metrics->SetField("xdpi", d.xdpi);
        metrics->SetField("ydpi", d.ydpi);
        metrics->SetField("densityDpi", d.densityDpi);
        metrics->SetField("density", d.density);
        return {};
    });
    display->DefineMethod("getRealSize", [](AndroidJavaObject&, const JavaArgs& args) -> JavaValue {
        JavaObject point = RequireObject(args, 0);
        point->SetField("x", Device().widthPixels);
        point->SetField("y", Device().heightPixels);
        return {};
    });
    display->DefineMethod("getRotation",
                          [](AndroidJavaObject&, const JavaArgs&) -> JavaValue { return Device().rotation; });
    return display;
}

JavaObject MakeActivityManager() {
    auto manager = std::make_shared<AndroidJavaObject>("android.app.ActivityManager");
    manager->DefineMethod("getMemoryInfo", [](AndroidJavaObject&, const JavaArgs& args) -> JavaValue {
        JavaObject info = RequireObject(args, 0);
        const DesktopDevice& d = Device();
        info->SetField("availMem", d.availMem);
        info->SetField("lowMemory", d.lowMemory);
        info->SetField("threshold", d.threshold);
        info->SetField("totalMem", d.totalMem);
        return {};
    });
    return manager;
}

JavaObject MakeActivity() {
    auto activity = std::make_shared<AndroidJavaObject>("android.app.Activity");
    activity->DefineMethod("getWindowManager", [](AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        auto windowManager = std::make_shared<AndroidJavaObject>("android.view.WindowManager");
        windowManager->DefineMethod(
            "getDefaultDisplay",
            [](AndroidJavaObject&, const JavaArgs&) -> JavaValue { return MakeDisplay(); });
        return windowManager;
    });
    activity->DefineMethod("getContentResolver", [](AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        return std::make_shared<AndroidJavaObject>("android.content.ContentResolver");
    });
    activity->DefineMethod("getPackageName", [](AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        return Device().packageName;
    });
    activity->DefineMethod("getSystemService", [](AndroidJavaObject&, const JavaArgs& args) -> JavaValue {
        if (Unbox<std::string>(Arg(args, 0)) == "activity") return MakeActivityManager();
        return {};
    });
    activity->DefineMethod("startActivity", [](AndroidJavaObject&, const JavaArgs& args) -> JavaValue {
        JavaObject intent = RequireObject(args, 0);
        DesktopDevice::StartedActivity started;
        started.action = intent->Get<std::string>("action");
        JavaObject uri = intent->Get<JavaObject>("data");
        if (uri) started.data = uri->Call<std::string>("toString");
        JavaObject categories = intent->Get<JavaObject>("categories");
        for (int i = 0; categories && categories->HasField(std::to_string(i)); ++i)
            started.categories.push_back(categories->Get<std::string>(std::to_string(i)));
        started.flags = intent->Get<std::int32_t>("flags");
        Device().startedActivities.push_back(std::move(started));
        return {};
    });
    return activity;
}

template <class F> std::function<JavaValue(AndroidJavaObject&, const JavaArgs&)> Answer(F read) {
    return [read](AndroidJavaObject&, const JavaArgs&) -> JavaValue { return read(Device()); };
}

JavaObject MakeSystemInfoPlugin(const JavaArgs& args) {
    if (!Unbox<JavaObject>(Arg(args, 0)))
        throw AndroidJavaException(
            "java.lang.NullPointerException: the system-info plugin needs an activity");
    auto plugin = std::make_shared<AndroidJavaObject>(DesktopClassNames::SystemInfoPlugin);
    plugin->DefineMethod("update", [](AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        ++Device().updateCalls;
        return {};
    });
    plugin->DefineMethod("getModel", Answer([](DesktopDevice& d) { return JavaValue(d.model); }));
    plugin->DefineMethod("getDevice", Answer([](DesktopDevice& d) { return JavaValue(d.device); }));
    plugin->DefineMethod("uniqueGlobalDeviceIdentifier", Answer([](DesktopDevice& d) {
                             // Read or made at the first ask, once the data folder is known.
                             if (d.uniqueGlobalDeviceIdentifier.empty() &&
                                 !Engine::Application::persistentDataPath().empty())
                                 d.uniqueGlobalDeviceIdentifier =
                                     DesktopDeviceId::LoadOrCreate(Engine::Application::persistentDataPath());
                             return JavaValue(d.uniqueGlobalDeviceIdentifier);
                         }));
    plugin->DefineMethod("getIsAdvertisingInfoAvailable",
                         Answer([](DesktopDevice& d) { return JavaValue(d.isAdvertisingInfoAvailable); }));
    plugin->DefineMethod("getIsAdTrackingEnabled",
                         Answer([](DesktopDevice& d) { return JavaValue(d.isAdTrackingEnabled); }));
    plugin->DefineMethod("getAdvertisingId", Answer([](DesktopDevice& d) {
                             return d.advertisingId ? JavaValue(*d.advertisingId) : JavaValue();
                         }));
    plugin->DefineMethod("getTypeAllocationCode",
                         Answer([](DesktopDevice& d) { return JavaValue(d.typeAllocationCode); }));
    plugin->DefineMethod("getManufacturer",
                         Answer([](DesktopDevice& d) { return JavaValue(d.manufacturer); }));
    plugin->DefineMethod("getPackageName", Answer([](DesktopDevice& d) { return JavaValue(d.packageName); }));
    plugin->DefineMethod("getPackageVersionCode",
                         Answer([](DesktopDevice& d) { return JavaValue(d.packageVersionCode); }));
    plugin->DefineMethod("getPackageVersionName",
                         Answer([](DesktopDevice& d) { return JavaValue(d.packageVersionName); }));
    plugin->DefineMethod("getSignature", Answer([](DesktopDevice& d) { return JavaValue(d.signature); }));
    plugin->DefineMethod("getLocaleCountryCode",
                         Answer([](DesktopDevice& d) { return JavaValue(d.localeCountryCode); }));
    plugin->DefineMethod("getCurrentLocale",
                         Answer([](DesktopDevice& d) { return JavaValue(d.currentLocale); }));
    plugin->DefineMethod("getOperatingSystemVersion",
                         Answer([](DesktopDevice& d) { return JavaValue(d.operatingSystemVersion); }));
    plugin->DefineMethod("getAdvertisingIdType",
                         Answer([](DesktopDevice& d) { return JavaValue(d.advertisingIdType); }));
    plugin->DefineMethod("getAppSetId", Answer([](DesktopDevice& d) { return JavaValue(d.appSetId); }));
    plugin->DefineMethod("getAndroidId", Answer([](DesktopDevice& d) { return JavaValue(d.androidId); }));
    plugin->DefineMethod("isPackageInstalled", [](AndroidJavaObject&, const JavaArgs& args) -> JavaValue {
        const std::string name = Unbox<std::string>(Arg(args, 0));
        const auto& installed = Device().installedPackages;
        return std::find(installed.begin(), installed.end(), name) != installed.end();
    });
    return plugin;
}

template <class F>
std::pair<std::string, std::function<JavaValue(const JavaArgs&)>> StaticAnswer(const char* name, F read) {
    return {name, [read](const JavaArgs&) -> JavaValue { return read(Device()); }};
}

JavaObject MakePluginManager() {
    auto manager = std::make_shared<AndroidJavaObject>(DesktopClassNames::PluginManager);
    // One plugin object per class name for the manager's life, as on the device.
    auto plugins = std::make_shared<std::vector<std::pair<std::string, JavaObject>>>();
    manager->DefineMethod("getPlugin", [plugins](AndroidJavaObject&, const JavaArgs& args) -> JavaValue {
        const std::string name = Unbox<std::string>(Arg(args, 0));
        for (const auto& [known, plugin] : *plugins)
            if (known == name) return plugin;
        const ClassDefinition* definition = ClassRegistry::Find(name);
        if (definition == nullptr || !definition->Construct) return {};
        AndroidJavaClass player(DesktopClassNames::Player);
        JavaObject plugin = AndroidJavaClass::NewObject(name, {player.GetStaticField("currentActivity")});
        plugins->emplace_back(name, plugin);
        return plugin;
    });
    return manager;
}

JavaObject NewPlain(const std::string& className,
                    std::initializer_list<std::pair<const char*, JavaValue>> fields) {
    auto object = std::make_shared<AndroidJavaObject>(className);
    for (const auto& [name, value] : fields)
        object->SetField(name, value);
    return object;
}

} // namespace

void InstallDesktopClasses() {
    ClassRegistry::Register(DesktopClassNames::Player,
                            {.StaticFields = {{"currentActivity", []() -> JavaValue {
                                                   if (!Device().hasActivity) return {};
                                                   return MakeActivity();
                                               }}}});
    ClassRegistry::Register("android.util.DisplayMetrics", {.Construct = [](const JavaArgs&) {
                                return NewPlain("android.util.DisplayMetrics", {{"widthPixels", 0},
                                                                                {"heightPixels", 0},
                                                                                {"xdpi", 0.0f},
                                                                                {"ydpi", 0.0f},
                                                                                {"densityDpi", 0},
                                                                                {"density", 0.0f}});
                            }});
    ClassRegistry::Register("android.graphics.Point", {.Construct = [](const JavaArgs&) {
                                return NewPlain("android.graphics.Point", {{"x", 0}, {"y", 0}});
                            }});
    ClassRegistry::Register("android.provider.Settings$System",
                            {.StaticMethods = {{"getInt", [](const JavaArgs& args) -> JavaValue {
                                                    RequireObject(args, 0);
                                                    const auto& settings = Device().systemSettings;
                                                    auto it = settings.find(Unbox<std::string>(Arg(args, 1)));
                                                    return it != settings.end()
                                                               ? it->second
                                                               : Unbox<std::int32_t>(Arg(args, 2));
                                                }}}});
    ClassRegistry::Register("android.os.Build$VERSION",
                            {.StaticFields = {{"SDK_INT", []() -> JavaValue { return Device().apiLevel; }}}});
    ClassRegistry::Register(
        "android.content.Context",
        {.StaticFields = {{"ACTIVITY_SERVICE", []() -> JavaValue { return std::string("activity"); }}}});
    ClassRegistry::Register("android.app.ActivityManager$MemoryInfo", {.Construct = [](const JavaArgs&) {
                                return NewPlain("android.app.ActivityManager$MemoryInfo",
                                                {{"availMem", std::int64_t{0}},
                                                 {"lowMemory", false},
                                                 {"threshold", std::int64_t{0}},
                                                 {"totalMem", std::int64_t{0}}});
                            }});
    ClassRegistry::Register(
        "android.net.Uri",
        {.StaticMethods = {{"fromParts", [](const JavaArgs& args) -> JavaValue {
                                std::string text =
                                    Unbox<std::string>(Arg(args, 0)) + ":" + Unbox<std::string>(Arg(args, 1));
                                std::string fragment = Unbox<std::string>(Arg(args, 2));
                                if (!fragment.empty()) text += "#" + fragment;
                                auto uri = std::make_shared<AndroidJavaObject>("android.net.Uri");
                                uri->DefineMethod("toString",
                                                  [text](AndroidJavaObject&, const JavaArgs&) -> JavaValue {
                                                      return text;
                                                  });
                                return uri;
                            }}}});
    ClassRegistry::Register(
        "android.content.Intent", {.Construct = [](const JavaArgs& args) {
            auto intent =
                NewPlain("android.content.Intent", {{"action", Arg(args, 0)},
                                                    {"data", Arg(args, 1)},
                                                    {"categories", NewPlain("java.util.ArrayList", {})},
                                                    {"flags", 0}});
            intent->DefineMethod("addCategory", [](AndroidJavaObject& self, const JavaArgs& a) -> JavaValue {
                JavaObject list = self.Get<JavaObject>("categories");
                int n = 0;
                while (list->HasField(std::to_string(n)))
                    ++n;
                list->SetField(std::to_string(n), Arg(a, 0));
                return self.shared_from_this();
            });
            intent->DefineMethod("setFlags", [](AndroidJavaObject& self, const JavaArgs& a) -> JavaValue {
                self.SetField("flags", Unbox<std::int32_t>(Arg(a, 0)));
                return self.shared_from_this();
            });
            return intent;
        }});
    ClassRegistry::Register(
        DesktopClassNames::SystemInfoPlugin,
        {.Construct = MakeSystemInfoPlugin,
         .StaticMethods = {
             StaticAnswer("getAvailableStorage",
                          [](DesktopDevice& d) { return JavaValue(d.availableStorage); }),
             StaticAnswer("getStandardizedTimeZoneId",
                          [](DesktopDevice& d) { return JavaValue(d.standardizedTimeZoneId); }),
             StaticAnswer("getAvailableInternalStorageSize",
                          [](DesktopDevice& d) { return JavaValue(d.availableInternalStorageSize); }),
             StaticAnswer("getTotalInternalStorageSize",
                          [](DesktopDevice& d) { return JavaValue(d.totalInternalStorageSize); }),
             StaticAnswer("getAvailableExternalStorageSize",
                          [](DesktopDevice& d) { return JavaValue(d.availableExternalStorageSize); }),
             StaticAnswer("getTotalExternalStorageSize",
                          [](DesktopDevice& d) { return JavaValue(d.totalExternalStorageSize); }),
             StaticAnswer("externalStorageAvailable",
                          [](DesktopDevice& d) { return JavaValue(d.externalStorageAvailable); }),
         }});
    ClassRegistry::Register(DesktopClassNames::PluginManager,
                            {.StaticMethods = {{"instance", [](const JavaArgs&) -> JavaValue {
                                                    static const JavaObject manager = MakePluginManager();
                                                    return manager;
                                                }}}});
}

} // namespace Android
