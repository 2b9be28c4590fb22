/*
 * Checks the custom data records that a level recording keeps about the settings a board ran with:
 * its configuration, spawn ratio data, moves adjustment and visual piece overrides. The helpers
 * build known inputs, which the tests turn into records and add to a LevelRecording under fixed
 * keys. One test compares the written JSON character for character, the next reads it back and
 * uses the records as a replay would, and the last covers levels that match no tag.
 */
#include "board/engine/recorder/GameRecordingRecords.h"

#include "board/engine/gravity/GameboardConfig.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/recorder/LevelRecording.h"
#include "board/rules/difficulty/DDASpawnRatio.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace GameRecordingRecordsTest {
namespace {

using namespace BoardEngine;

// The six values all differ, so two fields swapped in the record would show. Each is exact as a
// float and therefore prints in short form.
class Config final : public IGameboardConfig {
public:
    float Acceleration() const override { return 40; }
    float StartSpeed() const override { return 6.5f; }
    float MaxSpeed() const override { return 20; }
    float NewPieceSpeedInheritance() const override { return 1; }
    float StackedPieceFallDelay() const override { return 0.25f; }
    float MergeDuration() const override { return 0.5f; }
};

// Entries for y and then x: the board takes y (the data's order), the recording x (the level's).
StaticDDASpawnRatioConfigProvider TaggedProvider() {
    DDAAttemptsSpawnDataSet attempts;
    attempts.IsEnabled = true;
    // For level difficulty 2, the addition is 0.5 from 1 attempt on and 1.5 from 4 on.
    attempts.AttemptsSpawnData = {{2, {{1, 0.5f}, {4, 1.5f}}}};
    DDAProximitySpawnDataSet proximity;
    proximity.IsEnabled = true;
    // Only the active multiplier is set. The inactive one keeps its default, which is written out
    // as 1.
    proximity.SmfMoveAdjustmentActiveMultiplier = 2;
    DDAProximityData y;
    y.StartAfterAttempt = 9;
    DDAProximityData x;
    x.StartAfterAttempt = 1;
    x.UseStretchFittedCurves = true;
    // Each key is a position, a value, an in tangent and an out tangent. The -0.1 tangents have no
    // exact float form, so they show whether the text keeps full precision.
    x.ProximityKeys = {{0, 1, 0, 0}, {10, 0, -0.1f, -0.1f}};
    x.WeightMultiplierKeys = {{0, 0, 0, 0}, {0.5f, 2, 0, 0}};
    // The order matters: y stands before x so that searching by the data's order and by the
    // level's order give different answers. A later test also reaches x by its index, 1.
    proximity.ProximitySpawnData = {{"y", y}, {"x", x}};
    return StaticDDASpawnRatioConfigProvider(attempts, proximity);
}

// The tag data is attached even when the list is empty, which makes TaggedLevel({}) a different
// case from a plain LevelData without tag data.
std::unique_ptr<LevelData> TaggedLevel(std::vector<std::string> tags) {
    auto level = std::make_unique<LevelData>();
    auto tagData = std::make_shared<LevelTagData>();
    tagData->Tags = std::move(tags);
    level->SetData(tagData);
    return level;
}

// Cuts the written recording down to its custom data. The length stops one short of the end to
// drop the brace that closes the whole recording, which works only while "cd" is the last member.
// If the key is not found, the full text is returned, so a failing comparison shows what was
// written.
std::string CustomDataText(const LevelRecording& recording) {
    const std::string text = LevelRecordingJson::Write(recording);
    const std::size_t at = text.find("\"cd\":");
    return at == std::string::npos ? text : text.substr(at, text.size() - at - 1);
}

// Supplies a single override, so that reading back has an entry to find; an empty list would look
// the same as one that was lost.
class OneOverride final : public IVisualPieceOverrideProvider {
public:
    std::vector<VisualPieceIdOverride> GetAllOverrides() const override { return {{"n", "n_gold"}}; }
};

TEST(GameRecordingRecords, TheFourRecordsAreWrittenFromWhatTheBoardRanWith) {
    const auto provider = TaggedProvider();
    MovesAdjustmentResult adjustment;
    adjustment.TotalMovesAdjustment = 5;
    adjustment.Adjustments = {{"smf", 3}, {"dda", 2}};
    class NoOverrides final : public IVisualPieceOverrideProvider {
    public:
        std::vector<VisualPieceIdOverride> GetAllOverrides() const override { return {}; }
    };
    LevelRecording recording;
    // Config() is a temporary that ends with this statement, so the record has to copy the values
    // and not keep a reference. The same goes for the level passed to the next record.
    recording.CustomData->Add("Config", LevelRecorderGameboardConfig::CopyFrom(Config()));
    recording.CustomData->Add("ddasrcp", std::make_shared<LevelRecorderDDASpawnRatioConfigProvider>(
                                             provider, 3, *TaggedLevel({"x", "y"})));
    recording.CustomData->Add("ms",
                              LevelRecorderMovesAdjustmentFactory().CreateLevelRecorderResult(adjustment));
    recording.CustomData->Add("vpop", LevelRecorderVisualPieceOverrideProvider::FromData(NoOverrides()));
    // The whole text is compared, so member names, their order and number formatting are all fixed
    // here. The -0.1f tangents appear as -0.10000000149011612, the float's value written at double
    // precision, and the empty override list is written as [] and not null. Only the x entry is
    // recorded from the two the provider holds, because the level lists x first.
    EXPECT_EQ(
        CustomDataText(recording),
        R"("cd":{"Config":{"_type_":"lrgc","a":40,"ss":6.5,"ms":20,"npsi":1,"spfd":0.25,"md":0.5},)"
        R"("ddasrcp":{"_type_":"ddasrcp","attemptsSpawnDataSet":{"isEnabled":true,)"
        R"("isChangingNonNormalSpawnersEnabled":false,"attemptsSpawnData":[{"levelDifficulty":2,)"
        R"("attemptsData":[{"minimumAttempts":1,"weightMultiplierAddition":0.5},{"minimumAttempts":4,)"
        R"("weightMultiplierAddition":1.5}]}]},"goalDistanceSpawnDataSet":{"isEnabled":true,)"
        R"("smfMoveAdjustmentActiveMultiplier":2,"smfMoveAdjustmentInactiveMultiplier":1,)"
        R"("proximityTaggedDataList":[{"levelTag":"x","proximityData":{"startAfterAttempt":1,)"
        R"("isChangingNonNormalSpawnersAllowed":false,"useStretchFittedCurves":true,)"
        R"("proximityKeys":[{"move":0,"expectedProximity":1,"inTangent":0,"outTangent":0},)"
        R"({"move":10,"expectedProximity":0,"inTangent":-0.10000000149011612,"outTangent":-0.10000000149011612}],)"
        R"("weightMultiplierKeys":[{"minimumDeviation":0,"weightAddition":0,"inTangent":0,"outTangent":0},)"
        R"({"minimumDeviation":0.5,"weightAddition":2,"inTangent":0,"outTangent":0}]}}]},"attemptNumber":3},)"
        R"("ms":{"_type_":"ms","movesAdjustedById":[{"_type_":"lrmabi","id":"smf","moves":3},)"
        R"({"_type_":"lrmabi","id":"dda","moves":2}],"totalMovesAdjustment":5},)"
        R"("vpop":{"_type_":"vpop","o":[]}})");
    // The same two tags looked up in the provider's own data give y, the entry that stands first
    // there.
    EXPECT_EQ(GetDataFromTag(provider.ProximitySpawnDataSet(), {"x", "y"})->Tag, "y") << "the board's choice";
}

TEST(GameRecordingRecords, ReadBackTheyServeAReplayAsItsProviders) {
    const auto provider = TaggedProvider();
    MovesAdjustmentResult adjustment;
    adjustment.TotalMovesAdjustment = 5;
    adjustment.Adjustments = {{"smf", 3}, {"dda", 2}};
    LevelRecording recording;
    recording.CustomData->Add("Config", LevelRecorderGameboardConfig::CopyFrom(Config()));
    recording.CustomData->Add("ddasrcp", std::make_shared<LevelRecorderDDASpawnRatioConfigProvider>(
                                             provider, 3, *TaggedLevel({"x"})));
    recording.CustomData->Add("ms",
                              LevelRecorderMovesAdjustmentFactory().CreateLevelRecorderResult(adjustment));
    recording.CustomData->Add("vpop", LevelRecorderVisualPieceOverrideProvider::FromData(OneOverride()));
    // From here on the checks use only what survived the trip through text; the records built
    // above are no longer consulted.
    auto back = LevelRecordingJson::Read(LevelRecordingJson::Write(recording));
    ASSERT_TRUE(back);

    auto config = LevelRecordingUtility::GetCustomData<LevelRecorderGameboardConfig>(*back, "Config");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->StackedPieceFallDelay(), 0.25f);
    EXPECT_EQ(config->MergeDuration(), 0.5f) << "all six values travel";

    auto dda =
        LevelRecordingUtility::GetCustomData<LevelRecorderDDASpawnRatioConfigProvider>(*back, "ddasrcp");
    ASSERT_TRUE(dda);
    // The attempt number given when the record was made comes back through the reader that a
    // replay uses.
    EXPECT_EQ(LevelRecorderDDAAttemptsReader(dda->AttemptNumber).Attempts(), 3);
    // The level had only the tag x, so the recorded set must hold that entry. The null check comes
    // first because the pointer is dereferenced below.
    const DDAProximityTaggedData* recorded = GetDataFromTag(dda->ProximitySpawnDataSet(), {"x"});
    ASSERT_NE(recorded, nullptr);
    // The recorded keys build the curves the board built.
    const DDAProximityCurves original =
        SetupCurves(provider.ProximitySpawnDataSet().ProximitySpawnData[1].ProximityData, 20);
    const DDAProximityCurves replayed = SetupCurves(recorded->ProximityData, 20);
    // The x keys lie at moves 0 and 10, so the samples cover a key, a point between keys and
    // points beyond the last one. Exact equality is meant: the floats must survive writing and
    // reading unchanged.
    for (float at : {0.0f, 3.0f, 11.0f, 20.0f})
        EXPECT_EQ(replayed.MovesToNormalizedProximityCurve.Evaluate(at),
                  original.MovesToNormalizedProximityCurve.Evaluate(at));
    for (float at : {0.0f, 0.25f, 0.5f})
        EXPECT_EQ(replayed.NormalizedDeviationToWeightAdditionCurve.Evaluate(at),
                  original.NormalizedDeviationToWeightAdditionCurve.Evaluate(at));

    auto moves = LevelRecordingUtility::GetCustomData<LevelRecorderMovesAdjustmentResult>(*back, "ms");
    ASSERT_TRUE(moves);
    auto client = LevelRecorderMovesAdjustmentFactory().CreateClientResult(*moves);
    EXPECT_EQ(client->TotalMovesAdjustment, 5);
    // Fatal, because the lines below index into the list. The order of the adjustments is kept as
    // well: smf before dda.
    ASSERT_EQ(client->IterateAllAdjustments().size(), 2u);
    EXPECT_EQ(client->IterateAllAdjustments()[0].Id, "smf");
    EXPECT_EQ(client->IterateAllAdjustments()[0].Moves, 3);
    EXPECT_EQ(client->IterateAllAdjustments()[1].Id, "dda");

    auto overrides =
        LevelRecordingUtility::GetCustomData<LevelRecorderVisualPieceOverrideProvider>(*back, "vpop");
    ASSERT_TRUE(overrides);
    ASSERT_EQ(overrides->GetAllOverrides().size(), 1u);
    EXPECT_EQ(overrides->GetAllOverrides()[0].OverrideId, "n_gold");
}

TEST(GameRecordingRecords, ALevelWithoutAMatchingTagRecordsANullList) {
    const auto provider = TaggedProvider();
    std::vector<std::unique_ptr<LevelData>> levels;
    // Three ways to have no match: no tag data at all, tag data with an empty list, and a tag the
    // provider does not know.
    levels.push_back(std::make_unique<LevelData>());
    levels.push_back(TaggedLevel({}));
    levels.push_back(TaggedLevel({"z"}));
    for (const auto& level : levels) {
        LevelRecorderDDASpawnRatioConfigProvider record(provider, 0, *level);
        // The flag separates no list from an empty one; it is what lets the writer put null here.
        EXPECT_FALSE(record.HasProximityTaggedDataList);
        LevelRecording recording;
        // The record is copied into the recording, so the flag has to survive the copy for the
        // null to be written.
        recording.CustomData->Add("ddasrcp",
                                  std::make_shared<LevelRecorderDDASpawnRatioConfigProvider>(record));
        EXPECT_NE(CustomDataText(recording).find(R"("proximityTaggedDataList":null)"), std::string::npos);
    }
}

} // namespace
} // namespace GameRecordingRecordsTest
