#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Android {

// What the desktop's activity, deep-linking and store plugins were asked, and the store's script.
struct DesktopPlugins {
    std::vector<std::string> requestedPermissions;
    std::vector<std::string> launchedApps;
    // The link the deep-linking plugin holds until it is consumed.
    std::optional<std::string> pendingDeepLink;
    // The extras of the activity's intent ("getIntent"); "removeExtra" takes one away.
    std::vector<std::string> intentExtras;
    // The store bridge: each call "method argument" in order, and the answer it sends back to its
    // listener as a bridge event (none: it answers nothing). Initialisation answers
    // `amazonInitialization`.
    std::vector<std::string> amazonCalls;
    std::string amazonInitialization = R"({"success":true})";
    std::function<std::optional<std::string>(const std::string& method, const std::string& argument)>
        amazonAnswer;

    static DesktopPlugins& Current();
    // Every field, and the plugin manager with the plugins it made: the next boot makes them anew.
    static void Reset();
};

// Registers the desktop implementations of the Android classes the game calls by name: display
// metrics, points, the activity with its window manager and display, system settings, the build
// version, the activity manager's memory info, URIs and intents, and the system-info plugin.
// They answer from DesktopDevice::Current(). Runs on the registry's first use.
void InstallDesktopClasses();

} // namespace Android
