// The level tester: the game's composition with the tester scene in place of the main flow. A
// level list; a chosen level is played by itself with the frame-rate overlay, the boosters bar
// and continues, then the list comes back.

#include "BuildPaths.h"
#include "app/composition/Boot.h"
#include "base/logging/Log.h"
#include "base/logging/LogOutputs.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "core/fibers/FiberCtrl.h"
#include "devtools/level_testing/RaviZezu.h"
#include "devtools/level_testing/tester/LevelTesterScene.h"
#include "levels/asset_databases/LevelAssetDatabases.h"
#include "platform/engine/backend/HeadlessBackend.h"
#include "platform/engine/backend/SdlBackend.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/DataFolderLock.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
constexpr int kDefaultHeadlessFrames = 600;
constexpr int kExitUsage = 2;
constexpr int kExitDataFolderInUse = 3;

struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::string dataDir;
    bool help = false;
};

void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: brisevale_level_tester [--headless] [--frames N] [--data-dir DIR]\n"
        "  --headless      run without a window (also when there is no display)\n"
        "  --frames N      run N frames, then exit (headless default: 600)\n"
        "  --data-dir DIR  the tester's data folder (default: ~/.local/share/brisevale-level-tester)\n",
        out);
}

std::optional<Options> ParseArguments(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames" || arg == "--data-dir") {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            const std::string_view value = argv[++i];
            if (arg == "--data-dir") {
                options.dataDir = value;
                continue;
            }
            int frames = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
            if (ec != std::errc() || end != value.data() + value.size() || frames < 1) {
                error = "--frames needs a whole number of frames, at least 1";
                return std::nullopt;
            }
            options.frames = frames;
        } else {
            error = "unknown argument: " + std::string(arg);
            return std::nullopt;
        }
    }
    return options;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Apart from the game's own folder: the tester's progress and prefs must not mix with a player's.
std::string DefaultDataDir() {
    if (const std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/brisevale-level-tester";
    if (const std::string home = Env("HOME"); !home.empty())
        return home + "/.local/share/brisevale-level-tester";
    return (std::filesystem::current_path() / "brisevale-level-tester-data").string();
}

std::string ResourceRoot() {
    if (const std::string overridden = Env("BRISEVALE_RESOURCES"); !overridden.empty()) return overridden;
    return BRISEVALE_RESOURCE_ROOT;
}

bool HasDisplay() {
    return !Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty();
}

template <class T> std::shared_ptr<T> Find(KorvaneModules::DI::IDIInstanceLocator& locator) {
    auto all = locator.GetAll<T>();
    return all.empty() ? nullptr : all.front();
}

// The game's boot, which then starts the tester scene instead of the main flow.
class LevelTesterBoot final : public Code::BootStrapping::Boot {
protected:
    Fibers::Routine StartGame(KorvaneModules::DI::IDIInstanceLocator& locator) override {
        BoardEngineLevelTesting::LevelTesterServices services;
        services.gameboardAccess = Find<BoardEngine::IGameboardAccess>(locator);
        services.levelDatabases =
            Find<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseGetter>(locator);
        services.levelRecorder = Find<BoardEngine::ILevelRecorder>(locator);
        services.raviZezuFactory = Find<BoardEngineLevelTesting::IRaviZezuFactory>(locator);
        return StartTester(std::move(services));
    }

private:
    Fibers::Routine StartTester(BoardEngineLevelTesting::LevelTesterServices services) {
        if (auto controller = BootViewController()) co_yield controller->HideBootView();
        std::printf("brisevale_level_tester: level list ready\n");
        std::fflush(stdout);
        co_yield BoardEngineLevelTesting::LevelTesterScene::Run(std::move(services));
    }
};

// Steps the fibers after every frame's update; a routine that throws ends the run with a failure.
class FiberStepper {
public:
    explicit FiberStepper(Engine::Player& player) {
        hook_ = player.AddHook(Engine::FramePoint::AfterUpdate, [] {
            try {
                Fibers::FiberCtrl::instance().Update();
            } catch (const Fibers::FiberCtrl::FiberUnhandledException& e) {
                std::fprintf(stderr, "brisevale_level_tester: a routine failed: %s\n", e.what());
                Engine::Application::Quit(1);
            }
        });
    }

private:
    Engine::Subscription hook_;
};

int Run(Engine::Player& player, bool headless, std::optional<int> frames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int ran = 0;
    const int limit = frames.value_or(headless ? kDefaultHeadlessFrames : 0);
    while (player.isRunning() && (limit == 0 || ran < limit)) {
        if (headless) {
            player.Step(kHeadlessFrameSeconds);
            ++ran;
            continue;
        }
        const auto now = Clock::now();
        const std::chrono::duration<double> elapsed = now - last;
        if (elapsed.count() < 1.0 / 60.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 60.0) - elapsed);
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
        std::fprintf(stderr, "brisevale_level_tester: %s\n", error.c_str());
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
        std::fprintf(stderr, "brisevale_level_tester: cannot use the data folder %s\n", dataDir.c_str());
        return 1;
    }
    const Engine::DataFolderLock lock = Engine::DataFolderLock::Acquire(dataDir);
    if (!lock.IsHeld()) {
        std::fprintf(stderr, "brisevale_level_tester: %s\n", lock.Error().c_str());
        return lock.GetStatus() == Engine::DataFolderLock::Status::HeldElsewhere ? kExitDataFolderInUse : 1;
    }
    const std::string resourceRoot = ResourceRoot();
    if (!std::filesystem::is_directory(resourceRoot, ec)) {
        std::fprintf(stderr, "brisevale_level_tester: the resources folder %s is missing\n",
                     resourceRoot.c_str());
        return 1;
    }
    const KorvaneModules::KorvaneLogging::LogOutputs logOutputs(
        KorvaneModules::KorvaneLogging::Log::GetLogger(), dataDir, {});
    Engine::Application::SetCommandLineArgs(std::vector<std::string>(argv + 1, argv + argc));
    Engine::Application::SetDataPath(resourceRoot);
    Engine::Application::SetPersistentDataPath(dataDir);

    std::unique_ptr<Engine::IBackend> backend;
    if (!options->headless && HasDisplay()) {
        backend = Engine::SdlBackend::Create("Brisevale level tester");
        if (!backend)
            std::fprintf(stderr, "brisevale_level_tester: no window could be opened; running headless\n");
    }
    const bool headless = !backend;
    if (headless) backend = std::make_unique<Engine::HeadlessBackend>();

    Engine::Resources::SetRoot(resourceRoot);
    Engine::PlayerPrefs::Open(dataDir);
    Engine::Subscription flushOnQuit =
        Engine::Application::quitting().Subscribe([] { Engine::PlayerPrefs::Flush(); });
    int exitCode = 0;
    {
        Engine::Player player(std::move(backend));
        const FiberStepper fibers(player);
        Engine::GameObject* bootObject = Engine::GameObject::Create("Boot");
        Engine::Object::DontDestroyOnLoad(bootObject);
        bootObject->AddComponent<LevelTesterBoot>();
        exitCode = Run(player, headless, options->frames);
        Fibers::FiberCtrl::TerminateAll();
    }
    Engine::PlayerPrefs::Close();
    return exitCode;
}
