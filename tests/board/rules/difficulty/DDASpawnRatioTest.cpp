/*
 * Checks the two lookups that raise a spawner's weight and the JSON reading of their tables. The
 * attempts provider picks an addition by level difficulty and number of attempts. The proximity
 * provider finds an entry by tag; SetupCurves turns the entry's keys into two curves, and
 * GetWeightAddition compares the actual proximity with the first curve and sends the difference
 * through the second. Proximity measures the work left, so a value above the expected one means
 * the player is behind.
 */
#include "board/rules/difficulty/DDASpawnRatio.h"

#include "core/json/JsonText.h"

#include <cmath>
#include <gtest/gtest.h>

namespace DDASpawnRatioTest {

namespace {

using namespace BoardEngine;

// Each row is a minimum number of attempts followed by the addition it grants.
DDAAttemptsDifficultyData Difficulty(std::int32_t difficulty, std::vector<DDAAttemptsData> rows) {
    return DDAAttemptsDifficultyData{difficulty, std::move(rows)};
}

// Runs one lookup through a new provider, with the proximity set left at its defaults so that the
// attempts table alone decides the answer.
float Addition(std::vector<DDAAttemptsDifficultyData> table, std::int32_t attempts, std::int32_t difficulty) {
    DDAAttemptsSpawnDataSet set;
    set.IsEnabled = true;
    set.AttemptsSpawnData = std::move(table);
    DDAAttemptsSpawnRatioProvider provider(
        std::make_shared<StaticDDASpawnRatioConfigProvider>(set, DDAProximitySpawnDataSet{}));
    return provider.GetWeightMultiplierAddition(attempts, difficulty);
}

// With 4 attempts the rows for 0 and 3 qualify and the larger, 3, gives 1.5; with 40 the row for 5
// still applies. Difficulty 1 has no entry, so the addition is 0.
TEST(DDAAttempts, TableLookupTakesTheLargestQualifyingRowOfTheFirstEntry) {
    const auto table = std::vector{Difficulty(2, {{0, 0.0f}, {3, 1.5f}, {5, 3.0f}})};
    const struct {
        std::int32_t attempts, difficulty;
        float expected;
    } cases[] = {{0, 2, 0.0f}, {2, 2, 0.0f},  {3, 2, 1.5f}, {4, 2, 1.5f},
                 {5, 2, 3.0f}, {40, 2, 3.0f}, {9, 1, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Addition(table, c.attempts, c.difficulty), c.expected)
            << c.attempts << " " << c.difficulty;

    EXPECT_FLOAT_EQ(Addition({Difficulty(2, {{3, 1.0f}, {3, 2.0f}})}, 4, 2), 1.0f)
        << "a tie keeps the earlier row";
    // The first entry needs 5 attempts and 4 were made. The second would give 2, but the search
    // does not go on to it.
    EXPECT_FLOAT_EQ(Addition({Difficulty(2, {{5, 1.0f}}), Difficulty(2, {{0, 2.0f}})}, 4, 2), 0.0f)
        << "only the first entry of a difficulty is read";
}

TEST(DDAProximity, TagLookupFollowsTheDataOrderAndHonoursTheSwitch) {
    DDAProximitySpawnDataSet set;
    set.IsEnabled = true;
    set.ProximitySpawnData = {{"a", {}}, {"b", {}}};
    auto config = std::make_shared<StaticDDASpawnRatioConfigProvider>(DDAAttemptsSpawnDataSet{}, set);
    DDAProximitySpawnRatioProvider provider(config);
    // The tags are asked for as b, a, but the data lists a first, and the data's order wins.
    const auto* found = provider.GetDataFromTag({"b", "a"});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Tag, "a");
    EXPECT_EQ(provider.GetDataFromTag({"c"}), nullptr);

    set.IsEnabled = false;
    // Entry a is still in the set; the switch alone makes the lookup return null.
    DDAProximitySpawnRatioProvider off(
        std::make_shared<StaticDDASpawnRatioConfigProvider>(DDAAttemptsSpawnDataSet{}, set));
    EXPECT_EQ(off.GetDataFromTag({"a"}), nullptr);
    // A null configuration counts as disabled, and the multiplier of 1 changes nothing.
    DDAProximitySpawnRatioProvider none(nullptr);
    EXPECT_FALSE(none.IsEnabled());
    EXPECT_FLOAT_EQ(none.SmfMoveAdjustmentInactiveMultiplier(), 1.0f);
}

// Expects the work left to fall from 1 at move 0 to 0 at move 20. A key holds the move, the
// expected proximity and the slopes in and out.
DDAProximityData TwoKeys(bool stretch) {
    DDAProximityData data;
    data.UseStretchFittedCurves = stretch;
    data.ProximityKeys = {{0, 1.0f, 0.05f, 0.05f}, {20, 0.0f, 0.05f, 0.05f}};
    return data;
}

// The keys end at move 20 and the level has 30 moves, a factor of 1.5. The last key moves to 30
// and the slopes are divided by 1.5, so the curve covers the same height over the longer distance.
TEST(DDAProximity, StretchingMovesTheKeysAndScalesTheirSlopes) {
    const auto stretched = SetupCurves(TwoKeys(true), 30).MovesToNormalizedProximityCurve;
    ASSERT_EQ(stretched.length(), 2);
    EXPECT_FLOAT_EQ(stretched[1].time, 30.0f);
    EXPECT_FLOAT_EQ(stretched[0].outTangent, 0.05f / 1.5f);
    EXPECT_FLOAT_EQ(stretched[1].inTangent, 0.05f / 1.5f);

    const auto plain = SetupCurves(TwoKeys(false), 30).MovesToNormalizedProximityCurve;
    EXPECT_FLOAT_EQ(plain[1].time, 20.0f);
    EXPECT_FLOAT_EQ(plain[0].outTangent, 0.05f);
    // Without stretching the curve ends at move 20 and holds its last value for the moves after
    // it.
    for (int move : {20, 25, 30})
        EXPECT_FLOAT_EQ(plain.Evaluate(static_cast<float>(move)), 0.0f) << move;
}

TEST(DDAProximity, TheCurveTablesOfTheWorkedExample) {
    DDAProximityData data;
    data.ProximityKeys = {{0, 1.0f, -0.05f, -0.05f}, {20, 0.0f, -0.05f, -0.05f}};
    // The slope of 9998 becomes infinite when the curves are set up, and an infinite slope turns
    // the segment into a step: 0.0999 still gives 0 and 0.1 gives 5. With a finite slope the curve
    // would bend between the keys.
    data.WeightMultiplierKeys = {{0.0f, 0.0f, 0.0f, 0.0f}, {0.1f, 5.0f, 9998.0f, 0.0f}};
    const auto curves = SetupCurves(data, 20);
    // The expected progress falls evenly; the weight steps up at a 10 % shortfall.
    const std::pair<float, float> expected[] = {{0, 1.0f},   {5, 0.75f}, {10, 0.5f},
                                                {15, 0.25f}, {20, 0.0f}, {25, 0.0f}};
    for (const auto& [move, value] : expected)
        EXPECT_NEAR(curves.MovesToNormalizedProximityCurve.Evaluate(move), value, 1e-6f) << move;
    const std::pair<float, float> weights[] = {{0.0f, 0.0f}, {0.05f, 0.0f}, {0.0999f, 0.0f},
                                               {0.1f, 5.0f}, {0.5f, 5.0f},  {1.0f, 5.0f}};
    for (const auto& [deviation, weight] : weights)
        EXPECT_FLOAT_EQ(curves.NormalizedDeviationToWeightAdditionCurve.Evaluate(deviation), weight)
            << deviation;
    EXPECT_TRUE(std::isinf(curves.NormalizedDeviationToWeightAdditionCurve[1].inTangent));

    // No configuration is needed, since GetWeightAddition works from the curves it is given.
    DDAProximitySpawnRatioProvider provider(nullptr);
    // At move 10 the expected proximity is 0.5. A value of 0.7 is 0.2 above it and gets 5, 0.55 is
    // 0.05 above and stays under the step, and 0.2 lies below it and gets nothing.
    EXPECT_FLOAT_EQ(provider.GetWeightAddition(10, 0.7f, &curves), 5.0f);
    EXPECT_FLOAT_EQ(provider.GetWeightAddition(10, 0.55f, &curves), 0.0f);
    EXPECT_FLOAT_EQ(provider.GetWeightAddition(10, 0.2f, &curves), 0.0f) << "ahead of the expectation";
    // A null pointer for the curves means no addition.
    EXPECT_FLOAT_EQ(provider.GetWeightAddition(10, 0.7f, nullptr), 0.0f);
}

TEST(DDAProximity, KeysWithoutALaterMoveLeaveTheExpectedCurveEmpty) {
    DDAProximityData data;
    // The single key sits at move 0, and with no key at a later move there is nothing to fall
    // towards, so no expected curve is made.
    data.ProximityKeys = {{0, 0.5f, 0.0f, 0.0f}};
    data.WeightMultiplierKeys = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 0.0f, 0.0f}};
    const auto curves = SetupCurves(data, 30);
    EXPECT_EQ(curves.MovesToNormalizedProximityCurve.length(), 0);
    DDAProximitySpawnRatioProvider provider(nullptr);
    // The deviation is the proximity itself.
    EXPECT_FLOAT_EQ(provider.GetWeightAddition(5, 0.5f, &curves), 5.0f);
    // 2.0 lies past the last weight key at 1.0, where the addition is 10. The 0.5 above falls
    // midway between two flat keys and gets half of that.
    EXPECT_FLOAT_EQ(provider.GetWeightAddition(5, 2.0f, &curves), 10.0f) << "clamped to 1";
}

TEST(DDAJson, ReadsTheProximityKeysAndRefusesHostileSets) {
    const auto text = R"({"isEnabled":true,"smfMoveAdjustmentActiveMultiplier":2,"proximitySpawnData":[
        {"tagData":"t","proximityData":{"startAfterAttempt":3,"useStretchFittedCurves":true,
         "isChangingNonNormalSpawnersAllowed":true,
         "proximityKeys":[{"move":0,"expectedProximity":1,"inTangent":-0.05,"outTangent":-0.05}],
         "weightMultiplierKeys":[{"minimumDeviation":0.1,"weightAddition":5,"inTangent":9998}]}}]})";
    const auto set =
        DDASpawnRatioJson::ReadProximitySpawnDataSet(*KorvaneModules::JSON::JsonText::Read(text));
    ASSERT_TRUE(set.has_value());
    EXPECT_TRUE(set->IsEnabled);
    EXPECT_FLOAT_EQ(set->SmfMoveAdjustmentActiveMultiplier, 2.0f);
    // The text does not give this multiplier, so it keeps its default of 1.
    EXPECT_FLOAT_EQ(set->SmfMoveAdjustmentInactiveMultiplier, 1.0f);
    ASSERT_EQ(set->ProximitySpawnData.size(), 1u);
    const auto& data = set->ProximitySpawnData[0].ProximityData;
    EXPECT_EQ(set->ProximitySpawnData[0].Tag, "t");
    EXPECT_EQ(data.StartAfterAttempt, 3);
    EXPECT_TRUE(data.UseStretchFittedCurves && data.IsChangingNonNormalSpawnersAllowed);
    ASSERT_EQ(data.ProximityKeys.size(), 1u);
    EXPECT_FLOAT_EQ(data.ProximityKeys[0].OutTangent, -0.05f);
    ASSERT_EQ(data.WeightMultiplierKeys.size(), 1u);
    EXPECT_FLOAT_EQ(data.WeightMultiplierKeys[0].InTangent, 9998.0f);

    const auto attempts = DDASpawnRatioJson::ReadAttemptsSpawnDataSet(*KorvaneModules::JSON::JsonText::Read(
        R"({"isEnabled":true,"attemptsSpawnData":[{"levelDifficulty":2,"attemptsData":[{"minimumAttempts":3,"weightMultiplierAddition":1.5}]}]})"));
    ASSERT_TRUE(attempts.has_value());
    ASSERT_EQ(attempts->AttemptsSpawnData.size(), 1u);
    EXPECT_FLOAT_EQ(attempts->AttemptsSpawnData[0].AttemptsData[0].WeightMultiplierAddition, 1.5f);

    // A list of 2000 empty entries. The first gets no comma in front, which keeps the text valid
    // JSON.
    std::string huge = R"({"proximitySpawnData":[)";
    for (int i = 0; i < 2000; ++i)
        huge += (i ? "," : "") + std::string("{}");
    huge += "]}";
    // These texts must still parse, because the result of Read is dereferenced; it is the set
    // reader that turns them down. One wrong value, such as a move of -4 or a number for a flag,
    // refuses the whole set instead of skipping the entry.
    for (const std::string& bad :
         {std::string(R"({"isEnabled":1})"), std::string(R"([])"),
          std::string(R"({"proximitySpawnData":[{"proximityData":{"proximityKeys":[{"move":-4}]}}]})"),
          std::string(R"({"proximitySpawnData":[{"proximityData":{"proximityKeys":[{"move":1e12}]}}]})"),
          std::string(R"({"smfMoveAdjustmentActiveMultiplier":"x"})"), huge})
        EXPECT_FALSE(DDASpawnRatioJson::ReadProximitySpawnDataSet(*KorvaneModules::JSON::JsonText::Read(bad)))
            << bad.substr(0, 80);
    // The attempts reader is as strict: a negative minimum refuses its set.
    EXPECT_FALSE(DDASpawnRatioJson::ReadAttemptsSpawnDataSet(*KorvaneModules::JSON::JsonText::Read(
        R"({"attemptsSpawnData":[{"attemptsData":[{"minimumAttempts":-1}]}]})")));
}

} // namespace

} // namespace DDASpawnRatioTest
