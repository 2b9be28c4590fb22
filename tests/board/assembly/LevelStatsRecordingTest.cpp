/*
 * Follows level statistics from one recording to the file that stores them. The tests cover the
 * JSON form, the path, the accessor that reads and replaces the whole file, and the auto saver
 * that appends whatever a recorder announces. File tests work in temporary folders, and the one
 * that changes the application's data path restores it.
 */
#include "board/assembly/LevelStatsRecorder.h"
#include "core/json/JsonSerializer.h"
#include "platform/engine/loop/Application.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace LevelStatsRecordingTest {
namespace {

using namespace BoardEngine;

LevelStatsRecording Named(const std::string& name) {
    LevelStatsRecording recording;
    recording.LevelName = name;
    return recording;
}

std::vector<std::string> Names(const std::vector<LevelStatsRecording>& recordings) {
    std::vector<std::string> names;
    for (const auto& recording : recordings)
        names.push_back(recording.LevelName);
    return names;
}

// Compares the exact text, so renaming or reordering a key fails here. A false flag and a zero
// count are still written, as "c":false and "ml":0.
TEST(LevelStatsRecording, IsWrittenWithItsShortKeysInOrder) {
    LevelStatsRecording recording;
    recording.LevelName = "level_12";
    recording.ContentHash = "ab12";
    recording.Moves = 25;
    recording.CompletedLevel = false;
    recording.ExpectedAttempts = 2.5f;
    recording.WinStreakLevel = 2;
    recording.OtherPGBs = {"Bomb", "Rocket"};
    recording.MovesLeft = 0;
    recording.GoalsLeft = {4};
    recording.AddedMoves = 5;
    const std::string text = JsonSerializer::Encode(recording);
    EXPECT_EQ(text,
              R"({"ln":"level_12","ch":"ab12","m":25,"c":false,"ed":2.5,"wsl":2,"opgb":["Bomb","Rocket"],)"
              R"("ml":0,"gl":[4],"am":5})");
    const auto back = JsonSerializer::Decode<LevelStatsRecording>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->OtherPGBs, recording.OtherPGBs);
    EXPECT_EQ(back->GoalsLeft, recording.GoalsLeft);
    EXPECT_EQ(back->AddedMoves, 5);
}

TEST(LevelStatsRecorderPathUtility, TheFileLiesInTheDataFolder) {
    // The data path is global to the process, so the old value is kept and put back at the end.
    // The check in between does not stop the test when it fails, so the restore still runs.
    const std::string previous = Engine::Application::persistentDataPath();
    Engine::Application::SetPersistentDataPath("/data/player");
    EXPECT_EQ(LevelStatsRecorderPathUtility::SavePath(),
              std::filesystem::path("/data/player/LevelStats/LevelStats.json"));
    Engine::Application::SetPersistentDataPath(previous);
}

// The order of the members matters: path is built from folder, and accessor from path.
struct AccessorTest : ::testing::Test {
    TestSupport::TempFolder folder{"level-stats"};
    std::filesystem::path path = folder / "LevelStats" / "LevelStats.json";
    LevelStatsRecordingAccessor accessor{path};
};

TEST_F(AccessorTest, AMissingFileReadsEmptyAndTheFirstSaveMakesTheFolder) {
    EXPECT_TRUE(accessor.Get().empty());
    // The signal is reached through the class and not through this accessor, so it counts saves
    // without being tied to one object.
    int announced = 0;
    auto heard = LevelStatsRecordingAccessor::SetRecordings().Subscribe([&] { ++announced; });
    accessor.Set({Named("a"), Named("b")});
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Names(accessor.Get()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(folder.Read("LevelStats/LevelStats.json").front(), '[') << "one array, without indentation";
    EXPECT_EQ(folder.Read("LevelStats/LevelStats.json").find('\n'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp")) << "the temporary file is renamed away";
}

TEST_F(AccessorTest, ACorruptFileReadsEmptyWithALoggedErrorAndTheNextSaveReplacesIt) {
    // Three ways to be unreadable: an array cut off in the middle, valid JSON that is an object
    // instead of an array, and bytes that are not JSON.
    for (const char* corrupt : {"[{\"ln\": \"a\"", "{\"ln\":\"a\"}", "\x01\x02"}) {
        SCOPED_TRACE(corrupt);
        folder.Write("LevelStats/LevelStats.json", corrupt);
        // Created anew in each round, so the single expected error belongs to this file content
        // alone.
        TestSupport::LogCapture log;
        EXPECT_TRUE(accessor.Get().empty());
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(log.Contains("LevelStats.json"));
    }
    // The last unreadable content is still on disk here, so the save has to replace it and not add
    // to it.
    accessor.Set({Named("fresh")});
    EXPECT_EQ(Names(accessor.Get()), std::vector<std::string>{"fresh"});
}

// A recorder whose recordings a test raises itself.
class RaisingRecorder final : public ILevelStatsRecorder {
public:
    // Does nothing, so the signal below fires just when a test raises it.
    void RecordGameboard(GameBoardBase&, ILevelAsset&) override {}
    Engine::Signal<const LevelStatsRecording&>& StoppedRecording() override { return stopped; }
    Engine::Signal<const LevelStatsRecording&> stopped;
};

TEST_F(AccessorTest, TheAutoSaverAppendsAndKeepsTheNewestFifty) {
    RaisingRecorder recorder;
    // The saver listens to the recorder by reference, so the recorder is declared first and
    // outlives it. It writes through its own accessor, and the fixture's accessor reads the same
    // file back.
    LevelStatsRecordingAutoSaver saver(recorder, std::make_shared<LevelStatsRecordingAccessor>(path));
    for (int i = 1; i <= 51; ++i)
        recorder.stopped.Raise(Named(std::to_string(i)));
    const auto kept = accessor.Get();
    // Raising 1 to 51 is one more than fits: "1" is dropped and "2" to "51" remain, which makes
    // 50. Asserted before front and back are used.
    ASSERT_EQ(kept.size(), LevelStatsRecordingAutoSaver::MAX_COUNT);
    EXPECT_EQ(kept.front().LevelName, "2") << "the oldest went";
    EXPECT_EQ(kept.back().LevelName, "51");
}

TEST(LevelStatsRecorderStub, NeverRaisesAndSoNothingIsWritten) {
    TestSupport::TempFolder folder{"level-stats-stub"};
    LevelStatsRecorderSystemComposer composer;
    // The composer's default recorder must be the stub; with another one, the missing file below
    // would prove something else.
    ASSERT_NE(dynamic_cast<LevelStatsRecorderStub*>(composer.levelStatsRecorder.get()), nullptr);
    LevelStatsRecordingAutoSaver saver(
        *composer.levelStatsRecorder,
        std::make_shared<LevelStatsRecordingAccessor>(folder / "LevelStats.json"));
    // Creating the saver must not write a file by itself, not even an empty list.
    EXPECT_FALSE(std::filesystem::exists(folder / "LevelStats.json"));
}

} // namespace
} // namespace LevelStatsRecordingTest
