// The game executable: parses the command line, sets up the engine and runs the loop.

#include "app/composition/Boot.h"
#include "app/startup/Startup.h"
#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "base/logging/LogOutputs.h"
#include "boot/profiling/BootProfilerSample.h"
#include "core/fibers/FiberCtrl.h"
#include "game/smoke_test/SmokeTest.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using KorvaneModules::KorvaneLogging::Level;
namespace Startup = Brisevale::Startup;

constexpr const char* kProgram = "brisevale";
constexpr const char* kLogLevelVariable = "BRISEVALE_LOG_LEVEL";

struct Options : Startup::CommonOptions {
    std::optional<Level> logLevel;
    bool offline = false;
    bool smokeTest = false;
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

// Null with `error` set on a bad command line.
std::optional<Options> ParseArguments(int argc, char** argv, std::string& error) {
    Options options;
    Startup::ArgumentReader reader(argc, argv);
    while (reader.Next()) {
        switch (Startup::ParseCommonOption(reader, options, error)) {
        case Startup::ParseStep::Taken:
            continue;
        case Startup::ParseStep::Failed:
            return std::nullopt;
        case Startup::ParseStep::NotCommon:
            break;
        }
        if (reader.IsFlag("--offline")) {
            options.offline = true;
        } else if (reader.IsFlag("--smoke-test")) {
            options.smokeTest = true;
        } else if (reader.Name() == "--log-level") {
            const auto text = reader.Value();
            const auto level = text ? KorvaneModules::KorvaneLogging::ParseLevel(*text) : std::nullopt;
            if (!level) {
                error = "--log-level needs one of " + LevelNames(", ");
                return std::nullopt;
            }
            options.logLevel = level;
        } else if (reader.Name() == "--deep-link") {
            // Read by the game's deep-link retriever from the command line.
            if (!reader.Value()) {
                error = "--deep-link needs a link";
                return std::nullopt;
            }
        } else {
            error = "unknown argument: " + std::string(reader.Raw());
            return std::nullopt;
        }
    }
    return options;
}

// The log file's level: the command line, else the environment, else the default.
Level FileLogLevel(const Options& options, std::string& warning) {
    if (options.logLevel) return *options.logLevel;
    const std::string fromEnvironment = Startup::Env(kLogLevelVariable);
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
        // Read as it happens through a pipe as well (the boot benchmark waits for the line).
        std::fflush(stdout);
    }

    Code::BootStrapping::Boot& boot_;
    Engine::Subscription hook_;
    int lastPercent_ = -1;
    bool printed_ = false;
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
    std::unique_ptr<BootReport> report;
    std::unique_ptr<SmokeTestRun> smokeTest;
};

// The game's start-up: the boot object of the first scene, whose boot component composes the game
// and runs the loading phases on the fiber pool.
Game StartGame(Engine::Player& player, bool smokeTest) {
    Game game;
    Engine::GameObject* bootObject = Engine::GameObject::Create("Boot");
    Engine::Object::DontDestroyOnLoad(bootObject);
    auto* boot = bootObject->AddComponent<Code::BootStrapping::Boot>();
    game.report = std::make_unique<BootReport>(player, *boot);
    if (smokeTest) game.smokeTest = std::make_unique<SmokeTestRun>(player, *boot);
    return game;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseArguments(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "brisevale: %s\n", error.c_str());
        PrintUsage(stderr);
        return Startup::kExitUsage;
    }
    if (options->help) {
        PrintUsage(stdout);
        return 0;
    }

    int failure = 0;
    const auto folders = Startup::PrepareFolders(
        kProgram, options->dataDir.empty() ? Startup::DefaultDataDir("brisevale") : options->dataDir, failure,
        Startup::SystemStartupAlert(!options->headless && Startup::HasDisplay()));
    if (!folders) return failure;

    std::string levelWarning;
    const Level fileLevel = FileLogLevel(*options, levelWarning);
    const KorvaneModules::KorvaneLogging::LogOutputs logOutputs(
        KorvaneModules::KorvaneLogging::Log::GetLogger(), folders->dataDir, {.fileLevel = fileLevel});
    if (!levelWarning.empty())
        KorvaneModules::KorvaneLogging::Log::Warning(kCategory, [&] { return levelWarning; });

    const Startup::EngineSetup engine(*folders, argc, argv);
    auto backend = Startup::CreateBackend(kProgram, "Brisevale", options->headless);
    const bool headless = !backend;
    // A development build's plain headless run is the smoke test playing the shipped levels.
    bool smokeTest = options->smokeTest || (headless && !options->frames);
    if (smokeTest && !Brisevale::Build::IsDevelopmentBuild()) {
        if (options->smokeTest)
            std::fprintf(stderr, "brisevale: the smoke test is in development builds only\n");
        smokeTest = false;
    }
    std::optional<int> frames = options->frames;
    if (headless && !frames && !smokeTest) frames = Startup::kDefaultHeadlessFrames;

    const bool offline = options->offline;
    return Startup::Run(
        kProgram, std::move(backend),
        {.headless = headless, .frames = frames, .headlessUntil = "until the smoke test ends"},
        [offline, smokeTest](Engine::Player& player) -> std::shared_ptr<void> {
            // A desktop always has a network as far as the engine knows; --offline
            // stands for a phone without one, so that the screens' own offline
            // answers show. The player starts a run reachable, so this comes after it.
            if (offline)
                Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
            return std::make_shared<Game>(StartGame(player, smokeTest));
        });
}
