// The command line's common options, as every executable of the game reads them.

#include "app/startup/Startup.h"

#include "tests/support/TempFolder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace StartupTest {

namespace {

using namespace Brisevale::Startup;

struct Parsed {
    CommonOptions options;
    std::vector<std::string> others; // arguments that are not common options, as typed
    std::string error;
    bool failed = false;
};

Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "program");
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    Parsed parsed;
    ArgumentReader reader(static_cast<int>(argv.size()), argv.data());
    while (reader.Next()) {
        const ParseStep step = ParseCommonOption(reader, parsed.options, parsed.error);
        if (step == ParseStep::Failed) {
            parsed.failed = true;
            break;
        }
        if (step == ParseStep::NotCommon) parsed.others.emplace_back(reader.Raw());
    }
    return parsed;
}

TEST(StartupTest, ReadsTheCommonOptionsWithInlineOrSeparateValues) {
    const Parsed parsed = Parse({"--headless", "--frames", "30", "--offline", "--data-dir=/tmp/x", "-h"});
    ASSERT_FALSE(parsed.failed) << parsed.error;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 30);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/x");
    EXPECT_TRUE(parsed.options.help);
    EXPECT_EQ(parsed.others, std::vector<std::string>{"--offline"}) << "left to the program";
    EXPECT_EQ(Parse({"--frames=7"}).options.frames, 7);
}

TEST(StartupTest, BadValuesAreErrorsNamingTheOption) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--frames"}, "--frames needs a whole number of frames, at least 1"},
        {{"--frames", "0"}, "--frames needs a whole number of frames, at least 1"},
        {{"--frames=12x"}, "--frames needs a whole number of frames, at least 1"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, at least 1"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--data-dir="}, "--data-dir needs a folder"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = Parse(c.args);
        EXPECT_TRUE(parsed.failed) << c.args.front();
        EXPECT_EQ(parsed.error, c.error) << c.args.front();
    }
    // A switch given a value is not the switch: the program calls it unknown.
    const Parsed flag = Parse({"--headless=yes"});
    EXPECT_FALSE(flag.options.headless);
    EXPECT_EQ(flag.others, std::vector<std::string>{"--headless=yes"});
}

TEST(StartupTest, TheDefaultDataFolderFollowsTheEnvironment) {
    const std::string xdg = Env("XDG_DATA_HOME"), home = Env("HOME");
    ::setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(DefaultDataDir("brisevale-level-tester"), "/data/brisevale-level-tester");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/p", 1);
    EXPECT_EQ(DefaultDataDir("brisevale"), "/home/p/.local/share/brisevale");
    if (xdg.empty())
        ::unsetenv("XDG_DATA_HOME");
    else
        ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
}

// Started from a desktop, a failed start has no terminal to say why in: the alert tells the
// player, naming the folder and the system's reason, and the run fails.
TEST(StartupTest, AFolderThatCannotBeOpenedIsToldThroughTheAlert) {
    const TestSupport::TempFolder temp("startup-alert");
    const std::string file = temp.Write("not-a-folder", "x").string();
    // A file where the folder should be, and a folder that would have to be made under a file.
    const std::string cases[] = {file, file + "/data"};
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::string>> told;
        int exitCode = 0;
        ::testing::internal::CaptureStderr();
        const auto folders = PrepareFolders(
            "brisevale", c, exitCode,
            [&](const std::string& title, const std::string& reason) { told.emplace_back(title, reason); });
        const std::string terminal = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(folders) << c;
        EXPECT_EQ(exitCode, 1);
        ASSERT_EQ(told.size(), 1u) << c;
        EXPECT_EQ(told[0].first, "The game cannot start");
        // The folder, and the system's reason after it.
        const std::string& reason = told[0].second;
        EXPECT_NE(reason.find(c + "\n("), std::string::npos) << reason;
        EXPECT_GT(reason.size(), reason.find(c + "\n(") + c.size() + 4) << reason;
        EXPECT_NE(terminal.find("brisevale: cannot use the data folder " + c), std::string::npos) << terminal;
    }
    // A folder that opens is no news.
    int exitCode = 1;
    bool alerted = false;
    const auto folders = PrepareFolders("brisevale", (temp.Path() / "data").string(), exitCode,
                                        [&](const std::string&, const std::string&) { alerted = true; });
    EXPECT_TRUE(folders);
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(alerted);
    // Headless the terminal's line is the whole telling.
    EXPECT_FALSE(SystemStartupAlert(false));
    EXPECT_TRUE(SystemStartupAlert(true));
}

} // namespace

} // namespace StartupTest
