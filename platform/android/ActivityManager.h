#pragma once

#include "platform/engine/core/Signal.h"

#include <string>

namespace Android {

// The activity plugin's events. The desktop raises the window-focus event from the engine's
// focus changes, passing the plugin's message text.
class ActivityManager {
public:
    // True when the window gained focus, false when it lost it.
    static Engine::Signal<bool>& onWindowFocusChangedEvent();
    // The plugin's message: "1" is a gain, any other text a loss.
    static void OnWindowFocusChanged(const std::string& message);
    // While above zero, a resume without a new intent (coming back from an external login screen)
    // is not announced as a return to the foreground.
    static void PushIgnoreNextOnResumeEventIfNoNewIntent();
    static void PopIgnoreNextOnResumeEventIfNoNewIntent();
    static int IgnoreNextOnResumeCount();
};

} // namespace Android
