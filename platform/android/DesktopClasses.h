#pragma once

namespace Android {

// Registers the desktop implementations of the Android classes the game calls by name: display
// metrics, points, the activity with its window manager and display, system settings, the build
// version, the activity manager's memory info, URIs and intents, and the system-info plugin.
// They answer from DesktopDevice::Current(). Runs on the registry's first use.
void InstallDesktopClasses();

} // namespace Android
