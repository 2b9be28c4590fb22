/*
 * Holds the application's settings and run flags in one state object per engine context, and its
 * events in a second one. Most methods just read or write a field there. Focus and pause changes
 * do more: they store the new value, tell the scene's behaviours, then raise the matching signal.
 * Quit ends nothing itself; it leaves a flag and an exit code to be read through quitRequested and
 * exitCode.
 */
#include "platform/engine/loop/Application.h"

#include "platform/engine/core/Scene.h"
#include "platform/system/Context.h"

namespace Engine {
namespace {

// Fields of two lifetimes sit side by side here. ResetRunState restores the flags, frame rate,
// quit request, opened URLs and reachability, while the paths, platform, version, identifier,
// arguments and opener outlast it. A new field needs a decision on which group it joins.
struct ApplicationState {
    std::string dataPath;
    std::string persistentDataPath;
    std::string temporaryCachePath;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string version = "1.0";
    std::string identifier = "com.brisevale.game";
    bool playing = false;
    bool focused = true;
    bool paused = false;
    int targetFrameRate = -1;
    bool quitRequested = false;
    int exitCode = 0;
    std::vector<std::string> openedURLs;
    std::vector<std::string> commandLineArgs;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::function<void(const std::string&)> opener;
};

// Per engine context: what a test sets (its data folder, a quit, the URLs it opened) goes with it.
ApplicationState& State() {
    return System::Context::Get<ApplicationState>();
}

// Returns a reference so that SetURLOpener can assign through it.
std::function<void(const std::string&)>& Opener() {
    return State().opener;
}

// The run's life events, per engine context as well: a game that a restart (or the next test)
// replaced is never called from the new run's pause or quit. A subscription that outlives its
// context holds only a weak reference to the signal, and lets go of nothing when it ends.
struct ApplicationSignals {
    Signal<> quitting;
    Signal<bool> focusChanged;
    Signal<bool> pauseChanged;
    Signal<const std::string&> deepLinkActivated;
};

ApplicationSignals& Signals() {
    return System::Context::Get<ApplicationSignals>();
}

} // namespace

const std::string& Application::dataPath() {
    return State().dataPath;
}
void Application::SetDataPath(std::string path) {
    State().dataPath = std::move(path);
}
const std::string& Application::persistentDataPath() {
    return State().persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    State().persistentDataPath = std::move(path);
}
// Returns by value because the fallback is built on each call and never stored, so it follows
// later changes of the data folder. With "/data/p" as that folder and no cache path set, the
// result is "/data/p/cache".
std::string Application::temporaryCachePath() {
    const ApplicationState& state = State();
    // With both paths empty the result stays empty, rather than becoming "/cache" at the root of
    // the file system.
    if (!state.temporaryCachePath.empty() || state.persistentDataPath.empty())
        return state.temporaryCachePath;
    return state.persistentDataPath + "/cache";
}
void Application::SetTemporaryCachePath(std::string path) {
    State().temporaryCachePath = std::move(path);
}

RuntimePlatform Application::platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}
bool Application::isMobilePlatform() {
    return State().platform == RuntimePlatform::Android || State().platform == RuntimePlatform::IPhonePlayer;
}
const std::string& Application::version() {
    return State().version;
}
void Application::SetVersion(std::string version) {
    State().version = std::move(version);
}
const std::string& Application::identifier() {
    return State().identifier;
}
void Application::SetIdentifier(std::string identifier) {
    State().identifier = std::move(identifier);
}

bool Application::isPlaying() {
    return State().playing;
}
bool Application::isFocused() {
    return State().focused;
}
bool Application::isPaused() {
    return State().paused;
}
int Application::targetFrameRate() {
    return State().targetFrameRate;
}
// Zero and negative rates all become -1, so readers have one value to test for: 60 stays 60, while
// 0 and -5 give -1.
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

// A second call before the run ends replaces the exit code, so the last one counts.
void Application::Quit(int exitCode) {
    State().quitRequested = true;
    State().exitCode = exitCode;
}
bool Application::quitRequested() {
    return State().quitRequested;
}
int Application::exitCode() {
    return State().exitCode;
}

Signal<>& Application::quitting() {
    return Signals().quitting;
}
Signal<bool>& Application::focusChanged() {
    return Signals().focusChanged;
}
Signal<bool>& Application::pauseChanged() {
    return Signals().pauseChanged;
}

// The address is recorded before the opener runs, so openedURLs already holds it if the opener
// looks or throws.
void Application::OpenURL(const std::string& url) {
    State().openedURLs.push_back(url);
    // Calling an empty std::function throws, hence the test.
    if (Opener()) Opener()(url);
}
void Application::SetURLOpener(std::function<void(const std::string&)> opener) {
    Opener() = std::move(opener);
}
const std::vector<std::string>& Application::openedURLs() {
    return State().openedURLs;
}

const std::vector<std::string>& Application::commandLineArgs() {
    return State().commandLineArgs;
}
void Application::SetCommandLineArgs(std::vector<std::string> args) {
    State().commandLineArgs = std::move(args);
}

Signal<const std::string&>& Application::deepLinkActivated() {
    return Signals().deepLinkActivated;
}
void Application::ActivateDeepLink(const std::string& url) {
    deepLinkActivated().Raise(url);
}

NetworkReachability Application::internetReachability() {
    return State().reachability;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    State().reachability = reachability;
}

// The new value is stored before anyone is told, so a handler that reads isFocused sees it, and
// one that sets the same value again returns at the first line instead of recursing.
void Application::SetFocus(bool focused) {
    if (State().focused == focused) return;
    State().focused = focused;
    Scene::BroadcastApplicationFocus(focused);
    focusChanged().Raise(focused);
}

// Same order as SetFocus: the state first, then the behaviours, then the signal's subscribers.
void Application::SetPaused(bool paused) {
    if (State().paused == paused) return;
    State().paused = paused;
    Scene::BroadcastApplicationPause(paused);
    pauseChanged().Raise(paused);
}

// Writes the fields directly, so resetting a paused or unfocused app broadcasts nothing and raises
// no event. Subscriptions live in ApplicationSignals and are left alone.
void Application::ResetRunState() {
    ApplicationState& s = State();
    s.playing = false;
    s.focused = true;
    s.paused = false;
    s.targetFrameRate = -1;
    s.quitRequested = false;
    s.exitCode = 0;
    s.openedURLs.clear();
    s.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Application::SetPlaying(bool playing) {
    State().playing = playing;
}

} // namespace Engine
