#include "platform/android/DesktopClasses.h"

#include "platform/android/AndroidJava.h"
#include "platform/android/AndroidMessages.h"
#include "platform/android/DesktopDevice.h"
#include "platform/android/DesktopDeviceId.h"
#include "platform/android/DesktopNotificationsPlugin.h"
#include "platform/engine/loop/Application.h"
#include "platform/system/Context.h"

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
    activity->DefineMethod("getIntent", [](AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        auto intent = std::make_shared<AndroidJavaObject>("android.content.Intent");
        intent->DefineMethod("removeExtra", [](AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
            std::erase(DesktopPlugins::Current().intentExtras, Unbox<std::string>(Arg(a, 0)));
            return {};
        });
        intent->DefineMethod("hasExtra", [](AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
            const auto& extras = DesktopPlugins::Current().intentExtras;
            return std::find(extras.begin(), extras.end(), Unbox<std::string>(Arg(a, 0))) != extras.end();
        });
        return intent;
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

JavaObject MakeDevicePlugin(const JavaArgs& args, const char* className) {
    if (!Unbox<JavaObject>(Arg(args, 0)))
        throw AndroidJavaException(
            "java.lang.NullPointerException: the system-info plugin needs an activity");
    auto plugin = std::make_shared<AndroidJavaObject>(className);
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

JavaObject MakeSystemInfoPlugin(const JavaArgs& args) {
    return MakeDevicePlugin(args, DesktopClassNames::SystemInfoPlugin);
}

// The activity plugin answers the same device queries, and the permission requests: the desktop
// grants every permission, and the answer comes back as the plugin's message.
JavaObject MakeActivityPlugin(const JavaArgs& args) {
    JavaObject plugin = MakeDevicePlugin(args, DesktopClassNames::ActivityPlugin);
    plugin->DefineMethod("requestPermissions", [](AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
        JavaObject list = Unbox<JavaObject>(Arg(a, 0));
        for (int i = 0; list && list->HasField(std::to_string(i)); ++i)
            DesktopPlugins::Current().requestedPermissions.push_back(
                list->Get<std::string>(std::to_string(i)));
        AndroidMessages::SendMessage("ActivityManager", "onRequestPermissionsResult", "true");
        return {};
    });
    plugin->DefineMethod("checkSelfPermission",
                         [](AndroidJavaObject&, const JavaArgs&) -> JavaValue { return true; });
    plugin->DefineMethod("shouldShowRequestPermissionRationale",
                         [](AndroidJavaObject&, const JavaArgs&) -> JavaValue { return false; });
    plugin->DefineMethod("launchOtherApp", [](AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
        std::string launched = Unbox<std::string>(Arg(a, 0));
        if (a.size() > 1) launched += " " + Unbox<std::string>(Arg(a, 1));
        DesktopPlugins::Current().launchedApps.push_back(launched);
        return {};
    });
    return plugin;
}

// The link that started the desktop game ("--deep-link URL"), then every link the running game is
// handed: as on the device, a link brings a new intent and a resume.
JavaObject MakeDeepLinkingPlugin(const JavaArgs&) {
    auto plugin = std::make_shared<AndroidJavaObject>(DesktopClassNames::DeepLinkingPlugin);
    const auto& arguments = Engine::Application::commandLineArgs();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--deep-link" && i + 1 < arguments.size())
            DesktopPlugins::Current().pendingDeepLink = arguments[i + 1];
        else if (arguments[i].starts_with("--deep-link="))
            DesktopPlugins::Current().pendingDeepLink =
                arguments[i].substr(std::string("--deep-link=").size());
    }
    // The newest plugin's, in the context whose links it hears.
    struct LinkBridge {
        Engine::Subscription activated;
    };
    Engine::Subscription activated =
        Engine::Application::deepLinkActivated().Subscribe([](const std::string& url) {
            DesktopPlugins::Current().pendingDeepLink = url;
            AndroidMessages::SendMessage("ActivityManager", "onNewIntent", "");
            AndroidMessages::SendMessage("ActivityManager", "onResume", "");
        });
    System::Context::Get<LinkBridge>().activated = std::move(activated);
    plugin->DefineMethod("hasDeepLink", [](AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        return DesktopPlugins::Current().pendingDeepLink.has_value();
    });
    plugin->DefineMethod("getDeepLinkUrl", [](AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        const auto& link = DesktopPlugins::Current().pendingDeepLink;
        return link ? JavaValue(*link) : JavaValue();
    });
    plugin->DefineMethod("consume", [](AndroidJavaObject&, const JavaArgs&) -> JavaValue {
        DesktopPlugins::Current().pendingDeepLink.reset();
        return {};
    });
    return plugin;
}

// The alternative store's bridge: no store on the desktop, only its script (DesktopPlugins).
JavaObject MakeAmazonIAPBridge() {
    auto bridge = std::make_shared<AndroidJavaObject>(DesktopClassNames::AmazonIAPBridge);
    auto listener = std::make_shared<std::string>();
    bridge->DefineMethod("initialize", [listener](AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
        if (!Unbox<JavaObject>(Arg(a, 0)))
            throw AndroidJavaException("java.lang.NullPointerException: no activity");
        *listener = Unbox<std::string>(Arg(a, 1));
        DesktopPlugins::Current().amazonCalls.push_back("initialize " + *listener);
        AndroidMessages::SendMessage(*listener, "OnBridgeInitialized",
                                     DesktopPlugins::Current().amazonInitialization);
        return {};
    });
    auto request = [listener](const char* method) {
        return [listener, method](AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
            std::string argument;
            if (!a.empty()) {
                if (const bool* flag = std::get_if<bool>(&a[0]))
                    argument = *flag ? "true" : "false";
                else
                    argument = Unbox<std::string>(a[0]);
            }
            auto& plugins = DesktopPlugins::Current();
            plugins.amazonCalls.push_back(std::string(method) + " " + argument);
            if (plugins.amazonAnswer)
                if (auto answer = plugins.amazonAnswer(method, argument))
                    AndroidMessages::SendMessage(*listener, "EngineFireEvent", *answer);
            return std::string();
        };
    };
    for (const char* method : {"getUserData", "purchase", "getProductData", "getPurchaseUpdates"})
        bridge->DefineMethod(method, request(method));
    bridge->DefineMethod("notifyFulfillment", [](AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
        DesktopPlugins::Current().amazonCalls.push_back("notifyFulfillment " + Unbox<std::string>(Arg(a, 0)) +
                                                        " " + Unbox<std::string>(Arg(a, 1)));
        return {};
    });
    return bridge;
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

// The manager and so its plugins live as long as the engine's context (the process, in the game),
// as on the device; a test that boots the game again in one context starts over with
// `DesktopPlugins::Reset`.
namespace {
struct PluginManager {
    JavaObject manager;
};
JavaObject& PluginManagerSlot() {
    return System::Context::Get<PluginManager>().manager;
}
} // namespace

DesktopPlugins& DesktopPlugins::Current() {
    return System::Context::Get<DesktopPlugins>();
}

void DesktopPlugins::Reset() {
    Current() = DesktopPlugins{};
    PluginManagerSlot().reset();
}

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
    ClassRegistry::Register(
        DesktopClassNames::ActivityPlugin,
        {.Construct = MakeActivityPlugin,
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
    ClassRegistry::Register(DesktopClassNames::DeepLinkingPlugin, {.Construct = MakeDeepLinkingPlugin});
    InstallDesktopNotificationsPlugin();
    ClassRegistry::Register(DesktopClassNames::AmazonIAPBridge,
                            {.StaticMethods = {{"getInstance", [](const JavaArgs&) -> JavaValue {
                                                    static const JavaObject bridge = MakeAmazonIAPBridge();
                                                    return bridge;
                                                }}}});
    ClassRegistry::Register(DesktopClassNames::PluginManager,
                            {.StaticMethods = {{"instance", [](const JavaArgs&) -> JavaValue {
                                                    JavaObject& manager = PluginManagerSlot();
                                                    if (!manager) manager = MakePluginManager();
                                                    return manager;
                                                }}}});
}

} // namespace Android
