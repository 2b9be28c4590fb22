// Runs the game executable, headless, on a data folder of the test's own: what a player or a
// script sees of start-up (exit codes, the terminal, the log file).

#include "base/logging/LogOutputs.h"
#include "platform/engine/storage/DataFolderLock.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/ui/FontAsset.h"
#include "tests/support/DevelopmentBuildOnly.h"
#include "tests/support/TempFolder.h"
#include "ui/rich_text_utilities/RichTextFallbacks.h"

#include <cctype>
#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ExecutableTest {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using TestSupport::ReadFile;
using TestSupport::TempFolder;
namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The game is built beside the test executables.
fs::path GameExecutable() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "brisevale";
}

fs::path LevelTesterExecutable() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "brisevale_level_tester";
}

// `resources` empty: the game's own resources.
GameRun RunGame(const TempFolder& scratch, std::vector<std::string> args, const fs::path& resources = {},
                const fs::path& executable = GameExecutable()) {
    const fs::path out = scratch.Path() / "stdout", err = scratch.Path() / "stderr";
    const std::string game = executable.string();
    args.insert(args.begin(), game);
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) _exit(126);
        if (!resources.empty()) ::setenv("BRISEVALE_RESOURCES", resources.c_str(), 1);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    GameRun run;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

// The shared libraries the dynamic loader maps for `executable` before its main, as it lists them
// when asked to trace instead of run.
std::string LibrariesLoadedAtStart(const TempFolder& scratch, const fs::path& executable) {
    const fs::path out = scratch.Path() / "loaded";
    const std::string program = executable.string();
    const pid_t child = ::fork();
    if (child == 0) {
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFd < 0 || ::dup2(outFd, 1) < 0) _exit(126);
        ::setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        ::execv(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return ReadFile(out);
}

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(GameExecutable())) << GameExecutable() << " is not built";
    }

    // The assets load on worker threads in real time, so a run that must see the boot end gives a
    // loaded machine more frames than the boot's quarter second needs.
    GameRun Game(std::vector<std::string> args = {}, const fs::path& resources = {}, int frames = 1200) {
        args.insert(args.begin(),
                    {"--headless", "--frames", std::to_string(frames), "--data-dir", data.Path().string()});
        return RunGame(scratch, std::move(args), resources);
    }

    // A copy of the game's resources for a test to damage.
    fs::path CopyOfResources() {
        const fs::path copy = scratch.Path() / "resources";
        fs::copy(TestSupport::ResourceRoot::GameResources(), copy, fs::copy_options::recursive);
        return copy;
    }

    TempFolder data, scratch;
    const fs::path logFile = data.Path() / KorvaneModules::KorvaneLogging::LogOutputs::FileName;
};

TEST_F(ExecutableTest, ASecondInstanceOnTheDataFolderSaysSoAndTouchesNothing) {
    const Engine::DataFolderLock firstInstance = Engine::DataFolderLock::Acquire(data.Path());
    ASSERT_TRUE(firstInstance.IsHeld()) << firstInstance.Error();

    const GameRun second = Game();
    EXPECT_EQ(second.exitCode, 3) << second.err;
    EXPECT_THAT(second.err, HasSubstr("another instance (process " + std::to_string(::getpid()) +
                                      ") is using the data folder"));
    EXPECT_FALSE(fs::exists(data.Path() / Engine::PlayerPrefs::FileName));
    EXPECT_FALSE(fs::exists(logFile));
}

// A new data folder on a read-only disk: the game starts and plays, saying on the terminal that
// nothing can be kept (the window says it too), and leaves the folder as it was.
TEST_F(ExecutableTest, ANewDataFolderThatTakesNoWritesIsPlayedWithoutSaving) {
    const TestSupport::UnwritableFolder unwritable(data.Path());
    if (!unwritable.Holds()) GTEST_SKIP() << "this machine cannot make a folder take no writes";

    const GameRun run = Game({"--offline"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, Not(HasSubstr("DataFolder.lock")));
    EXPECT_THAT(run.err, HasSubstr("no log file this run"));
    EXPECT_TRUE(fs::is_empty(data.Path()));
}

// A settings file that once hung the boot (a FIFO) or threw out of it (a folder): the game boots
// on the built-in keys, says why on the terminal and in the log file, and ends cleanly.
TEST_F(ExecutableTest, ABadSettingsFileIsReportedAndTheGameBootsOnTheBuiltInKeys) {
    ASSERT_EQ(::mkfifo((data.Path() / "secrets.json").c_str(), 0600), 0);
    const GameRun fifo = Game({"--log-level", "warning"});
    EXPECT_EQ(fifo.exitCode, 0) << fifo.err;
    EXPECT_THAT(fifo.out, HasSubstr("BootCompleted"));
    EXPECT_THAT(fifo.err, HasSubstr("error: BuildSecrets: The settings file secrets.json cannot be used"));
    const std::string log = ReadFile(logFile);
    EXPECT_THAT(log, HasSubstr(" Error BuildSecrets: The settings file secrets.json cannot be used"));
    EXPECT_THAT(log, Not(HasSubstr(" Info "))) << "--log-level warning keeps info lines out";

    fs::remove(data.Path() / "secrets.json");
    fs::create_directory(data.Path() / "secrets.json");
    const GameRun folder = Game();
    EXPECT_EQ(folder.exitCode, 0) << folder.err;
    EXPECT_THAT(folder.out, HasSubstr("BootCompleted"));
    // The default level keeps info lines; the earlier run's lines stay above them.
    EXPECT_THAT(ReadFile(logFile), ::testing::StartsWith(log));
    EXPECT_THAT(ReadFile(logFile), HasSubstr(" Info "));
}

// The tester quits as the game does: its composition is torn down before the process ends, so the
// sanitizers find nothing at exit; its command line is the game's common one.
TEST_F(ExecutableTest, TheLevelTesterRunsHeadlessAndQuitsCleanly) {
    if (!fs::exists(LevelTesterExecutable())) GTEST_SKIP() << "a development build's tool";
    const GameRun run = RunGame(scratch, {"--headless", "--frames=120", "--data-dir", data.Path().string()},
                                {}, LevelTesterExecutable());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("level list ready"));
    EXPECT_THAT(run.out, HasSubstr("done after 120 frames"));
    EXPECT_THAT(run.err, Not(HasSubstr("Sanitizer")));

    const GameRun bad = RunGame(scratch, {"--frames", "0"}, {}, LevelTesterExecutable());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_THAT(bad.err, HasSubstr("--frames needs a whole number of frames, at least 1"));
    EXPECT_THAT(bad.err, HasSubstr("usage: brisevale_level_tester"));
}

TEST_F(ExecutableTest, AMissingResourcesFolderIsAStartUpErrorNamingIt) {
    const fs::path missing = scratch.Path() / "no-resources";
    const GameRun run = Game({}, missing);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr("the resources folder " + missing.string() + " is missing"));
}

// Each damage once crashed the boot on a profile system that was never built. One boot of the
// game a case: each its own test, so that they run side by side.
struct ProfileFileDamage {
    const char* name;
    std::function<void(const fs::path& file, const std::string& shipped, const fs::path& outside)> damage;
};

void PrintTo(const ProfileFileDamage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedDefaultProfileFile : public ExecutableTest,
                                  public ::testing::WithParamInterface<ProfileFileDamage> {};

TEST_P(DamagedDefaultProfileFile, IsRefusedByNameAndTheBuiltInDefaultIsUsed) {
    const fs::path resources = CopyOfResources();
    const fs::path file = resources / "DefaultProfileData.json";
    const std::string shipped = ReadFile(file);
    const fs::path outside = scratch.Path() / "outside.json";
    TestSupport::WriteFile(outside, R"({"defaultProfileAvatarIds":["a"],"defaultProfileNames":["b"]})");
    fs::remove(file);
    GetParam().damage(file, shipped, outside);
    const GameRun run = Game({}, resources);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("BootCompleted"));
    EXPECT_THAT(run.err, HasSubstr("DefaultProfileData"));
    EXPECT_THAT(run.err, HasSubstr("DefaultProfileData refused; new profiles are named \"Player\""));
}

INSTANTIATE_TEST_SUITE_P(
    ExecutableTest, DamagedDefaultProfileFile,
    ::testing::Values(
        ProfileFileDamage{"Truncated",
                          [](const fs::path& file, const std::string& shipped, const fs::path&) {
                              TestSupport::WriteFile(file, shipped.substr(0, 40));
                          }},
        ProfileFileDamage{"ATopLevelArray", [](const fs::path& file, const std::string&,
                                               const fs::path&) { TestSupport::WriteFile(file, "[1,2]"); }},
        ProfileFileDamage{"DeepNesting",
                          [](const fs::path& file, const std::string&, const fs::path&) {
                              TestSupport::WriteFile(file,
                                                     std::string(100000, '[') + std::string(100000, ']'));
                          }},
        ProfileFileDamage{"EmptyLists",
                          [](const fs::path& file, const std::string&, const fs::path&) {
                              TestSupport::WriteFile(
                                  file, R"({"defaultProfileAvatarIds":[],"defaultProfileNames":[]})");
                          }},
        ProfileFileDamage{"ALinkOutOfTheResources",
                          [](const fs::path& file, const std::string&, const fs::path& outside) {
                              fs::create_symlink(outside, file);
                          }}),
    [](const ::testing::TestParamInfo<ProfileFileDamage>& info) { return std::string(info.param.name); });

TEST_F(ExecutableTest, ABadLogLevelIsAUsageError) {
    const GameRun run = Game({"--log-level", "loud"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("--log-level needs one of"));
}

// The help and the usage error name the same levels, and each of them is one the game takes.
TEST_F(ExecutableTest, TheHelpAndTheUsageErrorNameEveryLogLevelTheGameTakes) {
    using KorvaneModules::KorvaneLogging::Level;
    const GameRun help = RunGame(scratch, {"--help"});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const GameRun bad = Game({"--log-level", "loud"});
    for (int i = 0; i <= static_cast<int>(Level::Off); ++i) {
        std::string name(KorvaneModules::KorvaneLogging::LevelName(static_cast<Level>(i)));
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        SCOPED_TRACE(name);
        const std::string listed = "(keeps:|one of|,|or) " + name + "(,| |\n)";
        EXPECT_THAT(help.out, ::testing::ContainsRegex(listed));
        EXPECT_THAT(bad.err, ::testing::ContainsRegex(listed));
    }
}

// What the game logs reaches the terminal only as warnings and errors; the rest is in the file.
TEST_F(ExecutableTest, OnlyWarningsAndErrorsOfTheLogReachTheTerminal) {
    const GameRun run = Game({"--log-level", "trace"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(ReadFile(logFile));
    int belowWarning = 0, fromTheEngine = 0;
    for (std::string line; std::getline(lines, line);) {
        // "<time> <Level> <category>: <message>"
        std::istringstream fields(line);
        std::string time, level, category, message;
        fields >> time >> level >> category;
        std::getline(fields >> std::ws, message);
        if (level != "Info" && level != "Debug" && level != "Trace") continue;
        if (message.size() < 12) continue; // too short to tell apart from other lines
        ++belowWarning;
        if (category == "Engine:") ++fromTheEngine;
        EXPECT_THAT(run.err, Not(HasSubstr(message))) << line;
    }
    EXPECT_GT(belowWarning, 0);
    EXPECT_GT(fromTheEngine, 0) << "the engine's own info lines are among them";
}

// A fresh data folder: the boot hands over to the home screen and the first level is started at
// once, on the board screen.
TEST_F(ExecutableTest, AFreshPlayerIsSentIntoTheFirstLevelOnTheBoardScreen) {
    const GameRun run = Game();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string log = ReadFile(logFile);
    EXPECT_THAT(log, HasSubstr(" Info MainFlow: The home screen is shown"));
    EXPECT_THAT(log, HasSubstr("viewShown (UI) ViewName=\"GameboardCoreView\""));
    EXPECT_THAT(log, Not(HasSubstr("The level session ended early")));
}

// No cloud URL is configured: the boot's synchronization pass takes its failure path (the device
// registration is answered offline at once), the configuration keeps what the game ships, and the
// boot completes without waiting out the pass's time limit. Each unsent request is a debug line.
TEST_F(ExecutableTest, WithoutANetworkTheBootCompletesOnTheCloudFailurePaths) {
    const GameRun run = Game({"--log-level", "debug"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("BootCompleted"));
    const std::string log = ReadFile(logFile);
    EXPECT_THAT(log, HasSubstr("[network] CloudSynchronization Took "));
    EXPECT_THAT(
        log,
        HasSubstr(" Debug Korvane Qumo Core: /devices/v1/create-or-update - Client side connection error"));
    EXPECT_THAT(log,
                HasSubstr(" Debug Korvane Qumo Core: Request '/devices/v1/create-or-update' completed with "
                          "failure, response return code: 'ClientConnectionError', error: 'No cloud URL is "
                          "configured"));
    EXPECT_THAT(log, Not(HasSubstr("Error CloudConfiguration"))) << "offline, nothing is asked of it";
}

// --offline takes the device's network away as well as the server: the boot still completes, and the
// help names the option.
TEST_F(ExecutableTest, OfflineTakesTheNetworkAwayAndTheBootStillCompletes) {
    const GameRun run = Game({"--offline"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("BootCompleted"));
    const GameRun help = RunGame(scratch, {"--help"});
    EXPECT_THAT(help.out + help.err, HasSubstr("--offline"));
}

// A development build's smoke test starts once the game has booted and shows its lines on the
// terminal; --frames still ends the run.
TEST_F(ExecutableTest, TheSmokeTestStartsAfterTheBootAndReportsOnTheTerminal) {
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();
    const GameRun run = RunGame(scratch, {"--headless", "--offline", "--smoke-test", "--frames", "600",
                                          "--data-dir", data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("done after 600 frames"));
    const auto booted = run.out.find("BootCompleted");
    const auto started = run.out.find("[SmokeTest] Started.");
    ASSERT_NE(started, std::string::npos) << run.out;
    EXPECT_LT(booted, started);
    EXPECT_THAT(ReadFile(logFile), HasSubstr(" Info Engine: [SmokeTest] Started."));
}

// The sound mixer is a window's, SDL2 and SDL2_ttf a window's or a font file's, libcurl the
// network's: a start, headless or not, does not wait for the loader to map them and what they link
// (the display servers' clients, the sound servers', the session bus).
TEST_F(ExecutableTest, TheGameStartsWithoutLoadingTheWindowSoundFontOrNetworkLibraries) {
    const std::string libraries = LibrariesLoadedAtStart(scratch, GameExecutable());
    ASSERT_THAT(libraries, HasSubstr("libc.so.6")) << "the loader's list is read";
    for (const char* library :
         {"libSDL2-2.0", "libSDL2_ttf", "libSDL2_mixer", "libfluidsynth", "libfreetype", "libX11",
          "libwayland-client", "libpulse", "libasound", "libdbus", "libsystemd", "libcurl", "libgssapi_krb5"})
        EXPECT_THAT(libraries, Not(HasSubstr(library)));
    // A static game carries the C++ runtime; a shared game library shares the system's with its
    // executables.
    if (libraries.find("libbrisevale.so") == std::string::npos) {
        EXPECT_THAT(libraries, Not(HasSubstr("libstdc++")));
        EXPECT_THAT(libraries, Not(HasSubstr("libgcc_s")));
    }
}

// Nor does a headless boot open SDL2 or SDL2_ttf later: it draws nothing, and the fonts shipped
// with the game are the built-in sets. Only a device font that the rich text takes as a fallback
// is read through SDL2_ttf at boot, so a machine that has one says so instead.
TEST_F(ExecutableTest, AHeadlessBootNeverOpensTheWindowOrFontLibraries) {
    for (const std::string& path : Engine::UI::Font::GetPathsToOSFonts()) {
        std::string lower = path;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (std::string_view fragment : KorvaneModules::RichTextUtilities::RichTextFallbacks::FONT_FRAGMENTS)
            if (lower.find(fragment) != std::string::npos)
                GTEST_SKIP() << path << " is a device fallback font, which the boot reads through SDL2_ttf";
    }
    // The loader names every file it opens, at start and later, in a file of its own per process.
    const fs::path trace = scratch.Path() / "loader";
    ::setenv("LD_DEBUG", "files", 1);
    ::setenv("LD_DEBUG_OUTPUT", trace.c_str(), 1);
    const GameRun run = Game({"--offline"});
    ::unsetenv("LD_DEBUG");
    ::unsetenv("LD_DEBUG_OUTPUT");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("BootCompleted"));
    std::string opened;
    for (const auto& entry : fs::directory_iterator(scratch.Path()))
        if (entry.path().filename().string().starts_with("loader.")) opened += ReadFile(entry.path());
    ASSERT_THAT(opened, HasSubstr("file=libc.so.6")) << "the loader's trace is read";
    EXPECT_THAT(opened, Not(HasSubstr("libSDL2")));
    EXPECT_THAT(opened, Not(HasSubstr("libfreetype")));
}

// A new player's default run is offline: ten seconds of play leave the terminal free of warnings,
// errors and raw JSON, and the log file says once, at info level, that the game is offline.
TEST_F(ExecutableTest, ADefaultOfflineRunWritesNoWarningErrorOrRawJson) {
    const GameRun run =
        RunGame(scratch, {"--headless", "--frames", "600", "--data-dir", data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(run.out, HasSubstr("done after 600 frames"));
    const auto holdsRawJson = [](const std::string& text) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const auto start = line.find_first_not_of(" \t");
            if (start != std::string::npos && line[start] == '{') return true;
        }
        return text.find("\"returnCode\"") != std::string::npos;
    };
    EXPECT_FALSE(holdsRawJson(run.out)) << run.out;

    const std::string log = ReadFile(logFile);
    EXPECT_FALSE(holdsRawJson(log)) << "the refused requests' bodies are debug lines";
    EXPECT_THAT(log, Not(::testing::ContainsRegex(" (Warning|Error|Fatal) ")));
    EXPECT_THAT(log, Not(HasSubstr("Client side connection error")));
    const std::string offline = " Info Korvane Qumo Core: The game is offline";
    const auto first = log.find(offline);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find(offline, first + 1), std::string::npos) << "said once";
    EXPECT_THAT(log, HasSubstr(" Info Localization: Loaded language EN_US"));
}

} // namespace

} // namespace ExecutableTest
