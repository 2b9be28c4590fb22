/*
 * Takes a program from its command line to its exit code: options are parsed, the data folder is
 * locked, the engine is pointed at its paths, and a player is stepped until it stops or its frame
 * count is reached. PrepareFolders comes before EngineSetup, which needs the Folders it returns,
 * and CreateBackend's result goes to Run. A null backend is a normal value along that path and
 * means a headless run. Run owns the player, the fiber hook and the started program, and its
 * teardown order matters because pooled routines can still hold parts of the game.
 */
#include "app/startup/Startup.h"

#include "BuildPaths.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/runtime_tools/ThreadEnumerator.h"
#include "platform/android/NativeDialogs.h"
#include "platform/engine/backend/HeadlessBackend.h"
#include "platform/engine/backend/SdlBackend.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/FramePacing.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"
#include "services/crash_reporting/CrashReporting.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <thread>
#include <vector>

namespace Brisevale::Startup {
namespace {

// Headless time is simulated: each step advances the game by 1/60 s however long it really took,
// so 600 frames step through 10 s.
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

// An exception_ptr can only be read by rethrowing it. A null pointer gives an empty text, and a
// thrown value that is no std::exception gives "unknown error".
std::string InnerMessage(const std::exception_ptr& inner) {
    if (!inner) return "";
    try {
        std::rethrow_exception(inner);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Steps as fast as the machine allows, with no sleep between frames. Without a frame count the
// loop ends only when the player stops running.
int RunHeadless(std::string_view program, Engine::Player& player, const RunOptions& options) {
    const std::string name(program);
    const std::optional<int> frames = options.frames;
    if (frames)
        std::printf("%s: headless, %d frames\n", name.c_str(), *frames);
    else
        std::printf("%s: headless, %s\n", name.c_str(), options.headlessUntil.c_str());
    int ran = 0;
    while (player.isRunning() && (!frames || ran < *frames)) {
        player.Step(kHeadlessFrameSeconds);
        ++ran;
        // The last frame is left to the closing line: a run of 600 frames reports progress at 300
        // only.
        if (frames && ran % 300 == 0 && ran < *frames)
            std::printf("%s: frame %d/%d\n", name.c_str(), ran, *frames);
    }
    std::printf("%s: done after %d frames, %.2f s of game time\n", name.c_str(), ran,
                Engine::Time::realtimeSinceStartupAsDouble());
    return Engine::Application::exitCode();
}

// Paces frames against a steady clock, which a change of the system time cannot move. Each pass
// either waits and starts over or steps exactly one frame, so `ran` counts steps and not passes.
int RunWindowed(Engine::Player& player, std::optional<int> frames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    Engine::FramePacing pacing;
    int ran = 0;
    while (player.isRunning() && (!frames || ran < *frames)) {
        // Read anew on each pass, so a target changed by the game applies from the next frame. A
        // target of zero or less falls back to 60, a base interval of about 16.7 ms.
        const int fps =
            Engine::Application::targetFrameRate() > 0 ? Engine::Application::targetFrameRate() : 60;
        const auto frameLength =
            std::chrono::duration<double>(pacing.Interval(1.0 / fps, player.backend().AmbientMoving()));
        auto now = Clock::now();
        std::chrono::duration<double> elapsed = now - last;
        if (elapsed < frameLength) {
            // At rest, input steps the next frame at once; otherwise the frames keep their rate.
            if (!pacing.resting()) {
                // A sleep may overshoot, so the loop goes back to measure the time again instead
                // of assuming the frame is due.
                std::this_thread::sleep_for(frameLength - elapsed);
                continue;
            }
            // The wait is bounded by what is left of the interval. When it reports no event, the
            // loop measures again and steps once the interval has passed.
            if (!player.backend().WaitForEvent((frameLength - elapsed).count())) continue;
            pacing.Wake();
            // The wait itself took time; with the old reading, Step would get too short a frame
            // and `last` would lie in the past.
            now = Clock::now();
            elapsed = now - last;
        }
        // Taken before the step, so the time Step spends counts towards the next frame's interval.
        last = now;
        player.Step(elapsed.count());
        pacing.FrameDone(player.backend().FrameChanged());
        ++ran;
    }
    return Engine::Application::exitCode();
}

} // namespace

// index_ starts at 0, the program's own name, so the first call lands on argv[1]. The views point
// into argv, which must outlive the reader.
bool ArgumentReader::Next() {
    if (index_ + 1 >= argc_) return false;
    ++index_;
    name_ = argv_[index_];
    inlineValue_.reset();
    // Only names starting with "--" are split, and at the first '=': "--data-dir=a=b" gives
    // "--data-dir" and "a=b", while "-x=1" stays whole.
    if (const auto eq = name_.find('='); name_.starts_with("--") && eq != std::string_view::npos) {
        inlineValue_ = name_.substr(eq + 1);
        name_ = name_.substr(0, eq);
    }
    return true;
}

// Without an inline value each call consumes one more argument, so call it once per option. The
// next argument is taken even if it looks like an option itself.
std::optional<std::string_view> ArgumentReader::Value() {
    if (inlineValue_) return inlineValue_;
    if (index_ + 1 < argc_) return std::string_view(argv_[++index_]);
    return std::nullopt;
}

// The whole text must be the number: "12x" stops early at 'x' and is refused, as are "", "0", "+5"
// and a value too large for int.
std::optional<int> ParseFrames(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// On NotCommon nothing has been consumed, so the caller can still try the same argument as its own
// option. A switch given a value, such as "--headless=1", is NotCommon too.
ParseStep ParseCommonOption(ArgumentReader& reader, CommonOptions& options, std::string& error) {
    if (reader.IsFlag("--headless")) {
        options.headless = true;
    } else if (reader.IsFlag("--help") || reader.IsFlag("-h")) {
        options.help = true;
    } else if (reader.Name() == "--frames") {
        // A missing value and an unusable one end in the same error: "--frames --headless" takes
        // "--headless" as the value and fails to parse it.
        const auto text = reader.Value();
        const auto frames = text ? ParseFrames(*text) : std::nullopt;
        if (!frames) {
            error = "--frames needs a whole number of frames, at least 1";
            return ParseStep::Failed;
        }
        options.frames = frames;
    } else if (reader.Name() == "--data-dir") {
        const auto text = reader.Value();
        if (!text || text->empty()) {
            error = "--data-dir needs a folder";
            return ParseStep::Failed;
        }
        options.dataDir = std::string(*text);
    } else {
        return ParseStep::NotCommon;
    }
    return ParseStep::Taken;
}

// Unset and empty variables both come back as "", and the callers here treat both as not set.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool HasDisplay() {
    return !Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty();
}

// The environment wins over the path built in through BRISEVALE_RESOURCE_ROOT. With neither,
// "resources" is relative to the working directory.
std::string ResourceRoot() {
    if (const std::string overridden = Env("BRISEVALE_RESOURCES"); !overridden.empty()) return overridden;
#ifdef BRISEVALE_RESOURCE_ROOT
    return BRISEVALE_RESOURCE_ROOT;
#else
    return "resources";
#endif
}

// With the name "game" and HOME as "/home/u" this gives "/home/u/.local/share/game". The folder is
// not created here; PrepareFolders does that.
std::string DefaultDataDir(std::string_view folderName) {
    const std::string name(folderName);
    if (const std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/" + name;
    if (const std::string home = Env("HOME"); !home.empty()) return home + "/.local/share/" + name;
    return (std::filesystem::current_path() / (name + "-data")).string();
}

// The empty function returned for a headless run is what PrepareFolders tests for before it calls
// the alert.
StartupAlert SystemStartupAlert(bool window) {
    if (!window) return {};
    return [](const std::string& title, const std::string& reason) {
        Android::NativeDialogs::ShowStartupAlert(title, reason, true);
    };
}

std::optional<Folders> PrepareFolders(std::string_view program, const std::string& dataDir, int& exitCode,
                                      const StartupAlert& alert) {
    const std::string name(program);
    // Set to failure first, so each refusal below leaves with 1 unless it sets another code;
    // success clears it at the very end.
    exitCode = 1;
    const auto refuse = [&](const std::string& cause, const std::string& forPlayer) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), cause.c_str());
        if (alert) alert("The game cannot start", forPlayer);
        return std::nullopt;
    };
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // A folder that already exists is no error to create_directories, so later runs pass here as
    // the first one does.
    if (ec || !std::filesystem::is_directory(dataDir)) {
        const std::string why = ec ? ec.message() : "not a folder";
        return refuse("cannot use the data folder " + dataDir + ": " + why,
                      "The folder that keeps your progress cannot be opened:\n" + dataDir + "\n(" + why +
                          ")");
    }
    // Held until the process ends: a second instance on this folder would overwrite our saves.
    Engine::DataFolderLock lock = Engine::DataFolderLock::Acquire(dataDir);
    if (!lock.IsHeld()) {
        if (lock.GetStatus() == Engine::DataFolderLock::Status::HeldElsewhere) {
            // The result of refuse is dropped because this case needs its own exit code, set over
            // the 1 from above.
            refuse(lock.Error(), "The game is already running on this computer. Close it to start again.");
            exitCode = kExitDataFolderInUse;
            return std::nullopt;
        }
        return refuse(lock.Error(), "The folder that keeps your progress cannot be opened:\n" + dataDir +
                                        "\n(" + lock.Error() + ")");
    }
    // Without its resources the game cannot compose itself; say which folder it looked for.
    std::string resourceRoot = ResourceRoot();
    if (!std::filesystem::is_directory(resourceRoot, ec)) {
        return refuse("the resources folder " + resourceRoot + " is missing or not a folder",
                      "The game's files are missing:\n" + resourceRoot + "\nInstall the game again.");
    }
    exitCode = 0;
    // The lock moves into the result, so the caller must keep the Folders alive for as long as the
    // game may write its saves.
    return Folders{dataDir, std::move(resourceRoot), std::move(lock)};
}

EngineSetup::EngineSetup(const Folders& folders, int argc, char** argv) {
    // argv[0] is left out, and the range needs argc to be at least 1.
    Engine::Application::SetCommandLineArgs(std::vector<std::string>(argv + 1, argv + argc));
    Engine::Application::SetDataPath(folders.resourceRoot);
    Engine::Application::SetPersistentDataPath(folders.dataDir);
    Engine::Resources::SetRoot(folders.resourceRoot);
    Engine::PlayerPrefs::Open(folders.dataDir);
    flushOnPause_ = Engine::Application::pauseChanged().Subscribe([](bool paused) {
        if (paused) Engine::PlayerPrefs::Flush();
    });
    flushOnQuit_ = Engine::Application::quitting().Subscribe([] { Engine::PlayerPrefs::Flush(); });
}

EngineSetup::~EngineSetup() {
    // Both subscriptions go before the store closes, so that no pause or quit signal can flush a
    // closed store.
    flushOnPause_.Reset();
    flushOnQuit_.Reset();
    Engine::PlayerPrefs::Close();
}

// Returns null for every headless case, including a window that failed to open; Run then supplies
// the headless backend.
std::unique_ptr<Engine::IBackend> CreateBackend(std::string_view program, const std::string& windowTitle,
                                                bool headless) {
    std::unique_ptr<Engine::IBackend> backend;
    if (!headless && HasDisplay()) {
        backend = Engine::SdlBackend::Create(windowTitle);
        if (!backend)
            std::fprintf(stderr, "%s: no window could be opened; running headless\n",
                         std::string(program).c_str());
    }
    return backend;
}

FiberStepper::FiberStepper(Engine::Player& player, std::string program) {
    hook_ = player.AddHook(Engine::FramePoint::AfterUpdate, [program = std::move(program)] {
        try {
            // Only the pool's wrapped error is caught here; any other exception leaves the hook.
            Fibers::FiberCtrl::instance().Update();
        } catch (const Fibers::FiberCtrl::FiberUnhandledException& e) {
            const std::string cause = InnerMessage(e.InnerException()) + e.what();
            std::fprintf(stderr, "%s: a routine failed: %s\n", program.c_str(), cause.c_str());
            // Crash reporting, once started, shows the player its unexpected-error alert and quits.
            if (!KorvaneModules::CrashReporting::UnhandledExceptionController::Handle(cause))
                Engine::Application::Quit(1);
        }
    });
}

int Run(std::string_view program, std::unique_ptr<Engine::IBackend> backend, const RunOptions& options,
        const StartProgram& start) {
    // Decided before the null backend is replaced on the next line, after which the two cases
    // would look alike.
    const bool headless = options.headless || !backend;
    if (!backend) backend = std::make_unique<Engine::HeadlessBackend>();
    int exitCode = 0;
    {
        // Locals are destroyed in reverse order: what `start` returned goes first, then the fiber
        // hook, then the player they both depend on.
        Engine::Player player(std::move(backend));
        const FiberStepper fibers(player, std::string(program));
        const std::shared_ptr<void> started = start(player);
        exitCode = headless ? RunHeadless(program, player, options) : RunWindowed(player, options.frames);
        // Work handed to the workers (a cloud answer being decoded) ends while the game it reads
        // still stands, not during the process's static teardown.
        KorvaneModules::RuntimeTools::StopWorkers();
        Fibers::FiberCtrl::TerminateAll();
    }
    // The boot and what it started run on the controller's pool, whose routines hold parts of the
    // game and are never stepped again; dropping the controller ends them here, while the fibers'
    // per-thread state still exists, and not in the process's static teardown.
    Fibers::FiberCtrl::ResetInstance();
    return exitCode;
}

} // namespace Brisevale::Startup
