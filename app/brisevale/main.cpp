// The game executable: parses the command line, sets up the engine and runs the loop.

#include "BuildPaths.h"
#include "app/composition/Boot.h"
#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "base/logging/LogOutputs.h"
#include "boot/profiling/BootProfilerSample.h"
#include "core/fibers/FiberCtrl.h"
#include "game/smoke_test/SmokeTest.h"
#include "platform/engine/backend/HeadlessBackend.h"
#include "platform/engine/backend/SdlBackend.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/DataFolderLock.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using KorvaneModules::KorvaneLogging::Level;

constexpr int kDefaultHeadlessFrames = 600;
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
// Exit codes besides 0 (a clean run) and 1 (a failed run): a bad command line, and a data
// folder that another instance holds.
constexpr int kExitUsage = 2;
constexpr int kExitDataFolderInUse = 3;
constexpr const char* kLogLevelVariable = "BRISEVALE_LOG_LEVEL";

struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::string dataDir;
    std::optional<Level> logLevel;
    bool offline = false;
    bool smokeTest = false;
    bool help = false;
};

// "trace, debug, ... or off": every name the parser accepts, so the help and the error that
// name the levels can never disagree with it.
std::string LevelNames(std::string_view lastSeparator) {
    using KorvaneModules::KorvaneLogging::LevelName;
    std::string names;
    constexpr int last = static_cast<int>(Level::Off);
    for (int i = 0; i <= last; ++i) {
        if (i > 0) names += i == last ? lastSeparator : std::string_view(", ");
        std::string name(LevelName(static_cast<Level>(i)));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        names += name;
    }
    return names;
}

void PrintUsage(std::FILE* out) {
    std::fputs("usage: brisevale [--headless] [--offline] [--frames N] [--data-dir DIR] [--log-level LEVEL]\n"
               "                 [--deep-link URL] [--smoke-test]\n"
               "  --headless         run without a window (also when there is no display)\n"
               "  --offline          the device reports no network, as a phone in flight mode\n"
               "  --frames N         run N frames, then exit (headless default: 600; in a development\n"
               "                     build, headless without --frames plays the smoke test to its end)\n"
               "  --smoke-test       play the game unattended until no level is left (development\n"
               "                     builds); --frames still ends the run\n"
               "  --data-dir DIR     the player's data folder (default: ~/.local/share/brisevale)\n",
               out);
    std::fprintf(out,
                 "  --log-level LEVEL  what the log file in the data folder keeps: %s\n"
                 "                     (default: $BRISEVALE_LOG_LEVEL, else info); the terminal gets\n"
                 "                     warnings and errors only\n",
                 LevelNames(" or ").c_str());
    std::fputs("  --deep-link URL    open the game as through this link\n", out);
}

std::optional<int> ParseFrames(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// Null with `error` set on a bad command line.
std::optional<Options> ParseArguments(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> inlineValue;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) return inlineValue;
            if (i + 1 < argc) return std::string_view(argv[++i]);
            return std::nullopt;
        };
        if (arg == "--headless" && !inlineValue) {
            options.headless = true;
        } else if (arg == "--offline" && !inlineValue) {
            options.offline = true;
        } else if (arg == "--smoke-test" && !inlineValue) {
            options.smokeTest = true;
        } else if ((arg == "--help" || arg == "-h") && !inlineValue) {
            options.help = true;
        } else if (arg == "--frames") {
            const auto text = value();
            const auto frames = text ? ParseFrames(*text) : std::nullopt;
            if (!frames) {
                error = "--frames needs a whole number of frames, at least 1";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (arg == "--data-dir") {
            const auto text = value();
            if (!text || text->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            options.dataDir = std::string(*text);
        } else if (arg == "--log-level") {
            const auto text = value();
            const auto level = text ? KorvaneModules::KorvaneLogging::ParseLevel(*text) : std::nullopt;
            if (!level) {
                error = "--log-level needs one of " + LevelNames(", ");
                return std::nullopt;
            }
            options.logLevel = level;
        } else if (arg == "--deep-link") {
            // Read by the game's deep-link retriever from the command line.
            if (!value()) {
                error = "--deep-link needs a link";
                return std::nullopt;
            }
        } else {
            error = "unknown argument: " + std::string(argv[i]);
            return std::nullopt;
        }
    }
    return options;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string DefaultDataDir() {
    if (const std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/brisevale";
    if (const std::string home = Env("HOME"); !home.empty()) return home + "/.local/share/brisevale";
    return (std::filesystem::current_path() / "brisevale-data").string();
}

std::string ResourceRoot() {
    if (const std::string overridden = Env("BRISEVALE_RESOURCES"); !overridden.empty()) return overridden;
#ifdef BRISEVALE_RESOURCE_ROOT
    return BRISEVALE_RESOURCE_ROOT;
#else
    return "resources";
#endif
}

bool HasDisplay() {
    return !Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty();
}

// The log file's level: the command line, else the environment, else the default.
Level FileLogLevel(const Options& options, std::string& warning) {
    if (options.logLevel) return *options.logLevel;
    const std::string fromEnvironment = Env(kLogLevelVariable);
    if (fromEnvironment.empty()) return KorvaneModules::KorvaneLogging::LogOutputs::DefaultFileLevel;
    if (const auto level = KorvaneModules::KorvaneLogging::ParseLevel(fromEnvironment)) return *level;
    warning = std::string(kLogLevelVariable) + " is not a log level; the log file keeps " +
              std::string(KorvaneModules::KorvaneLogging::LevelName(
                  KorvaneModules::KorvaneLogging::LogOutputs::DefaultFileLevel)) +
              " and above";
    return KorvaneModules::KorvaneLogging::LogOutputs::DefaultFileLevel;
}

class LauncherCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LauncherCategory() : NamedLogCategory("Brisevale") {}
};
const LauncherCategory kCategory;

// Reports the boot on the terminal: the loading bar as it moves, then the boot profile once the
// boot is ready to play.
class BootReport {
public:
    BootReport(Engine::Player& player, Code::BootStrapping::Boot& boot) : boot_(boot) {
        hook_ = player.AddHook(Engine::FramePoint::EndOfFrame, [this] { Report(); });
    }

private:
    void Report() {
        if (const auto trackers = boot_.ProgressTrackers()) {
            const int percent = static_cast<int>(trackers->CalculateProgressPercent() * 100.0f);
            if (percent != lastPercent_) std::printf("brisevale: loading %d%%\n", percent);
            lastPercent_ = percent;
        }
        const auto marker = KorvaneModules::BootingWithDI::BootBaseForDI::ReadyToPlayMarker();
        if (printed_ || !marker ||
            marker->GetState() != KorvaneModules::BootProfiler::BootMarker::State::Ended)
            return;
        printed_ = true;
        std::printf("brisevale: BootCompleted after %lld ms\n", static_cast<long long>(marker->DurationMs()));
        if (const auto profile = KorvaneModules::BootProfiler::SamplesContainers::DefaultContainer())
            for (const auto& sample : profile->Samples)
                std::printf("brisevale: boot profile %-28s %6lld ms\n", sample.Name.c_str(),
                            static_cast<long long>(sample.DurationMs));
    }

    Code::BootStrapping::Boot& boot_;
    Engine::Subscription hook_;
    int lastPercent_ = -1;
    bool printed_ = false;
};

// Steps the fibers after every frame's update. A routine that throws ends its fiber; the pool
// wraps the error, so the cause is written here and the run ends with a failure exit code.
class FiberStepper {
public:
    explicit FiberStepper(Engine::Player& player) {
        hook_ = player.AddHook(Engine::FramePoint::AfterUpdate, [] { Step(); });
    }

private:
    static void Step() {
        try {
            Fibers::FiberCtrl::instance().Update();
        } catch (const Fibers::FiberCtrl::FiberUnhandledException& e) {
            std::fprintf(stderr, "brisevale: a routine failed: %s%s\n",
                         InnerMessage(e.InnerException()).c_str(), e.what());
            Engine::Application::Quit(1);
        }
    }

    static std::string InnerMessage(const std::exception_ptr& inner) {
        if (!inner) return "";
        try {
            std::rethrow_exception(inner);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "unknown error";
        }
    }

    Engine::Subscription hook_;
};

// Starts the smoke test once the game has booted and ends the run when the test stops (at the
// no-more-levels screen). The test writes its progress to the engine console at info level, which
// the terminal does not show; its lines are shown here on stdout as well.
class SmokeTestRun {
public:
    SmokeTestRun(Engine::Player& player, Code::BootStrapping::Boot& boot) : boot_(boot) {
        hook_ = player.AddHook(Engine::FramePoint::EndOfFrame, [this] { Check(); });
        previousSink_ = Engine::Debug::SetSink([this](Engine::LogType type, const std::string& message) {
            if (type == Engine::LogType::Log && message.starts_with("[SmokeTest] ")) {
                std::printf("%s\n", message.c_str());
                std::fflush(stdout);
            }
            if (previousSink_)
                previousSink_(type, message);
            else
                std::fprintf(stderr, "%s\n", message.c_str());
        });
    }
    ~SmokeTestRun() { Engine::Debug::SetSink(std::move(previousSink_)); }
    SmokeTestRun(const SmokeTestRun&) = delete;
    SmokeTestRun& operator=(const SmokeTestRun&) = delete;

private:
    void Check() {
        if (done_) return;
        if (smokeTest_) {
            if (!smokeTest_->IsRunning()) {
                done_ = true;
                Engine::Application::Quit(0);
            }
            return;
        }
        const auto marker = KorvaneModules::BootingWithDI::BootBaseForDI::ReadyToPlayMarker();
        if (!marker || marker->GetState() != KorvaneModules::BootProfiler::BootMarker::State::Ended) return;
        auto* container = boot_.DIContainer();
        auto all = container ? container->InstanceLocator().GetAll<KorvaneModules::SmokeTest::ISmokeTest>()
                             : std::vector<std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest>>{};
        if (all.empty()) {
            std::fprintf(stderr, "brisevale: this game has no smoke test to run\n");
            done_ = true;
            Engine::Application::Quit(1);
            return;
        }
        smokeTest_ = all.front();
        // Placements would only put offers and prompts in the way of the levels.
        smokeTest_->Start(true);
    }

    Code::BootStrapping::Boot& boot_;
    Engine::Subscription hook_;
    Engine::Debug::Sink previousSink_;
    std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTest> smokeTest_;
    bool done_ = false;
};

struct Game {
    std::unique_ptr<FiberStepper> fibers;
    std::unique_ptr<BootReport> report;
    std::unique_ptr<SmokeTestRun> smokeTest;
};

// The game's start-up: the boot object of the first scene, whose boot component composes the game
// and runs the loading phases on the fiber pool.
Game StartGame(Engine::Player& player, bool smokeTest) {
    Game game;
    game.fibers = std::make_unique<FiberStepper>(player);
    Engine::GameObject* bootObject = Engine::GameObject::Create("Boot");
    Engine::Object::DontDestroyOnLoad(bootObject);
    auto* boot = bootObject->AddComponent<Code::BootStrapping::Boot>();
    game.report = std::make_unique<BootReport>(player, *boot);
    if (smokeTest) game.smokeTest = std::make_unique<SmokeTestRun>(player, *boot);
    return game;
}

// Without `frames` the run lasts until the game quits (the smoke test ends it).
int RunHeadless(Engine::Player& player, std::optional<int> frames) {
    if (frames)
        std::printf("brisevale: headless, %d frames\n", *frames);
    else
        std::printf("brisevale: headless, until the smoke test ends\n");
    int ran = 0;
    while (player.isRunning() && (!frames || ran < *frames)) {
        player.Step(kHeadlessFrameSeconds);
        ++ran;
        if (frames && ran % 300 == 0 && ran < *frames) std::printf("brisevale: frame %d/%d\n", ran, *frames);
    }
    std::printf("brisevale: done after %d frames, %.2f s of game time\n", ran,
                Engine::Time::realtimeSinceStartupAsDouble());
    return Engine::Application::exitCode();
}

int RunWindowed(Engine::Player& player, std::optional<int> frames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int ran = 0;
    while (player.isRunning() && (!frames || ran < *frames)) {
        const int fps =
            Engine::Application::targetFrameRate() > 0 ? Engine::Application::targetFrameRate() : 60;
        const auto frameLength = std::chrono::duration<double>(1.0 / fps);
        const auto now = Clock::now();
        const std::chrono::duration<double> elapsed = now - last;
        if (elapsed < frameLength) {
            std::this_thread::sleep_for(frameLength - elapsed);
            continue;
        }
        last = now;
        player.Step(elapsed.count());
        ++ran;
    }
    return Engine::Application::exitCode();
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseArguments(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "brisevale: %s\n", error.c_str());
        PrintUsage(stderr);
        return kExitUsage;
    }
    if (options->help) {
        PrintUsage(stdout);
        return 0;
    }

    const std::string dataDir = options->dataDir.empty() ? DefaultDataDir() : options->dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        std::fprintf(stderr, "brisevale: cannot use the data folder %s: %s\n", dataDir.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return 1;
    }
    // Held until the process ends: a second instance on this folder would overwrite our saves.
    const Engine::DataFolderLock lock = Engine::DataFolderLock::Acquire(dataDir);
    if (!lock.IsHeld()) {
        std::fprintf(stderr, "brisevale: %s\n", lock.Error().c_str());
        return lock.GetStatus() == Engine::DataFolderLock::Status::HeldElsewhere ? kExitDataFolderInUse : 1;
    }

    // Without its resources the game cannot compose itself; say which folder it looked for.
    const std::string resourceRoot = ResourceRoot();
    if (!std::filesystem::is_directory(resourceRoot, ec)) {
        std::fprintf(stderr, "brisevale: the resources folder %s is missing or not a folder\n",
                     resourceRoot.c_str());
        return 1;
    }

    std::string levelWarning;
    const Level fileLevel = FileLogLevel(*options, levelWarning);
    const KorvaneModules::KorvaneLogging::LogOutputs logOutputs(
        KorvaneModules::KorvaneLogging::Log::GetLogger(), dataDir, {.fileLevel = fileLevel});
    if (!levelWarning.empty())
        KorvaneModules::KorvaneLogging::Log::Warning(kCategory, [&] { return levelWarning; });

    Engine::Application::SetCommandLineArgs(std::vector<std::string>(argv + 1, argv + argc));
    Engine::Application::SetDataPath(resourceRoot);
    Engine::Application::SetPersistentDataPath(dataDir);

    std::unique_ptr<Engine::IBackend> backend;
    if (!options->headless && HasDisplay()) {
        backend = Engine::SdlBackend::Create("Brisevale");
        if (!backend) std::fprintf(stderr, "brisevale: no window could be opened; running headless\n");
    }
    const bool headless = !backend;
    if (headless) backend = std::make_unique<Engine::HeadlessBackend>();
    // A development build's plain headless run is the smoke test playing the shipped levels.
    bool smokeTest = options->smokeTest || (headless && !options->frames);
    if (smokeTest && !Brisevale::Build::IsDevelopmentBuild()) {
        if (options->smokeTest)
            std::fprintf(stderr, "brisevale: the smoke test is in development builds only\n");
        smokeTest = false;
    }
    std::optional<int> frames = options->frames;
    if (headless && !frames && !smokeTest) frames = kDefaultHeadlessFrames;

    // The prefs store is written on pause and on quit too, so a kill after either loses nothing.
    Engine::Resources::SetRoot(resourceRoot);
    Engine::PlayerPrefs::Open(dataDir);
    Engine::Subscription flushOnPause = Engine::Application::pauseChanged().Subscribe([](bool paused) {
        if (paused) Engine::PlayerPrefs::Flush();
    });
    Engine::Subscription flushOnQuit =
        Engine::Application::quitting().Subscribe([] { Engine::PlayerPrefs::Flush(); });

    int exitCode = 0;
    {
        Engine::Player player(std::move(backend));
        // A desktop always has a network as far as the engine knows; --offline stands for a phone
        // without one, so that the screens' own offline answers show. The player starts a run
        // reachable, so this comes after it.
        if (options->offline)
            Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
        const Game game = StartGame(player, smokeTest);
        exitCode = headless ? RunHeadless(player, frames) : RunWindowed(player, frames);
        Fibers::FiberCtrl::TerminateAll();
    }
    Engine::PlayerPrefs::Close();
    return exitCode;
}
