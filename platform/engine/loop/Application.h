#pragma once

#include "platform/engine/core/Signal.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer, LinuxEditor };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The running application: where its files are, what it runs on, and its life events.
class Application {
public:
    // The resource root (read-only game data).
    static const std::string& dataPath();
    static void SetDataPath(std::string path);
    // The player's data folder (prefs, saves, downloads).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Files the app may lose at any time (downloads it can fetch again): "cache" in the data
    // folder unless set.
    static std::string temporaryCachePath();
    static void SetTemporaryCachePath(std::string path);

    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();
    static const std::string& version();
    static void SetVersion(std::string version);
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);

    static bool isPlaying();
    static bool isFocused();
    static bool isPaused();
    // -1: as fast as the backend presents.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Ends the run at the end of the current frame (OnApplicationQuit, then `quitting`).
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();

    // Raised once when the run ends.
    static Signal<>& quitting();
    static Signal<bool>& focusChanged();
    static Signal<bool>& pauseChanged();

    // Records the address for the game to show and for tests, and hands it to the URL opener
    // when a backend has set one; headless runs open nothing.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    // Backends: who opens addresses on the desktop (none to stop). Kept across run resets.
    static void SetURLOpener(std::function<void(const std::string&)> opener);

    // The arguments the app was started with, without the program's name (set by the app's main).
    static const std::vector<std::string>& commandLineArgs();
    static void SetCommandLineArgs(std::vector<std::string> args);

    // Raised with the link through which the already running app was opened again.
    static Signal<const std::string&>& deepLinkActivated();
    // Backends and tests: the running app was opened through this link.
    static void ActivateDeepLink(const std::string& url);

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Backends and tests: the window lost or got focus, the app went to the background or came
    // back. Each tells the behaviours and raises the event, only on a change.
    static void SetFocus(bool focused);
    static void SetPaused(bool paused);

    // The run state back to the start (paths, platform and version are kept).
    static void ResetRunState();

private:
    friend class Player;
    static void SetPlaying(bool playing);
};

} // namespace Engine
