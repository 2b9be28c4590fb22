#pragma once

#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <string>

namespace Android {

// The activity plugin's callbacks, raised as static events on the main thread, and the
// ignore-next-resume count with which a feature that opens an external screen (a login page, an ad,
// a store dialog) keeps the resume after it from counting as a return to the foreground.
class ActivityManager {
public:
    static constexpr const char* ObjectName = "ActivityManager";

    // The activity resumed and the resume is not ignored.
    static Engine::Signal<>& onResumeEvent();
    static Engine::Signal<const std::string&>& onOpenUrlEvent();
    // The activity resumed (always).
    static Engine::Signal<>& onResumeNeverIgnoredEvent();
    static Engine::Signal<>& onNewIntentEvent();
    // True when the window gained focus, false when it lost it.
    static Engine::Signal<bool>& onWindowFocusChangedEvent();
    static Engine::Signal<bool>& onRequestPermissionsResultEvent();
    static Engine::Signal<std::int32_t>& onTrimMemoryEvent();

    // The scene object "ActivityManager" that receives the Android side's messages; made once,
    // kept across scene loads. The engine's own pause and focus changes reach it as the plugin's
    // "onResume" and "onWindowFocusChanged".
    static Engine::GameObject* CreateReceiver();

    // The messages, as the plugin sends them (each with one text argument).
    static void OnResume(const std::string& message = {});
    static void OnOpenUrl(const std::string& url);
    static void OnNewIntent(const std::string& intentBundle = {});
    // "1" is a gain, any other text ("true" included) a loss.
    static void OnWindowFocusChanged(const std::string& message);
    // "true" or "false" in any letter case; anything else raises nothing (logged).
    static void OnRequestPermissionsResult(const std::string& message);
    // A decimal 32-bit level; anything else raises nothing (logged).
    static void OnTrimMemory(const std::string& message);
    // One of the above by its message name; unknown names are logged and dropped.
    static void Receive(const std::string& method, const std::string& text);

    // The count and the pending pops are the run's: a new player starts with neither.
    // Adds one at once.
    static void PushIgnoreNextOnResumeEventIfNoNewIntent();
    // Lowers the count by one a frame later (never below 0), so a resume in the same frame as the
    // pop is still ignored. Without a running engine loop the pop waits for one.
    static void PopIgnoreNextOnResumeEventIfNoNewIntent();
    static bool IgnoreNextOnResumeEventIfNoNewIntent();
    static int IgnoreNextOnResumeCount();
    // Pops still waiting for their frame.
    static int PendingPops();
};

} // namespace Android
