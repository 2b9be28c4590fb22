/*
 * Drives the logging outputs end to end, from Log and Engine::Debug calls to the text that lands
 * on a terminal stream and in a log file. The fixture installs a logger of its own as the
 * process-wide one and puts the earlier one back afterwards; LogOutputs is then attached to that
 * logger for as long as the object lives. Further tests use RotatingFileTransport directly for
 * refusal to open, rotation by size, cutting of long lines and continuing an existing file. A last
 * one covers the parsing of level names.
 */
#include "base/logging/LogOutputs.h"

#include "base/logging/Log.h"
#include "platform/system/Clock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace LogOutputsTest {

using namespace KorvaneModules::KorvaneLogging;
using ::testing::HasSubstr;
using TestSupport::ReadFile;
using TestSupport::TempFolder;
namespace fs = std::filesystem;

namespace {

const NamedLogCategory kNet("Net");

// A terminal stand-in the test can read back.
class Terminal {
public:
    // tmpfile removes its file when the stream is closed, so nothing is left behind.
    Terminal() : file_(std::tmpfile()) {}
    ~Terminal() { std::fclose(file_); }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    std::FILE* stream() const { return file_; }
    // Flushes what was written, reads from the start and then seeks back to the end. The seek lets
    // later writes append, and C requires a repositioning between reading and writing on one
    // stream.
    std::string Text() const {
        std::fflush(file_);
        std::rewind(file_);
        std::string text;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            text.append(buffer, n);
        std::fseek(file_, 0, SEEK_END);
        return text;
    }

private:
    std::FILE* file_;
};

// The file's lines without their time stamps.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(file));
    // The stamp contains no space, so cutting after the first one leaves level, category and
    // message. In a line without a space, find gives npos, npos + 1 wraps to 0 and the whole line
    // is kept.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
}

class LogOutputsTest : public ::testing::Test {
protected:
    // SetLogger returns the logger it replaces, which TearDown needs to restore the process-wide
    // state for other tests.
    void SetUp() override { previous = Log::SetLogger(logger); }
    void TearDown() override { Log::SetLogger(previous); }

    // Messages are passed as callables, so a text is built when an output wants it. One line per
    // level lets a test read an output's threshold from what arrives.
    void WriteOneOfEach() {
        Log::Trace(kNet, [] { return std::string("trace"); });
        Log::Debug(kNet, [] { return std::string("debug"); });
        Log::Info(kNet, [] { return std::string("info"); });
        Log::Warning(kNet, [] { return std::string("request timed out"); });
        Log::Error(kNet, [] { return std::string("error"); });
    }

    std::shared_ptr<Logger> logger = std::make_shared<Logger>();
    std::shared_ptr<Logger> previous;
    TempFolder data;
    // The outputs write to this stream but are locals of the test bodies, so they are gone before
    // the fixture closes it.
    Terminal terminal;
    // Built from data, so it must stay declared after it: members are initialized in declaration
    // order.
    const fs::path logFile = data.Path() / LogOutputs::FileName;
};

TEST_F(LogOutputsTest, WarningsReachTheTerminalAndEveryLineAtTheFileLevelReachesTheFile) {
    // The engine console's sink before the outputs; it takes the process-wide logger too, so the
    // test's own logger goes back in place after it.
    TestSupport::LogCapture before;
    Log::SetLogger(logger);
    {
        // The inner block ends the outputs' life before the checks, which matters for the last
        // part of the test: the engine sink is handed back when they are destroyed.
        const LogOutputs outputs(*logger, data.Path(), {.console = terminal.stream()});
        int built = 0;
        Log::Debug(kNet, [&] {
            ++built;
            return std::string("debug");
        });
        EXPECT_EQ(built, 0) << "a line below every output's level is never built";
        WriteOneOfEach();
        // Engine messages get the category Engine in the file, while the terminal shows them
        // without one; PlayerPrefs is part of the message itself.
        Engine::Debug::LogWarning("PlayerPrefs: cannot save");
        Engine::Debug::Log("loaded");
    }
    // The engine's info line goes to the file only, as the game's own info lines do.
    EXPECT_EQ(terminal.Text(),
              "warning: Net: request timed out\nerror: Net: error\nwarning: PlayerPrefs: cannot save\n");
    EXPECT_EQ(Lines(logFile), (std::vector<std::string>{
                                  "Info Net: info", "Warning Net: request timed out", "Error Net: error",
                                  "Warning Engine: PlayerPrefs: cannot save", "Info Engine: loaded"}));
    // While the outputs were alive they took the engine's messages, so the earlier capture saw
    // none of them; the error logged next must reach it again.
    EXPECT_TRUE(before.Empty()) << before.Text();

    Engine::Debug::LogError("after the outputs");
    EXPECT_EQ(before.Count(Engine::LogType::Error), 1);
}

TEST_F(LogOutputsTest, TheFileKeepsItsConfiguredLevel) {
    const struct {
        Level level;
        std::vector<std::string> fileLines;
    } cases[] = {
        {Level::Trace,
         {"Trace Net: trace", "Debug Net: debug", "Info Net: info", "Warning Net: request timed out",
          "Error Net: error"}},
        {Level::Error, {"Error Net: error"}},
        {Level::Off, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LevelName(c.level));
        // A removed file and a fresh logger give each case a clean start, so lines from the
        // previous level cannot be counted.
        fs::remove(logFile);
        logger = std::make_shared<Logger>();
        Log::SetLogger(logger);
        const LogOutputs outputs(*logger, data.Path(), {.fileLevel = c.level, .console = terminal.stream()});
        // The terminal is shared by the cases, so the check compares with what it already held.
        // The two expected lines stay the same even with the file level at Off: fileLevel does not
        // affect the terminal.
        const std::string terminalBefore = terminal.Text();
        WriteOneOfEach();
        EXPECT_EQ(Lines(logFile), c.fileLines);
        EXPECT_EQ(terminal.Text(), terminalBefore + "warning: Net: request timed out\nerror: Net: error\n");
    }
}

TEST_F(LogOutputsTest, ALogFileThatCannotBeOpenedIsReportedAndTheTerminalStillWorks) {
    // A directory under the log's name makes opening it as a file fail.
    fs::create_directory(logFile);
    const LogOutputs outputs(*logger, data.Path(), {.console = terminal.stream()});
    EXPECT_FALSE(outputs.File()->IsOpen());
    Log::Error(kNet, [] { return std::string("error"); });
    EXPECT_THAT(terminal.Text(), HasSubstr("warning: Logging: no log file this run: "));
    EXPECT_THAT(terminal.Text(), HasSubstr("error: Net: error\n"));
}

// A FIFO once held the start forever in the open, waiting for a reader.
TEST(RotatingFileTransportTest, AFifoInTheLogsPlaceIsRefusedWithoutWaitingWithOrWithoutAReader) {
    TempFolder data;
    const fs::path path = data.Path() / "game.log";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    {
        const RotatingFileTransport file(path, {});
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.OpenError(), path.string() + " is not a regular file");
    }
    // A non-blocking open for reading returns at once even without a writer. With a reader
    // present, opening the FIFO for writing would succeed, so the refusal has to come from the
    // file's type and not from a failed open.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const RotatingFileTransport file(path, {});
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.OpenError(), path.string() + " is not a regular file");
    ::close(reader);
}

TEST(RotatingFileTransportTest, RotatesBySizeKeepingTheNewestFilesInOrder) {
    TempFolder data;
    const fs::path path = data.Path() / "game.log";
    // A fake clock gives known stamps of constant length, which the byte counts below rely on.
    auto clock =
        std::make_shared<System::FakeClock>(System::DateTime(2024, 3, 5, 7, 8, 9, System::DateTimeKind::Utc));
    std::vector<std::string> written;
    {
        // Two kept files plus the current one make three. Two lines of 43 bytes take 86 of the 120
        // bytes and a third would make 129, so it goes to a new file.
        RotatingFileTransport file(path, {.minimum = Level::Info, .maxBytes = 120, .keptFiles = 2}, clock);
        ASSERT_TRUE(file.IsOpen()) << file.OpenError();
        for (int i = 0; i < 20; ++i) {
            written.push_back("Info Cat: line " + std::to_string(i));
            file.Log(Level::Info, "Cat", "line " + std::to_string(i), nullptr);
            clock->Advance(System::TimeSpan::FromMilliseconds(1));
        }
        // Not added to written: if this line got through the level check, the comparison of the
        // newest lines would fail.
        file.Log(Level::Debug, "Cat", "below the level", nullptr);
    }
    EXPECT_THAT(ReadFile(path.string() + ".2"), ::testing::StartsWith("2024-03-05T07:08:09.0"));
    EXPECT_FALSE(fs::exists(path.string() + ".3"));
    std::vector<std::string> kept;
    for (const std::string& name : {path.string() + ".2", path.string() + ".1", path.string()}) {
        EXPECT_LE(fs::file_size(name), 120u) << name;
        for (const std::string& line : Lines(name))
            kept.push_back(line);
    }
    // A line takes 42 or 43 bytes with its stamp: two lines a file, three files, the newest six lines.
    EXPECT_EQ(kept, std::vector<std::string>(written.end() - 6, written.end()));
}

TEST(RotatingFileTransportTest, ALineLongerThanAFileIsCutToFitOne) {
    TempFolder data;
    const fs::path path = data.Path() / "game.log";
    std::string huge;
    {
        RotatingFileTransport file(path, {.minimum = Level::Info, .maxBytes = 4096, .keptFiles = 2});
        file.Log(Level::Info, "Cat", "before", nullptr);
        // Multi-byte characters all the way, so that a cut inside one would show.
        for (int i = 0; i < 8 * 1024 * 1024 / 2; ++i)
            huge += "\xC3\xA9";
        file.Log(Level::Error, "Cat", huge, nullptr);
        file.Log(Level::Info, "Cat", "after", nullptr);
    }
    // The cut line takes a file to itself: "before" has been rotated to .2, the cut line to .1,
    // and "after" starts the current file.
    for (const std::string& name : {path.string() + ".2", path.string() + ".1", path.string()})
        EXPECT_LE(fs::file_size(name), 4096u) << name;
    EXPECT_EQ(Lines(path.string() + ".2"), std::vector<std::string>{"Info Cat: before"});
    EXPECT_EQ(Lines(path), std::vector<std::string>{"Info Cat: after"});
    const std::vector<std::string> cut = Lines(path.string() + ".1");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_THAT(cut[0], ::testing::StartsWith("Error Cat: \xC3\xA9"));
    // The stamp, level and category before the 8 MiB message: 36 bytes.
    EXPECT_THAT(cut[0],
                ::testing::EndsWith("\xC3\xA9... (" + std::to_string(36 + huge.size()) + " bytes, cut)"));
}

TEST(RotatingFileTransportTest, ContinuesTheFileOfAnEarlierRun) {
    TempFolder data;
    const fs::path path = data.Path() / "game.log";
    // The temporary is destroyed at the end of the statement, so the first run's file is closed
    // before the second opens it. An empty category leaves out both the name and its colon.
    RotatingFileTransport(path, {}).Log(Level::Warning, "A", "first run", nullptr);
    RotatingFileTransport(path, {}).Log(Level::Error, "", "second run", nullptr);
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"Warning A: first run", "Error second run"}));
}

TEST(LevelTest, ParsesLevelNamesInAnyCase) {
    EXPECT_EQ(ParseLevel("warning"), Level::Warning);
    EXPECT_EQ(ParseLevel("INFO"), Level::Info);
    EXPECT_EQ(ParseLevel("Off"), Level::Off);
    EXPECT_EQ(ParseLevel("trace"), Level::Trace);
    // Abbreviations, empty text and trailing spaces are rejected with nullopt; letter case is the
    // sole freedom.
    EXPECT_EQ(ParseLevel("warn"), std::nullopt);
    EXPECT_EQ(ParseLevel(""), std::nullopt);
    EXPECT_EQ(ParseLevel("info "), std::nullopt);
}

} // namespace

} // namespace LogOutputsTest
