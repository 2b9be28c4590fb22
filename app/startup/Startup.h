#pragma once

// What every executable of the game does before and after its own start: the command line's
// common options, the data and resources folders, the engine's paths and prefs store, the window
// or headless backend, the frame loop and the teardown.

#include "platform/engine/backend/IBackend.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/storage/DataFolderLock.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Player;
}

namespace Brisevale::Startup {

// Exit codes besides 0 (a clean run) and 1 (a failed run): a bad command line, and a data folder
// that another instance holds.
constexpr int kExitUsage = 2;
constexpr int kExitDataFolderInUse = 3;
constexpr int kDefaultHeadlessFrames = 600;

// The arguments one by one; "--name=value" gives its value inline, else the value is the next
// argument.
class ArgumentReader {
public:
    ArgumentReader(int argc, char** argv) : argc_(argc), argv_(argv) {}
    // Moves to the next argument; false past the last.
    bool Next();
    // "--frames" of "--frames=5".
    std::string_view Name() const { return name_; }
    // The argument as typed.
    std::string_view Raw() const { return argv_[index_]; }
    bool HasInlineValue() const { return inlineValue_.has_value(); }
    // The inline value, else the next argument (consumed); none at the end.
    std::optional<std::string_view> Value();
    // A switch: the name with no inline value.
    bool IsFlag(std::string_view name) const { return name_ == name && !inlineValue_; }

private:
    int argc_;
    char** argv_;
    int index_ = 0;
    std::string_view name_;
    std::optional<std::string_view> inlineValue_;
};

// The options every executable takes.
struct CommonOptions {
    bool headless = false;
    std::optional<int> frames;
    std::string dataDir;
    bool help = false;
};

enum class ParseStep { Taken, NotCommon, Failed };

// Reads the current argument when it is a common option; `error` says why on Failed.
ParseStep ParseCommonOption(ArgumentReader& reader, CommonOptions& options, std::string& error);
// A whole number of frames, at least 1.
std::optional<int> ParseFrames(std::string_view text);

std::string Env(const char* name);
bool HasDisplay();
// $BRISEVALE_RESOURCES, else the checkout's resources.
std::string ResourceRoot();
// `folderName` under $XDG_DATA_HOME, else under ~/.local/share, else "<folderName>-data" here.
std::string DefaultDataDir(std::string_view folderName);

// The data folder made and held for the run, and the resources found.
struct Folders {
    std::string dataDir;
    std::string resourceRoot;
    Engine::DataFolderLock lock;
};

// How a start that cannot go on tells the player, who may have started it from a desktop and
// would see nothing at all otherwise: a title and the reason.
using StartupAlert = std::function<void(const std::string& title, const std::string& reason)>;
// The system's alert in a window run (a message box the player closes), none headless, where the
// terminal's line says it all.
StartupAlert SystemStartupAlert(bool window);

// Null with the cause on stderr (prefixed by `program`), told through `alert` too, and `exitCode`
// set when either folder cannot be used.
std::optional<Folders> PrepareFolders(std::string_view program, const std::string& dataDir, int& exitCode,
                                      const StartupAlert& alert = {});

// The engine pointed at the folders and the command line, and the prefs store open; it is written
// on pause and on quit too, so a kill after either loses nothing. Closes the store when dropped.
class EngineSetup {
public:
    EngineSetup(const Folders& folders, int argc, char** argv);
    ~EngineSetup();
    EngineSetup(const EngineSetup&) = delete;
    EngineSetup& operator=(const EngineSetup&) = delete;

private:
    Engine::Subscription flushOnPause_;
    Engine::Subscription flushOnQuit_;
};

// A window unless `headless` or there is no display; headless when no window opens.
std::unique_ptr<Engine::IBackend> CreateBackend(std::string_view program, const std::string& windowTitle,
                                                bool headless);

// Steps the fibers after every frame's update. A routine that throws ends its fiber; the pool
// wraps the error, so the cause is written here and the run ends with a failure exit code.
class FiberStepper {
public:
    FiberStepper(Engine::Player& player, std::string program);

private:
    Engine::Subscription hook_;
};

// What a program starts on the player; kept until the loop ends.
using StartProgram = std::function<std::shared_ptr<void>(Engine::Player&)>;

// Runs `start` on a player over the backend and steps it until it quits or `frames` pass (none:
// until it quits), with the fibers stepped. Then the game is torn down while the process still
// runs: the fibers ended, the player and its scene destroyed and the fiber controller dropped
// with what its pooled routines held, so nothing of the game is left for static destruction.
struct RunOptions {
    bool headless = false;
    std::optional<int> frames;
    // How a headless run without `frames` ends, as its first line says.
    std::string headlessUntil = "until it quits";
};
int Run(std::string_view program, std::unique_ptr<Engine::IBackend> backend, const RunOptions& options,
        const StartProgram& start);

} // namespace Brisevale::Startup
