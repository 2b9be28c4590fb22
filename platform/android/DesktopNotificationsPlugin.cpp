#include "platform/android/DesktopNotificationsPlugin.h"

#include "platform/android/AndroidJava.h"
#include "platform/android/AndroidMessages.h"
#include "platform/android/DesktopDevice.h"
#include "platform/system/Context.h"

#include <algorithm>

namespace Android {

// In the engine's context: each test's context starts with a plugin that heard nothing.
DesktopNotificationsPlugin& DesktopNotificationsPlugin::Current() {
    return System::Context::Get<DesktopNotificationsPlugin>();
}

void DesktopNotificationsPlugin::Reset() {
    Current() = DesktopNotificationsPlugin();
}

int DesktopNotificationsPlugin::CallCount(const std::string& method) {
    const auto& calls = Current().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), method));
}

void DesktopNotificationsPlugin::Receive(const std::string& notificationJson) {
    AndroidMessages::SendMessage(ListenerObject, "NotificationReceived", notificationJson);
}

namespace {

std::string AuthorizationAnswer(DesktopNotificationsPlugin& plugin) {
    if (plugin.scriptedAuthorizationAnswer) return *plugin.scriptedAuthorizationAnswer;
    if (plugin.authorizationState == 0) plugin.authorizationState = plugin.grantWhenAsked ? 1 : 2;
    if (plugin.authorizationState == 1) {
        std::string answer = R"({"granted":true,"deviceToken":")";
        answer += plugin.deviceToken;
        return answer + "\"}";
    }
    return R"({"granted":false})";
}

JavaObject MakeNotificationsPlugin(const JavaArgs&) {
    auto plugin = std::make_shared<AndroidJavaObject>(DesktopClassNames::NotificationsPlugin);
    auto record = [](const char* method, auto answer) {
        return [method, answer](AndroidJavaObject&, const JavaArgs&) -> JavaValue {
            DesktopNotificationsPlugin::Current().calls.emplace_back(method);
            return answer(DesktopNotificationsPlugin::Current());
        };
    };
    auto nothing = [](DesktopNotificationsPlugin&) { return JavaValue(); };
    plugin->DefineMethod("initialize", record("initialize", nothing));
    plugin->DefineMethod("openNotificationSettings", record("openNotificationSettings", nothing));
    plugin->DefineMethod("clearAllNotifications", record("clearAllNotifications", nothing));
    plugin->DefineMethod("requestAuthorization",
                         record("requestAuthorization", [](DesktopNotificationsPlugin& p) {
                             AndroidMessages::SendMessage(DesktopNotificationsPlugin::ListenerObject,
                                                          "AuthorizationResult", AuthorizationAnswer(p));
                             return JavaValue();
                         }));
    plugin->DefineMethod(
        "getNotificationSettings", record("getNotificationSettings", [](DesktopNotificationsPlugin& p) {
            if (p.scriptedSettings) return JavaValue(*p.scriptedSettings);
            return JavaValue("{\"authorizationState\":" + std::to_string(p.authorizationState) + "}");
        }));
    plugin->DefineMethod("getLastNotificationOpened",
                         record("getLastNotificationOpened", [](DesktopNotificationsPlugin& p) {
                             return JavaValue(p.lastOpenedNotification);
                         }));
    return plugin;
}

} // namespace

void InstallDesktopNotificationsPlugin() {
    ClassRegistry::Register(DesktopClassNames::NotificationsPlugin, {.Construct = MakeNotificationsPlugin});
}

} // namespace Android
