#include "platform/android/ActivityManager.h"

#include "platform/android/AndroidMessages.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/player/RunState.h"
#include "platform/system/Context.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace Android {

namespace {

struct State {
    int count = 0;
    // Frames each pending pop still waits.
    std::vector<int> pendingPops;
    Engine::Player* hookedPlayer = nullptr;
    Engine::Subscription popHook;
};

// The run's: the count and the pops wait on the frames of one player, and go with it, so a new
// player (even one made at the old one's address) starts with nothing counted and hooks afresh.
State& S() {
    return Engine::RunState::Get<State>();
}

// Once per frame after the updates: the first frame a pop only waits, the second lowers the count.
void StepPendingPops() {
    auto& pops = S().pendingPops;
    for (int& framesLeft : pops)
        if (--framesLeft == 0) S().count = std::max(0, S().count - 1);
    std::erase(pops, 0);
}

void EnsurePopHook() {
    Engine::Player* running = Engine::Player::Running();
    if (running == nullptr || running == S().hookedPlayer) return;
    S().hookedPlayer = running;
    S().popHook = running->AddHook(Engine::FramePoint::AfterUpdate, [] { StepPendingPops(); });
}

// The plugin's events, per engine context as the engine's own life events they bridge: a game that
// a restart (or the next test) replaced is not called from the new run's messages.
struct Events {
    Engine::Signal<> resume;
    Engine::Signal<const std::string&> openUrl;
    Engine::Signal<> resumeNeverIgnored;
    Engine::Signal<> newIntent;
    Engine::Signal<bool> windowFocusChanged;
    Engine::Signal<bool> requestPermissionsResult;
    Engine::Signal<std::int32_t> trimMemory;
};

Events& E() {
    return System::Context::Get<Events>();
}

// The bridges from the engine's pause and focus changes, each made the first time its event is
// asked for. Context states of their own: the signal a bridge subscribes to was made before it, in
// its context or an outer one, so it outlives the bridge.
struct ResumeBridge {
    // The desktop's resume is the engine's change to not paused, sent as the plugin's message.
    Engine::Subscription bridge = Engine::Application::pauseChanged().Subscribe([](bool paused) {
        if (!paused) ActivityManager::OnResume();
    });
};
struct FocusBridge {
    Engine::Subscription bridge = Engine::Application::focusChanged().Subscribe(
        [](bool focused) { ActivityManager::OnWindowFocusChanged(focused ? "1" : "0"); });
};

} // namespace

Engine::Signal<>& ActivityManager::onResumeEvent() {
    System::Context::Get<ResumeBridge>();
    return E().resume;
}
Engine::Signal<const std::string&>& ActivityManager::onOpenUrlEvent() {
    return E().openUrl;
}
Engine::Signal<>& ActivityManager::onResumeNeverIgnoredEvent() {
    return E().resumeNeverIgnored;
}
Engine::Signal<>& ActivityManager::onNewIntentEvent() {
    return E().newIntent;
}
Engine::Signal<bool>& ActivityManager::onWindowFocusChangedEvent() {
    System::Context::Get<FocusBridge>();
    return E().windowFocusChanged;
}
Engine::Signal<bool>& ActivityManager::onRequestPermissionsResultEvent() {
    return E().requestPermissionsResult;
}
Engine::Signal<std::int32_t>& ActivityManager::onTrimMemoryEvent() {
    return E().trimMemory;
}

Engine::GameObject* ActivityManager::CreateReceiver() {
    EnsurePopHook();
    // The engine's focus and pause changes.
    onWindowFocusChangedEvent();
    onResumeEvent();
    return AndroidMessages::CreateListener(ObjectName, Receive);
}

void ActivityManager::Receive(const std::string& method, const std::string& text) {
    if (method == "onResume") return OnResume(text);
    if (method == "onOpenUrl") return OnOpenUrl(text);
    if (method == "onNewIntent") return OnNewIntent(text);
    if (method == "onWindowFocusChanged") return OnWindowFocusChanged(text);
    if (method == "onRequestPermissionsResult") return OnRequestPermissionsResult(text);
    if (method == "onTrimMemory") return OnTrimMemory(text);
    Engine::Debug::LogWarning("ActivityManager has no method " + method);
}

void ActivityManager::OnResume(const std::string&) {
    if (S().count <= 0) onResumeEvent().Raise();
    onResumeNeverIgnoredEvent().Raise();
    S().count = 0;
}

void ActivityManager::OnOpenUrl(const std::string& url) {
    onOpenUrlEvent().Raise(url);
}

void ActivityManager::OnNewIntent(const std::string&) {
    onNewIntentEvent().Raise();
    S().count = 0;
}

void ActivityManager::OnWindowFocusChanged(const std::string& message) {
    onWindowFocusChangedEvent().Raise(message == "1");
}

void ActivityManager::OnRequestPermissionsResult(const std::string& message) {
    std::string lower = message;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower != "true" && lower != "false") {
        Engine::Debug::LogWarning("ActivityManager: a permission result that is no flag was dropped");
        return;
    }
    onRequestPermissionsResultEvent().Raise(lower == "true");
}

void ActivityManager::OnTrimMemory(const std::string& message) {
    std::int32_t level = 0;
    const auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), level);
    if (message.empty() || error != std::errc() || end != message.data() + message.size()) {
        Engine::Debug::LogWarning("ActivityManager: a trim-memory level that is no number was dropped");
        return;
    }
    onTrimMemoryEvent().Raise(level);
}

void ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent() {
    ++S().count;
}

void ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent() {
    EnsurePopHook();
    S().pendingPops.push_back(2);
}

bool ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent() {
    return S().count > 0;
}

int ActivityManager::IgnoreNextOnResumeCount() {
    return S().count;
}

int ActivityManager::PendingPops() {
    return static_cast<int>(S().pendingPops.size());
}

} // namespace Android
