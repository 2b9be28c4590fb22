#include "platform/android/ActivityManager.h"

#include "platform/engine/loop/Application.h"

namespace Android {

Engine::Signal<bool>& ActivityManager::onWindowFocusChangedEvent() {
    static Engine::Signal<bool> event;
    // The bridge from the engine's focus changes lives as long as the event.
    static const Engine::Subscription bridge = Engine::Application::focusChanged().Subscribe(
        [](bool focused) { OnWindowFocusChanged(focused ? "1" : "0"); });
    return event;
}

void ActivityManager::OnWindowFocusChanged(const std::string& message) {
    onWindowFocusChangedEvent().Raise(message == "1");
}

namespace {
int& IgnoreResumeCount() {
    static int count = 0;
    return count;
}
} // namespace

void ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent() {
    ++IgnoreResumeCount();
}

void ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent() {
    if (IgnoreResumeCount() > 0) --IgnoreResumeCount();
}

int ActivityManager::IgnoreNextOnResumeCount() {
    return IgnoreResumeCount();
}

} // namespace Android
