/*
 * Follows a recorded board session from its first action through the compressed text and back to
 * replay. A test opens a recording with RecordGameBoard, starts the board so that the registered
 * logic attaches, emits steps, and closes the recording either with GetLastRecording(true) or by
 * destroying the board. The text is then parsed with a set of record types, and its steps are
 * played through the action collection back into the same logic. The remaining tests give the
 * compressor and parser malformed texts, and check the file a disk saver writes once a recording
 * stops.
 */
#include "board/engine/recorder/LevelRecorder.h"

#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/recorder/RecorderActions.h"
#include "platform/system/Base64.h"
#include "platform/system/Gzip.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardTestHarness.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace LevelRecorderTest {
using namespace BoardEngine;

// Raises a recorded "RecMoves" whenever the test asks, while attached to a board.
class ManualMovesLogic final : public LevelRecordingActionLogic<MovesAddedActionData> {
public:
    Engine::Signal<RecordedAction>& StepRecorded() override { return stepRecorded_; }
    // The counter stands beside the flag because the flag alone would not show a second attach or
    // a missing one after a detach.
    void StartRecording(IGameBoard&) override {
        attached = true;
        ++starts;
    }
    void StopRecording() override {
        attached = false;
        ++stops;
    }
    // Does nothing while detached, so a test may call it before the board starts and expect no
    // step. Each call makes a new data object, so a later call cannot change the data of a step
    // that was already recorded.
    void Emit(int moves) {
        if (!attached) return;
        auto action = std::make_shared<MovesAddedActionData>();
        action->MovesAdded = moves;
        stepRecorded_.Raise(action);
    }
    // Filled by replay alone. Emit leaves it untouched, so its content proves that a played action
    // reached this logic.
    std::vector<int> played;
    bool attached = false;
    int starts = 0, stops = 0;

protected:
    void PlayAction(const MovesAddedActionData& data, IGameBoard&, IVisualsInputDataProvider*) override {
        played.push_back(data.MovesAdded);
    }

private:
    Engine::Signal<RecordedAction> stepRecorded_;
};

// Survives the text round trip because TypesWithNote registers it by name with a reader and a
// writer.
struct NoteRecord final : LevelRecordingCustomData {
    std::int32_t value = 0;
};
// Left out of the registered types on purpose, to show what becomes of such a record when a
// recording is written and parsed.
struct UntypedRecord final : LevelRecordingCustomData {};

// The board's records and a note of this test's own.
std::shared_ptr<const LevelRecordingTypes> TypesWithNote() {
    // Registers on an object of its own, so a parse that uses the default types still does not
    // know the note.
    auto types = std::make_shared<LevelRecordingTypes>(LevelRecordingTypes::BoardRecords());
    // The reader and the writer have to agree on the key "v"; if only one of them changed, the
    // value would be lost on the way back.
    types->CustomData.Register<NoteRecord>(
        "testNote",
        [](const KorvaneModules::JSON::Hashtable& o, NoteRecord& r) { LevelJson::Read(o, "v", r.value); },
        [](const NoteRecord& r, KorvaneModules::JSON::Hashtable& o) {
            o.Append("v", KorvaneModules::JSON::Value(r.value));
        });
    return types;
}

class LevelRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The logic is registered before any test opens a recording, so it is there to be attached
        // when the board starts.
        composer.levelRecordingActionRegistry->Register(logic);
        level = BoardDataCodec::DecodeLevelData(BoardTest::ReadFixture("levels/good_9x9.json"));
        ASSERT_TRUE(level);
        // The last argument is the seed; the round trip expects this 77 in the parsed recording.
        board = BoardTest::MakeBoard(BoardTest::DefinitionsBuilder().Build(), 2, 2, 77);
        stopped = composer.levelRecorder->StoppedRecording().Subscribe(
            [this](const LevelRecording&) { ++stoppedEvents; });
    }
    // Declared before the composer because the composer's initializer reads it. Members are
    // destroyed in reverse order, so the subscription goes first, then the board, and the composer
    // outlives both.
    std::shared_ptr<const LevelRecordingTypes> types = TypesWithNote();
    LevelRecorderSystemComposer composer{types};
    std::shared_ptr<ManualMovesLogic> logic = std::make_shared<ManualMovesLogic>();
    std::shared_ptr<LevelData> level;
    std::unique_ptr<GameBoardBase> board;
    Engine::Subscription stopped;
    int stoppedEvents = 0;
};

// Start and Destroy attach and detach the logic once, but as no step was emitted the session ends
// without a stopped event and leaves nothing to return. The level name is cleared all the same.
TEST_F(LevelRecorderTest, SessionWithoutActionsKeepsTheLastRecording) {
    auto& recorder = *composer.levelRecorder;
    EXPECT_EQ(recorder.GetCurrentLevel(), "");
    recorder.RecordGameBoard(*board, level, "Level 1");
    EXPECT_EQ(recorder.GetCurrentLevel(), "Level 1");
    board->Start();
    board->Destroy();
    EXPECT_EQ(recorder.GetLastRecording(false), std::nullopt);
    EXPECT_EQ(stoppedEvents, 0);
    EXPECT_EQ(logic->starts, 1);
    EXPECT_EQ(logic->stops, 1);
    EXPECT_EQ(recorder.GetCurrentLevel(), "");
}

TEST_F(LevelRecorderTest, RecordsStepsAtTheirTickAndRoundTripsThroughText) {
    auto& recorder = *composer.levelRecorder;
    recorder.AddCustomDataToRecording("ignored", std::make_shared<NoteRecord>()); // idle: nothing
    recorder.RecordGameBoard(*board, level, "Level 7");
    auto note = std::make_shared<NoteRecord>();
    note->value = 1;
    recorder.AddCustomDataToRecording("note", note);
    auto replaced = std::make_shared<NoteRecord>();
    replaced->value = 2;
    // The same key is used twice, so the second note takes the place of the first and the parsed
    // value must be 2, not 1.
    recorder.AddCustomDataToRecording("note", replaced);
    recorder.AddCustomDataToRecording("plain", std::make_shared<UntypedRecord>());
    logic->Emit(9); // before the board starts: not attached, nothing recorded
    board->Start();
    // A step carries the number of ticks run before it: 120 ticks come before the first Emit, and
    // one more before the second, which gives 120 and 121.
    for (int i = 0; i < 120; ++i)
        board->Tick();
    logic->Emit(5);
    board->Tick();
    logic->Emit(3);

    // Passing true closes the open recording, so the stopped event fires here although the board
    // is still alive.
    const auto text = recorder.GetLastRecording(true);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->starts_with("CLR:"));
    EXPECT_EQ(stoppedEvents, 1);
    auto parsed = LevelRecordingParser::TryParseRecording(*text, *types);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Seed, 77);
    EXPECT_EQ(parsed->LevelName, "Level 7");
    ASSERT_EQ(parsed->Steps->size(), 2u);
    EXPECT_EQ((*parsed->Steps)[0].TickCount, 120);
    EXPECT_EQ((*parsed->Steps)[1].TickCount, 121);
    auto first = std::dynamic_pointer_cast<MovesAddedActionData>((*parsed->Steps)[0].ActionData);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->MovesAdded, 5);
    ASSERT_TRUE(parsed->LevelData);
    // Comparing the encoded forms covers whatever the codec writes, without listing the level's
    // fields here.
    EXPECT_EQ(BoardDataCodec::EncodeLevelData(*parsed->LevelData), BoardDataCodec::EncodeLevelData(*level));
    auto readNote = LevelRecordingUtility::GetCustomData<NoteRecord>(*parsed, "note");
    ASSERT_TRUE(readNote);
    EXPECT_EQ(readNote->value, 2);
    // Two entries remain, "note" and "plain": the idle call added nothing and the second note
    // replaced the first. The unregistered record therefore keeps its key.
    EXPECT_EQ(parsed->CustomData->size(), 2u);
    // A lookup gives null both when the entry is not of the requested type and when the key does
    // not exist, so callers need a single check.
    EXPECT_EQ(LevelRecordingUtility::GetCustomData<NoteRecord>(*parsed, "plain"), nullptr);
    EXPECT_EQ(LevelRecordingUtility::GetCustomData<UntypedRecord>(*parsed, "missing"), nullptr);
    // The note is this test's own record: the board's records alone read it as nothing.
    auto withBoardRecords = LevelRecordingParser::TryParseRecording(*text);
    ASSERT_TRUE(withBoardRecords);
    EXPECT_EQ(LevelRecordingUtility::GetCustomData<NoteRecord>(*withBoardRecords, "note"), nullptr);

    // The plain JSON form parses as well, and replay reaches the registered logic.
    std::optional<std::string> json;
    ASSERT_TRUE(LevelRecordingCompressor::DeCompress(*text, json));
    EXPECT_FALSE(json->find("\"bv\"") != std::string::npos);
    auto plain = LevelRecordingParser::TryParseRecording(*json, *types);
    ASSERT_TRUE(plain);
    // The steps are played in recorded order, so the logic sees 5 and then 3. It ignores the
    // visuals provider, which is why null will do here.
    for (const auto& step : *plain->Steps)
        composer.LevelRecordingActionCollection->PlayAction(step.ActionData, *board, nullptr);
    EXPECT_EQ(logic->played, (std::vector<int>{5, 3}));

    // A board destroyed after the recording was closed changes nothing.
    board->Destroy();
    EXPECT_EQ(stoppedEvents, 1);
}

// Opening B closes A before A's board has started. The logic was never attached to it, so there
// must be no StopRecording call to match.
TEST_F(LevelRecorderTest, ANewRecordingClosesTheOldAndABoardThatNeverStartedDetachesNothing) {
    auto& recorder = *composer.levelRecorder;
    recorder.RecordGameBoard(*board, level, "A");
    auto other = BoardTest::MakeBoard(BoardTest::DefinitionsBuilder().Build(), 1, 1, 5);
    recorder.RecordGameBoard(*other, level, "B");
    EXPECT_EQ(logic->stops, 0);
    EXPECT_EQ(recorder.GetCurrentLevel(), "B");
    board->Start(); // the closed recording no longer listens
    EXPECT_EQ(logic->starts, 0);
    // This board was never started either, yet destroying it still ends the recording and clears
    // the level name.
    other->Destroy();
    EXPECT_EQ(recorder.GetCurrentLevel(), "");
}

TEST_F(LevelRecorderTest, ReplayOfAnUnhandledActionIsLoggedAndSkipped) {
    TestSupport::LogCapture log;
    // The fixture registers a logic for added moves only, so a booster action finds no handler. It
    // must leave one error in the log and let the caller go on.
    composer.LevelRecordingActionCollection->PlayAction(std::make_shared<UseBoosterActionData>(), *board,
                                                        nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].starts_with("Level recorder is missing logic to handle type '"));
}

TEST(LevelRecordingCompressor, CompressesTheEmptyObjectAndReadsItBackQuotedOrNot) {
    const std::string text = LevelRecordingCompressor::Compress("{}");
    ASSERT_TRUE(text.starts_with("CLR:"));
    // Skips the four characters of "CLR:"; what follows is plain Base64.
    const auto bytes = System::Base64::Decode(text.substr(4));
    ASSERT_TRUE(bytes);
    ASSERT_GE(bytes->size(), 2u);
    EXPECT_EQ((*bytes)[0], 0x1f); // a gzip member
    EXPECT_EQ((*bytes)[1], 0x8b);
    // The second form wraps the text in double quotes, as it looks when copied out of a JSON
    // string.
    for (const std::string& form : {text, "\"" + text + "\""}) {
        std::optional<std::string> json;
        ASSERT_TRUE(LevelRecordingCompressor::DeCompress(form, json));
        EXPECT_EQ(json, "{}");
    }
}

TEST(LevelRecordingCompressor, HostileTextsGiveNoRecordingAndNeverThrow) {
    const std::string notGzip = "CLR:" + System::Base64::Encode(std::string_view("plain bytes, not gzip"));
    // One byte over the limit. Equal bytes compress to very little, so the short text gives no
    // hint of its size and the limit has to hold while unpacking.
    const std::vector<std::uint8_t> zeros(LevelRecordingCompressor::MaxRecordingBytes + 1, '0');
    const auto bomb = System::Gzip::Compress(zeros);
    const std::string overCap = "CLR:" + System::Base64::Encode(std::span<const std::uint8_t>(bomb));
    // Twenty characters are the prefix and 16 of Base64, which decode to 12 bytes. The Base64 is
    // valid, but a gzip header and trailer alone take 18 bytes, so the member is cut short.
    const std::string truncated = LevelRecordingCompressor::Compress("{\"s\":1}").substr(0, 20);
    // Unpacks into valid JSON, but the root is an array and not an object.
    const std::string notARecording = LevelRecordingCompressor::Compress("[1,2,3]");
    // The tick is a text instead of a number; one unreadable step refuses the whole recording.
    const std::string badStep =
        LevelRecordingCompressor::Compress(R"({"ts":[{"_type_":"RecStep","ti":"x"}]})");
    // The action has a value but no "_type_" to say which record it is.
    const std::string untypedAction =
        LevelRecordingCompressor::Compress(R"({"ts":[{"ti":1,"ad":{"ma":3}}]})");
    TestSupport::LogCapture log;
    for (const std::string& hostile :
         {std::string("CLR:!!!*"), std::string("CLR:"), notGzip, overCap, truncated, notARecording, badStep,
          untypedAction, std::string("{not json"), std::string("\""), std::string("")}) {
        std::optional<LevelRecording> parsed;
        EXPECT_NO_THROW(parsed = LevelRecordingParser::TryParseRecording(hostile)) << hostile.substr(0, 40);
        EXPECT_FALSE(parsed) << hostile.substr(0, 40);
    }
    std::optional<std::string> json;
    EXPECT_FALSE(LevelRecordingCompressor::DeCompress(overCap, json));
    EXPECT_FALSE(json);
    // The parser also accepts plain JSON, but DeCompress insists on the prefix and leaves the
    // output unset when it fails.
    EXPECT_FALSE(LevelRecordingCompressor::DeCompress("{}", json)); // no prefix
}

TEST(LevelRecorderDiskSaver, FileNamesStayInsideTheRecordingsFolder) {
    // Separators and reserved characters become underscores. Dots may stay inside a longer name,
    // since without a separator they lead nowhere, but ".." alone names the parent folder and
    // becomes "__".
    const std::pair<const char*, const char*> names[] = {{"Level 3", "Level 3"},
                                                         {"../../etc/passwd", ".._.._etc_passwd"},
                                                         {"..", "__"},
                                                         {"a\\b:c*d", "a_b_c_d"},
                                                         {"", ""}};
    for (auto [in, out] : names)
        EXPECT_EQ(LevelRecorderDiskSaver::SafeFileNamePart(in), out) << in;

    const TestSupport::TempFolder temp("recorder");
    const auto folder = temp / "Recordings";
    LevelRecorderSystemComposer composer;
    auto logic = std::make_shared<ManualMovesLogic>();
    composer.levelRecordingActionRegistry->Register(logic);
    // Nothing calls the saver after this, so the file can only come from its listening to the
    // recorder. The fixed version and time text make the file name predictable.
    LevelRecorderDiskSaver saver(composer.levelRecorder, "1.2.3", folder.string(),
                                 [] { return std::string("2026-01-02 (03.04.05)"); });
    auto board = BoardTest::MakeBoard(BoardTest::DefinitionsBuilder().Build(), 1, 1, 1);
    composer.levelRecorder->RecordGameBoard(*board, std::make_shared<LevelData>(), "../escape/me");
    board->Start();
    // One step is needed, because a recording without steps ends with no stopped event and there
    // would be nothing to save.
    logic->Emit(1);
    board->Destroy();
    std::vector<std::filesystem::path> files;
    // Walks the whole temporary folder and not just Recordings, so a file written beside that
    // folder would be counted too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path()))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 2u) << "the folder and one file";
    const auto file = folder / "2026-01-02 (03.04.05) - .._escape_me - 1.2.3.txt";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(TestSupport::ReadFile(file), composer.levelRecorder->GetLastRecording(false));
}

} // namespace LevelRecorderTest
