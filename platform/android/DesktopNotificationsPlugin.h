#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Android {

// The desktop's notifications plugin: no operating system to ask, so it answers from this script.
// Every method call is recorded by name; "requestAuthorization" answers one "AuthorizationResult"
// message to "NotificationsListener" (the scripted text when set, else from the state: a player
// who was never asked grants, and a granted device hands over its token).
struct DesktopNotificationsPlugin {
    static constexpr const char* ListenerObject = "NotificationsListener";
    static constexpr const char* DefaultToken = "8f3c2a91d04b6e57a1c9f0e2b7d4a6c3";

    // 0 not determined, 1 authorized, 2 denied, as the settings JSON reports it.
    int authorizationState = 0;
    // Whether a player who was never asked grants when asked.
    bool grantWhenAsked = true;
    std::string deviceToken = DefaultToken;
    // Sent as the answer in place of the state's one (a malformed answer, for instance).
    std::optional<std::string> scriptedAuthorizationAnswer;
    // Answered by "getNotificationSettings" in place of the state's JSON.
    std::optional<std::string> scriptedSettings;
    // Whether a notification the game sends is put in front of the player. The desktop has no
    // notification centre: nothing it is given reaches the player (a test playing a phone sets it).
    bool showsNotifications = false;
    // The notification JSON that last opened the app; empty for none.
    std::string lastOpenedNotification;
    std::vector<std::string> calls;

    static DesktopNotificationsPlugin& Current();
    static void Reset();
    // How many times `method` was called.
    static int CallCount(const std::string& method);
    // A notification arriving while the game runs, as the plugin delivers it.
    static void Receive(const std::string& notificationJson);
};

void InstallDesktopNotificationsPlugin();

} // namespace Android
