// The level tester: the game's composition with the tester scene in place of the main flow. A
// level list; a chosen level is played by itself with the frame-rate overlay, the boosters bar
// and continues, then the list comes back.

#include "app/composition/Boot.h"
#include "app/startup/Startup.h"
#include "base/logging/Log.h"
#include "base/logging/LogOutputs.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/recorder/LevelRecorder.h"
#include "devtools/level_testing/RaviZezu.h"
#include "devtools/level_testing/tester/LevelTesterScene.h"
#include "levels/asset_databases/LevelAssetDatabases.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace Startup = Brisevale::Startup;

constexpr const char* kProgram = "brisevale_level_tester";

void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: brisevale_level_tester [--headless] [--frames N] [--data-dir DIR]\n"
        "  --headless      run without a window (also when there is no display)\n"
        "  --frames N      run N frames, then exit (headless default: 600)\n"
        "  --data-dir DIR  the tester's data folder (default: ~/.local/share/brisevale-level-tester)\n",
        out);
}

// Gives the options, or nothing with the reason in error, which main prints above the usage text.
// This tool adds no options of its own, so one that is not common is an error.
std::optional<Startup::CommonOptions> ParseArguments(int argc, char** argv, std::string& error) {
    Startup::CommonOptions options;
    Startup::ArgumentReader reader(argc, argv);
    while (reader.Next()) {
        switch (Startup::ParseCommonOption(reader, options, error)) {
        case Startup::ParseStep::Taken:
            // Inside the switch this continues the while loop, going on to the next argument.
            continue;
        case Startup::ParseStep::Failed:
            return std::nullopt;
        case Startup::ParseStep::NotCommon:
            error = "unknown argument: " + std::string(reader.Raw());
            return std::nullopt;
        }
    }
    return options;
}

// The first registered instance of a type, or null when there is none, so a missing service does
// not stop the boot here.
template <class T> std::shared_ptr<T> Find(KorvaneModules::DI::IDIInstanceLocator& locator) {
    auto all = locator.GetAll<T>();
    return all.empty() ? nullptr : all.front();
}

// The game's boot, which then starts the tester scene instead of the main flow.
class LevelTesterBoot final : public Code::BootStrapping::Boot {
protected:
    // Not a coroutine itself: the services are looked up right away, while the locator is surely
    // alive, and only the routine that it returns runs later.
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
    // Takes the services by value because the coroutine outlives the call that made it; its frame
    // then owns them until the scene takes them over.
    Fibers::Routine StartTester(BoardEngineLevelTesting::LevelTesterServices services) {
        // The boot view is hidden before the level list shows; without a controller there is
        // nothing to hide.
        if (auto controller = BootViewController()) co_yield controller->HideBootView();
        std::printf("brisevale_level_tester: level list ready\n");
        // Output to a pipe or file is buffered, so without the flush a script waiting for this
        // line might not see it until much later.
        std::fflush(stdout);
        co_yield BoardEngineLevelTesting::LevelTesterScene::Run(std::move(services));
    }
};

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseArguments(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "brisevale_level_tester: %s\n", error.c_str());
        PrintUsage(stderr);
        return Startup::kExitUsage;
    }
    // Answered before any folder is prepared, so asking for help leaves the disk alone.
    if (options->help) {
        PrintUsage(stdout);
        return 0;
    }
    // Apart from the game's own folder: the tester's progress and prefs must not mix with a player's.
    int failure = 0;
    const auto folders = Startup::PrepareFolders(
        kProgram,
        options->dataDir.empty() ? Startup::DefaultDataDir("brisevale-level-tester") : options->dataDir,
        failure);
    // PrepareFolders reports its exit code through failure, which main passes on unchanged.
    if (!folders) return failure;
    // This object and the engine setup below are locals of main, so they last through the whole
    // run and are destroyed in reverse order after it.
    const KorvaneModules::KorvaneLogging::LogOutputs logOutputs(
        KorvaneModules::KorvaneLogging::Log::GetLogger(), folders->dataDir, {});
    const Startup::EngineSetup engine(*folders, argc, argv);
    auto backend = Startup::CreateBackend(kProgram, "Brisevale level tester", options->headless);
    // Taken from the backend that was really made, not from the option: without a display the run
    // is headless even if --headless was not given. It must be read before the backend is moved
    // into Run.
    const bool headless = !backend;
    std::optional<int> frames = options->frames;
    // A run without a window has nobody to close it, so it gets a frame limit. An explicit
    // --frames wins, and a windowed run without one stays unlimited.
    if (headless && !frames) frames = Startup::kDefaultHeadlessFrames;
    return Startup::Run(kProgram, std::move(backend), {.headless = headless, .frames = frames},
                        [](Engine::Player&) -> std::shared_ptr<void> {
                            Engine::GameObject* bootObject = Engine::GameObject::Create("Boot");
                            // Keeps the boot object when scenes change, as the boot routine runs
                            // on it.
                            Engine::Object::DontDestroyOnLoad(bootObject);
                            bootObject->AddComponent<LevelTesterBoot>();
                            // There is nothing that Run would have to keep alive for this program;
                            // the engine owns the boot object.
                            return nullptr;
                        });
}
