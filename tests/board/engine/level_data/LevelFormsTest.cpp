/*
 * Feeds level and recording texts through their codecs and compares what comes back as exact text,
 * so key order, number form and the treatment of null are all under test. The long constants form
 * pairs, a text to read and the text the writer must give for it; the written text is then read
 * and written again. Former names, unknown keys, enumeration names and defaults are tried with
 * short texts of their own, and fixture levels are compared by hash. Level decoding reports
 * failure as null, so a null check comes before a decoded level is used.
 */
#include "board/engine/clusters/ClusterTypes.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/level_data/UnboxingFeatureData.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/recorder/GameRecordingRecords.h"
#include "board/engine/recorder/LevelRecording.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "platform/system/Digest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace LevelFormsTest {

namespace {

using namespace BoardEngine;

// One level text that holds every record the board core registers, each with values off its
// defaults, nulls where a record may be null.
const char* kEveryRecord = R"({"_type_":"Lvl","sd":{
"b":{"_type_":"b","m":31,"d":2,"t":1,"e":1.75},
"Goals":{"_type_":"Goals","gl":[{"id":"Box","pg":4,"ca":false,"c":0},null,{"pg":2,"ca":true,"c":5}]},
"tg":{"_type_":"tg","tgs":["boxes","hard"]},
"SpawnC":{"_type_":"SpawnC","sp":[{"wt":0.5,"plc":3,"pmc":-1,"mode":1,"pid":"n","dsl":[{"x":1,"y":2}],"sd":[{"_type_":"ColorableState","hp":4},{"_type_":"HealthState","hp":2}],"si":true},null,{"wt":2,"plc":-1,"pmc":2,"mode":0,"dsl":[],"sd":[],"si":false}],
  "pdsp":[{"x":0,"y":1,"id":"n","sd":[{"_type_":"RandomColorGroupState","group":3,"unmatchable":true}]},{"x":2,"y":0,"sd":[]}],"pdptts":3,"pdpsut":true},
"LevelRegions":{"_type_":"LevelRegions","rs":[{"t":5,"b":0,"l":0,"r":4,"g":true,"d":false},null]},
"UnlockableAreas":{"_type_":"UnlockableAreas","rs":[{"t":3,"b":1,"l":0,"r":2,"g":{"id":"Box","pg":1,"ca":false,"c":0}},{"t":1,"b":0,"l":1,"r":0,"g":null},null]},
"smf":{"_type_":"smf","smfo":-2},
"frd":{"_type_":"frd","d":1},
"TimedLevelFeatureData":{"_type_":"TimedLevelFeatureData","tl":90},
"TutorialDefinition":{"_type_":"TutorialDefinition","tutorialType":3,"steps":[
  {"_type_":"TutorialStepDialog","foc":[{"x":1,"y":1}],"inp":[],"blk":true,"txt":"Tap!","dp":2,"ta":1,"sf":true,"fp":{"x":3,"y":4}},
  {"_type_":"TutorialStepTapCluster","foc":[],"inp":[{"x":0,"y":0}],"blk":false,"dp":3,"ta":0,"sf":false,"fp":{"x":0,"y":0}},
  {"_type_":"TutorialStepTapPowerPiece","foc":[],"inp":[],"blk":false,"dp":1,"ta":2,"sf":false,"fp":{"x":0,"y":0}},
  {"_type_":"HighlightUI","foc":[],"inp":[],"blk":false,"dp":0,"ta":0,"sf":false,"fp":{"x":0,"y":0},"highlightMoves":true,"highlightGoals":false},
  {"_type_":"UseBooster","foc":[],"inp":[],"blk":false,"dp":3,"ta":0,"sf":false,"fp":{"x":0,"y":0},"boosterId":"hammer"},
  {"_type_":"UseBooster","foc":[],"inp":[],"blk":false,"dp":3,"ta":0,"sf":false,"fp":{"x":0,"y":0}},
  {"_type_":"TutorialStepTriggerExternalTutorial","id":"intro"},
  {"_type_":"TutorialStepTriggerExternalTutorial"}]},
"Unboxing":{"_type_":"Unboxing","um":[{"inp":[{"x":1,"y":0}]},null,{"inp":[]}]}},
"bd":{"pcs":[{"x":0,"y":0,"id":"Box","sd":[{"_type_":"HealthState","hp":2}]},{"x":1,"y":0,"id":"n","sd":[{"_type_":"ColorableState","hp":1}]},{"x":1,"y":1,"sd":[{"_type_":"DynamicMultiCellState","i":1},{"_type_":"GoalItemsContainerState","hp":3}]}],
"cells":[{"x":0,"y":0,"trts":[{"_type_":"CTBG"},{"_type_":"CTBS"},{"_type_":"CTPPC"}]},
 {"x":1,"y":0,"trts":[{"_type_":"CTSO","sp":[{"wt":1,"plc":-1,"pmc":-1,"mode":0,"pid":"n","dsl":[],"sd":[],"si":false}],"ex":["Box"],"match":true},{"_type_":"CTPSD","is":true,"sid":2,"id":false,"did":0}]},
 {"x":0,"y":1,"trts":[{"_type_":"CTPGBP","pv":7},{"_type_":"CTPHS","pids":["Box","n"]},{"_type_":"CTVEO","value":-5,"activeForMoves":2}]},
 {"x":1,"y":1,"trts":[]}],"width":2,"height":2},"s":99})";

// What the encoder writes for the text above: every key in its place, nulls kept or left out as
// each record says, numbers in their shortest form. Stored levels and recordings are compared as
// text, so this must never change.
const char* kEveryRecordWritten =
    R"({"_type_":"Lvl","sd":{"b":{"_type_":"b","m":31,"d":2,"t":1,"e":1.75},"Goals":{"_type_":"Goals",)"
    R"("gl":[{"id":"Box","pg":4,"ca":false,"c":0},null,{"pg":2,"ca":true,"c":5}]},"tg":{"_type_":"tg",)"
    R"("tgs":["boxes","hard"]},"SpawnC":{"_type_":"SpawnC","sp":[{"wt":0.5,"plc":3,"pmc":-1,"mode":1,)"
    R"("pid":"n","dsl":[{"x":1,"y":2}],"sd":[{"_type_":"ColorableState","hp":4},{"_type_":"HealthState",)"
    R"("hp":2}],"si":true},null,{"wt":2,"plc":-1,"pmc":2,"mode":0,"dsl":[],"sd":[],"si":false}],)"
    R"("pdsp":[{"x":0,"y":1,"id":"n","sd":[{"_type_":"RandomColorGroupState","group":3,)"
    R"("unmatchable":true}]},{"x":2,"y":0,"sd":[]}],"pdptts":3,"pdpsut":true},)"
    R"("LevelRegions":{"_type_":"LevelRegions","rs":[{"t":5,"b":0,"l":0,"r":4,"g":true,"d":false},null]},)"
    R"("UnlockableAreas":{"_type_":"UnlockableAreas","rs":[{"t":3,"b":1,"l":0,"r":2,"g":{"id":"Box","pg":1,)"
    R"("ca":false,"c":0}},{"t":1,"b":0,"l":1,"r":0},null]},"smf":{"_type_":"smf","smfo":-2},)"
    R"("frd":{"_type_":"frd","d":1},"TimedLevelFeatureData":{"_type_":"TimedLevelFeatureData","tl":90},)"
    R"("TutorialDefinition":{"_type_":"TutorialDefinition","tutorialType":3,)"
    R"("steps":[{"_type_":"TutorialStepDialog","foc":[{"x":1,"y":1}],"inp":[],"blk":true,"txt":"Tap!",)"
    R"("dp":2,"ta":1,"sf":true,"fp":{"x":3,"y":4}},{"_type_":"TutorialStepTapCluster","foc":[],)"
    R"("inp":[{"x":0,"y":0}],"blk":false,"dp":3,"ta":0,"sf":false,"fp":{"x":0,"y":0}},)"
    R"({"_type_":"TutorialStepTapPowerPiece","foc":[],"inp":[],"blk":false,"dp":1,"ta":2,"sf":false,)"
    R"("fp":{"x":0,"y":0}},{"_type_":"HighlightUI","foc":[],"inp":[],"blk":false,"dp":0,"ta":0,"sf":false,)"
    R"("fp":{"x":0,"y":0},"highlightMoves":true,"highlightGoals":false},{"_type_":"UseBooster","foc":[],)"
    R"("inp":[],"blk":false,"dp":3,"ta":0,"sf":false,"fp":{"x":0,"y":0},"boosterId":"hammer"},)"
    R"({"_type_":"UseBooster","foc":[],"inp":[],"blk":false,"dp":3,"ta":0,"sf":false,"fp":{"x":0,"y":0}},)"
    R"({"_type_":"TutorialStepTriggerExternalTutorial","id":"intro"},)"
    R"({"_type_":"TutorialStepTriggerExternalTutorial"}]},"Unboxing":{"_type_":"Unboxing",)"
    R"("um":[{"inp":[{"x":1,"y":0}]},{"inp":[]},{"inp":[]}]}},"bd":{"pcs":[{"x":0,"y":0,"id":"Box",)"
    R"("sd":[{"_type_":"HealthState","hp":2}]},{"x":1,"y":0,"id":"n","sd":[{"_type_":"ColorableState",)"
    R"("hp":1}]},{"x":1,"y":1,"sd":[{"_type_":"DynamicMultiCellState","i":1},)"
    R"({"_type_":"GoalItemsContainerState","hp":3}]}],"cells":[{"x":0,"y":0,"trts":[{"_type_":"CTBG"},)"
    R"({"_type_":"CTBS"},{"_type_":"CTPPC"}]},{"x":1,"y":0,"trts":[{"_type_":"CTSO","sp":[{"wt":1,"plc":-1,)"
    R"("pmc":-1,"mode":0,"pid":"n","dsl":[],"sd":[],"si":false}],"ex":["Box"],"match":true},)"
    R"({"_type_":"CTPSD","is":true,"sid":2,"id":false,"did":0}]},{"x":0,"y":1,"trts":[{"_type_":"CTPGBP",)"
    R"("pv":7},{"_type_":"CTPHS","pids":["Box","n"]},{"_type_":"CTVEO","value":-5,"activeForMoves":2}]},)"
    R"({"x":1,"y":1,"trts":[]}],"width":2,"height":2},"s":99})";

// The recording to read. Its steps hold a swap, a move count, a booster and a null action, and
// they carry the type key that the writer leaves out. The custom data has two records of the type
// "ddasrcp" under different keys: one with a tagged list, whose proximity data leaves out its key
// lists, and one whose tagged list is null. An entry is therefore told apart by its key, not by
// its type.
const char* kRecording = R"({"s":12,"fts":0.02,"bv":"1.4","ts":[
{"_type_":"RecStep","ti":3,"ad":{"_type_":"RecInput","sw":{"_type_":"SwapInputInfo","at":{"x":2,"y":5}}}},
{"_type_":"RecStep","ti":9,"ad":{"_type_":"RecMoves","ma":5}},
{"_type_":"RecStep","ti":11,"ad":{"_type_":"UseBoost","bt":"hammer","p":{"x":1,"y":0}}},
{"_type_":"RecStep","ti":12,"ad":null}],
"ld":{"_type_":"Lvl","sd":{"b":{"_type_":"b","m":5,"d":0,"t":0,"e":1}},"bd":{"pcs":[],"cells":[{"x":0,"y":0,"trts":[]}],"width":1,"height":1},"s":3},
"ln":"Level 7","cd":{
"Config":{"_type_":"lrgc","a":40,"ss":6.5,"ms":20,"npsi":1,"spfd":0.04,"md":0.3},
"ddasrcp":{"_type_":"ddasrcp","attemptsSpawnDataSet":{"isEnabled":true,"isChangingNonNormalSpawnersEnabled":false,"attemptsSpawnData":[{"levelDifficulty":1,"attemptsData":[{"minimumAttempts":2,"weightMultiplierAddition":0.25},{"minimumAttempts":5,"weightMultiplierAddition":1}]}]},
  "goalDistanceSpawnDataSet":{"isEnabled":true,"smfMoveAdjustmentActiveMultiplier":1.5,"smfMoveAdjustmentInactiveMultiplier":0.5,"proximityTaggedDataList":[{"levelTag":"hard","proximityData":{"startAfterAttempt":3,"isChangingNonNormalSpawnersAllowed":true,"useStretchFittedCurves":false}}]},"attemptNumber":4},
"untagged":{"_type_":"ddasrcp","attemptsSpawnDataSet":{"isEnabled":false,"isChangingNonNormalSpawnersEnabled":true,"attemptsSpawnData":[]},"goalDistanceSpawnDataSet":{"isEnabled":false,"smfMoveAdjustmentActiveMultiplier":1,"smfMoveAdjustmentInactiveMultiplier":1,"proximityTaggedDataList":null},"attemptNumber":1},
"ms":{"_type_":"ms","movesAdjustedById":[{"_type_":"lrmabi","id":"smf","moves":-2},{"_type_":"lrmabi","id":"dda","moves":3}],"totalMovesAdjustment":1},
"vpop":{"_type_":"vpop","o":[{"pi":"n","oi":"n_gold"}]},
"sme":{"_type_":"sme","ie":true}}})";

// What the writer gives for kRecording. Besides the step type, two things differ from the input:
// the key lists left out there appear as empty arrays, and some fractions grow. Those values are
// held as 32-bit floats and printed with the digits of a double, so 0.02 becomes
// 0.019999999552965164 and 0.3 becomes 0.30000001192092896, while 0.25, 1.5 and 6.5 are exact in
// binary and keep their form. The null tagged list stays null and is not turned into an empty
// array.
const char* kRecordingWritten =
    R"({"s":12,"fts":0.019999999552965164,"bv":"1.4","ts":[{"ti":3,)"
    R"("ad":{"_type_":"RecInput","sw":{"_type_":"SwapInputInfo","at":{"x":2,"y":5}}}},{)"
    R"("ti":9,"ad":{"_type_":"RecMoves","ma":5}},{"ti":11,"ad":{"_type_":"UseBoost",)"
    R"("bt":"hammer","p":{"x":1,"y":0}}},{"ti":12,"ad":null}],"ld":{"_type_":"Lvl",)"
    R"("sd":{"b":{"_type_":"b","m":5,"d":0,"t":0,"e":1}},"bd":{"pcs":[],"cells":[{"x":0,"y":0,"trts":[]}],)"
    R"("width":1,"height":1},"s":3},"ln":"Level 7","cd":{"Config":{"_type_":"lrgc","a":40,"ss":6.5,"ms":20,)"
    R"("npsi":1,"spfd":0.03999999910593033,"md":0.30000001192092896},"ddasrcp":{"_type_":"ddasrcp",)"
    R"("attemptsSpawnDataSet":{"isEnabled":true,"isChangingNonNormalSpawnersEnabled":false,)"
    R"("attemptsSpawnData":[{"levelDifficulty":1,"attemptsData":[{"minimumAttempts":2,)"
    R"("weightMultiplierAddition":0.25},{"minimumAttempts":5,"weightMultiplierAddition":1}]}]},)"
    R"("goalDistanceSpawnDataSet":{"isEnabled":true,"smfMoveAdjustmentActiveMultiplier":1.5,)"
    R"("smfMoveAdjustmentInactiveMultiplier":0.5,"proximityTaggedDataList":[{"levelTag":"hard",)"
    R"("proximityData":{"startAfterAttempt":3,"isChangingNonNormalSpawnersAllowed":true,)"
    R"("useStretchFittedCurves":false,"proximityKeys":[],"weightMultiplierKeys":[]}}]},"attemptNumber":4},)"
    R"("untagged":{"_type_":"ddasrcp",)"
    R"("attemptsSpawnDataSet":{"isEnabled":false,"isChangingNonNormalSpawnersEnabled":true,)"
    R"("attemptsSpawnData":[]},"goalDistanceSpawnDataSet":{"isEnabled":false,)"
    R"("smfMoveAdjustmentActiveMultiplier":1,"smfMoveAdjustmentInactiveMultiplier":1,)"
    R"("proximityTaggedDataList":null},"attemptNumber":1},"ms":{"_type_":"ms",)"
    R"("movesAdjustedById":[{"_type_":"lrmabi","id":"smf","moves":-2},{"_type_":"lrmabi","id":"dda",)"
    R"("moves":3}],"totalMovesAdjustment":1},"vpop":{"_type_":"vpop","o":[{"pi":"n","oi":"n_gold"}]},)"
    R"("sme":{"_type_":"sme","ie":true}}})";

// Gives the digest as hex text, which the fixture test compares with its table as a string. A
// changed byte in the output shows up as another hash, but the hash does not tell where; for that
// the texts themselves have to be compared.
std::string Sha256(const std::string& text) {
    return System::Digest::ToHex(System::Digest::Sha256(text));
}

TEST(LevelFormsTest, EveryRecordIsWrittenAsBeforeAndReadsBackToTheSameText) {
    auto level = BoardDataCodec::DecodeLevelData(kEveryRecord);
    ASSERT_NE(level, nullptr);
    // Compared before any record is touched, so this covers the different null rules: null entries
    // in "gl", "sp" and "rs" stay null, "g":null is left out, and the null in "um" comes out as
    // {"inp":[]}.
    EXPECT_EQ(BoardDataCodec::EncodeLevelData(*level), kEveryRecordWritten);
    // What the text holds reached the records, not only the writer.
    const auto* areas = level->GetData<UnlockableAreasData>();
    ASSERT_NE(areas, nullptr);
    // The entries are an area with a goal, an area whose goal is null, and a null area. The null
    // one still takes its place in the list, so the positions match the text.
    ASSERT_EQ(areas->Areas.size(), 3u);
    EXPECT_EQ(areas->Areas[1]->UnlockGoal, nullptr);
    EXPECT_EQ(areas->Areas[2], nullptr);
    // A null unlock goal is left out, so it reads back as the default goal; all else is kept.
    auto again = BoardDataCodec::DecodeLevelData(kEveryRecordWritten);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->GetData<UnlockableAreasData>()->Areas[1]->UnlockGoal, nullptr);
    // Undoes the one difference between the two readings. Without it the default goal would be
    // written under "g" and the text below would not match.
    again->GetData<UnlockableAreasData>()->Areas[1]->UnlockGoal = nullptr;
    EXPECT_EQ(BoardDataCodec::EncodeLevelData(*again), kEveryRecordWritten);
    // The input has two moves with a null between them. The null became an empty move instead of
    // being dropped, so the count is 3.
    EXPECT_EQ(level->GetData<UnboxingFeatureData>()->UnboxingMoves.size(), 3u);
    EXPECT_EQ(level->BoardData.Pieces[0].GetState<HealthState>()->HitPoints(), 2);
}

// A spawner's state is written under its level-format name; files of ours that used the class name
// still read.
TEST(LevelFormsTest, ASpawnerStateIsWrittenAsLauncherStateAndReadUnderEitherName) {
    // The text is put together around the name, so the name is held as a std::string. Both names
    // must lead to the same record and the same output.
    for (const std::string id : {"LauncherState", "HittableSpawnerState"}) {
        // Adds the name in use to failure messages, since both rounds run through the same lines.
        SCOPED_TRACE(id);
        // The first raw string breaks off inside the quotes of the state's type value and the
        // second closes them, so just the name changes between rounds.
        const std::string text =
            R"({"_type_":"Lvl","sd":{},"bd":{"pcs":[{"x":0,"y":0,"id":"Launcher","sd":[{"_type_":")" + id +
            R"(","hn":3,"sa":2}]}],"cells":[{"x":0,"y":0,"trts":[]}],"width":1,"height":1}})";
        auto level = BoardDataCodec::DecodeLevelData(text);
        ASSERT_NE(level, nullptr);
        // The state is looked up by its C++ class, whichever name stood in the text; null here
        // means that the name did not lead to this class.
        const auto* state = level->BoardData.Pieces[0].GetState<HittableSpawnerState>();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->StoredHitsNeeded(), 3);
        EXPECT_EQ(state->StoredSpawnAmount(), 2);
        const std::string written = BoardDataCodec::EncodeLevelData(*level);
        // The searched text includes the key, so the piece id "Launcher" cannot satisfy it. The
        // check after it makes sure that the class name is nowhere in the output, even in the
        // round where it was the input's name.
        EXPECT_NE(written.find(R"("_type_":"LauncherState")"), std::string::npos) << written;
        EXPECT_EQ(written.find("HittableSpawnerState"), std::string::npos) << written;
    }
}

// Keys older levels used are still read and written in today's form; a key nothing reads is
// reported once, however often it comes.
TEST(LevelFormsTest, FormerKeysAreReadAndUnknownKeysAreReportedOnce) {
    // Wraps a list of states in a complete level with one piece and one empty cell. The keys stand
    // in the encoder's order and the seed is given as -1, the value of a new level, so the same
    // wrapper serves for the input and for the expected output. A key added to or moved within the
    // written form has to be changed here too, or the comparison below fails.
    const auto pieceText = [](const std::string& states) {
        return R"({"_type_":"Lvl","sd":{},"bd":{"pcs":[{"x":0,"y":0,"id":"n","sd":)" + states +
               R"(}],"cells":[{"x":0,"y":0,"trts":[]}],"width":1,"height":1},"s":-1})";
    };
    // Each pair is a state list as stored and as written back. The second input leaves out the key
    // for "unmatchable", and the writer still puts it down as false, so the output is longer in
    // keys than what was understood from the input.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"_type_":"RandomColorGroupState","GroupID":3,"Unmatchable":true}])",
         R"([{"_type_":"RandomColorGroupState","group":3,"unmatchable":true}])"},
        // Today's key wins over the former one.
        {R"([{"_type_":"RandomColorGroupState","group":4,"GroupID":3}])",
         R"([{"_type_":"RandomColorGroupState","group":4,"unmatchable":false}])"},
    };
    for (const auto& [stored, written] : cases) {
        // A capture of its own for each round, so that a warning is charged to the case that
        // caused it.
        TestSupport::LogCapture log;
        auto level = BoardDataCodec::DecodeLevelData(pieceText(stored));
        ASSERT_NE(level, nullptr) << stored;
        EXPECT_EQ(BoardDataCodec::EncodeLevelData(*level), pieceText(written));
        // A former key counts as known, even where today's key stands beside it and wins, so
        // neither case may warn.
        EXPECT_TRUE(log.Warnings().empty()) << stored;
    }
    TestSupport::LogCapture log;
    // The unknown key "hpx" stands in two states and the text is decoded twice, so it is met four
    // times and may lead to one warning. What has been reported must therefore be remembered from
    // one decode to the next. An unknown key does not make the decode fail: both calls still give
    // a level.
    const std::string misspelt =
        pieceText(R"([{"_type_":"HealthState","hp":2,"hpx":1},{"_type_":"HealthState","hpx":5}])");
    ASSERT_NE(BoardDataCodec::DecodeLevelData(misspelt), nullptr);
    ASSERT_NE(BoardDataCodec::DecodeLevelData(misspelt), nullptr);
    const auto warnings = log.Warnings();
    // Ends the test on a wrong count, because the next line reads the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(R"(HealthState has the unknown key "hpx")"), std::string::npos) << warnings[0];
    // A nested record names itself by what it is.
    ASSERT_NE(BoardDataCodec::DecodeLevelData(
                  R"({"_type_":"Lvl","sd":{},"bd":{"pcs":[],"cells":[{"x":0,"y":0,"trts":[],"trait":1}],)"
                  R"("width":1,"height":1}})"),
              nullptr);
    // Looks for the message instead of counting, because the same capture already holds the
    // warning about "hpx". A cell carries no type key to be named by, so the message calls it "a
    // cell".
    EXPECT_TRUE(log.Contains(R"(a cell has the unknown key "trait")"));
}

// An enumeration may be given by a member's name, a colour set by its colours' names; it is
// written as its number.
TEST(LevelFormsTest, EnumerationsReadFromMemberNames) {
    // The level's own type key and the board data are left out, and the decoder accepts that.
    // Difficulty, type and tutorial type are given by one name each, while the colours come as two
    // names, as one name and as a number inside quotes.
    auto level = BoardDataCodec::DecodeLevelData(
        R"({"sd":{"b":{"_type_":"b","d":"VeryHard","t":"Challenge"},)"
        R"("Goals":{"_type_":"Goals","gl":[{"id":"n","c":"Red, Blue"},{"id":"n","c":"Yellow"},{"c":"3"}]},)"
        R"("TutorialDefinition":{"_type_":"TutorialDefinition","tutorialType":"InGameBooster","steps":[]}}})");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->FindBasicData()->Difficulty, LevelDifficulty::VeryHard);
    EXPECT_EQ(level->FindBasicData()->Type, LevelType::Challenge);
    const auto& goals = level->FindGoals()->Goals;
    ASSERT_EQ(goals.size(), 3u);
    // The names are split at the comma, the space after it does not matter, and their values
    // combine to 5.
    EXPECT_EQ(goals[0]->Colors, static_cast<MatchColors>(5));
    EXPECT_EQ(goals[1]->Colors, MatchColors::Yellow);
    // Digits inside quotes are taken as the number itself, so "3" gives the value 3 without naming
    // a colour.
    EXPECT_EQ(goals[2]->Colors, static_cast<MatchColors>(3));
    EXPECT_EQ(level->FindTutorialDefinition()->TutorialType, TutorialType::InGameBooster);
    // Names in the input do not change the written form: VeryHard comes out as 2 and Challenge as
    // 4. The search relies on "d" and "t" being written side by side.
    EXPECT_NE(BoardDataCodec::EncodeLevelData(*level).find(R"("d":2,"t":4)"), std::string::npos);
    // Each value brings its own quotes, so the text reads for example "d":"Hardest", and the three
    // braces added after it close the record, the "sd" object and the level. One value that cannot
    // be read fails the whole decode; the field does not fall back to its default.
    for (const char* bad : {R"("Hardest")", R"("hard")", R"("Red,,Blue")"}) {
        EXPECT_EQ(
            BoardDataCodec::DecodeLevelData(std::string(R"({"sd":{"b":{"_type_":"b","d":)") + bad + "}}}"),
            nullptr)
            << bad;
    }
}

// Keys left out keep a new record's values: 100 moves, 1 expected attempt, 30 seconds, seed -1.
TEST(LevelFormsTest, KeysLeftOutKeepTheRecordsDefaults) {
    // Both records carry nothing but their type key, and the level has neither board data nor a
    // seed. The values checked below can therefore come from the records' own initial values
    // alone, and a changed default shows up here, as it would in stored levels that leave the key
    // out.
    auto level = BoardDataCodec::DecodeLevelData(
        R"({"sd":{"b":{"_type_":"b"},"TimedLevelFeatureData":{"_type_":"TimedLevelFeatureData"}}})");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->FindBasicData()->Moves, 100);
    // 1.0 is exact as a float, so plain equality is enough here.
    EXPECT_EQ(level->FindBasicData()->ExpectedAttempts, 1.0f);
    ASSERT_NE(level->GetData<TimedLevelFeatureData>(), nullptr);
    EXPECT_EQ(level->GetData<TimedLevelFeatureData>()->TimeLimit, 30);
    EXPECT_EQ(level->Seed, -1);
}

// The stored level fixtures, written by the encoder as it wrote them before its records moved to
// field tables (SHA-256 of the text).
TEST(LevelFormsTest, FixtureLevelsAreWrittenAsBefore) {
    // Each row pairs a file under levels/ with the hash of the text the encoder gives for it, not
    // the hash of the file itself. The rows are listed by hand, so a new fixture is checked once
    // it has a row. A change to key order, number form or null handling alters the hash of each
    // fixture whose output it touches.
    const std::pair<const char*, const char*> expected[] = {
        {"good_11x13.json", "22a1806dcf7e59456ac30077fddb80b41c9ae1b4c2aea5360893fbf8de609fb1"},
        {"good_9x9.json", "cab80d21ef592d1ffba478d5a4defed5a5678f69a0640a6139bcf146c219b5d9"},
        {"play_6x6.json", "44268c1359e81bf71e94793ed5cffeb9136ca4d150d76884c26b32f46e541024"},
        {"power_bomb.json", "2853307510b4ceb4a2a65e9086ec58fba23039ff21b05db1a5a6b86472f0aed0"},
        {"power_combo_bomb_rocket.json", "6b7ce8d5f4280cfce3ac5b1a48e7e126b22f1173e311289ce3f64fd2b002ed7d"},
        {"power_combo_bomb_rockets.json", "16b4f90929f372ac5c9453d0be784e1c2c39414428915464f5e8e06b30a7f25b"},
        {"power_combo_bombs.json", "fa20a64d0f28de7e16ed11739787caae5b5eaafb0e9739e722fbce2e297c9a42"},
        {"power_combo_magic_bomb.json", "e648602efa723498a0c7e119be1d2d1e24b754a619a199a678d1b0a91d632bb9"},
        {"power_combo_magic_propeller.json",
         "6cab78a23cded51b483fb8d65556147c99e49db8d8b4d141d91d440d80cb84c9"},
        {"power_combo_magic_rockets.json",
         "e856f0317d74bfad96fb2ccdc0d7b2fa570ab86b1de5bcec4b9f37e8944585a3"},
        {"power_combo_magics.json", "e14500652711e0172dccffca8864df7bb4be5455d68de1c1e92db9baeaacb4c5"},
        {"power_combo_propeller_bomb.json",
         "19e53cc7e7f576bb1527d3fb5b005cb52b3251864093ef396d66a15edf5c9c77"},
        {"power_combo_propeller_rocket.json",
         "ef4f8a1cbe87a01766cf08ef0263b95d078a82cdea94a1485e480b74f1360a72"},
        {"power_combo_propellers.json", "7ff11448a5fbb5092b9e22956f5869e20247f31afd6357ab28b441ce93f7f4e1"},
        {"power_combo_replay.json", "d160f1f53c20d56dc3e236d74bbee240432fd1f45c14473854a1914879183656"},
        {"power_combo_rockets.json", "01e7137eff5a9f0dea92ec77e29a155b3751baf03cb1e22d5e7dfb3fb13dfdff"},
        {"power_magic.json", "e5b0074c5757430d2fd46a328c61c51625e096ab0c5755f4bcc63ea165b3d054"},
        {"power_replay.json", "967a7082bc5d6536a26b9cad0ded3a447d28b3b6b37833e1b7e3917980b7e7ad"},
        {"power_rewards.json", "9f4dc6dc5fb499da4deb262da5c74c7644273049a1e1d36c86e3e877a6616ecf"},
        {"power_rocket_blocker.json", "f2c89ad811589125e6f82cfbf7986dd86dd9a05366439a57048f99ff80a5107c"},
        {"targets_no_propeller.json", "c06faf3432ea1ec726f7a369eabb19f5119f767055c5d7f6026cc3b160c6e8c8"},
        {"targets_pregame.json", "2a1fb637b56ebaef1430e59f96cb753a5743c8cf31e142aaab3ef5bd5f3426f3"},
        {"targets_propeller.json", "cca5dd58417d89636665f115e7d8f1e6934bfd08e03193bd22a36f344fb40740"},
    };
    for (const auto& [name, hash] : expected) {
        auto level = BoardDataCodec::DecodeLevelData(BoardTest::ReadFixture(std::string("levels/") + name));
        ASSERT_NE(level, nullptr) << name;
        const std::string text = BoardDataCodec::EncodeLevelData(*level);
        EXPECT_EQ(Sha256(text), hash) << name;
        // The hash pins what the writer gives; this second pass brings in the reader. A value that
        // is written but read back differently would change the second text, although the first
        // hash still matched.
        auto again = BoardDataCodec::DecodeLevelData(text);
        ASSERT_NE(again, nullptr) << name;
        EXPECT_EQ(BoardDataCodec::EncodeLevelData(*again), text) << name;
    }
}

// Steps are written without a type key (a list element of the list's own type); recordings
// written with it still read.
TEST(LevelFormsTest, RecordingWithEveryActionAndCustomRecordIsWrittenInItsForm) {
    auto recording = LevelRecordingJson::Read(kRecording);
    ASSERT_TRUE(recording);
    EXPECT_EQ(LevelRecordingJson::Write(*recording), kRecordingWritten);
    // The written form has no type key on its steps, so the reader has to take their class from
    // the list. The actions inside the steps still carry theirs, because they are of different
    // classes.
    auto again = LevelRecordingJson::Read(kRecordingWritten);
    ASSERT_TRUE(again);
    // Unlike the level test, nothing has to be put right before this comparison. The long
    // fractions read back to the same floats, so 0.019999999552965164 is written again with the
    // same digits.
    EXPECT_EQ(LevelRecordingJson::Write(*again), kRecordingWritten);
    // The entry is found by key and held through a base class, so the cast also checks which
    // record was built: null means another class. The key must be present in kRecording, as the
    // result of the look-up is used at once.
    const auto* dda = dynamic_cast<const LevelRecorderDDASpawnRatioConfigProvider*>(
        recording->CustomData->TryGetValue("untagged")->get());
    ASSERT_NE(dda, nullptr);
    // The flag tells a null list from an empty one, which the list's length could not do, and
    // kRecordingWritten expects null to come back as null.
    EXPECT_FALSE(dda->HasProximityTaggedDataList);
    // The other record of this type holds 4, so 1 shows that the look-up reached the right entry.
    EXPECT_EQ(dda->AttemptNumber, 1);
}

} // namespace

} // namespace LevelFormsTest
