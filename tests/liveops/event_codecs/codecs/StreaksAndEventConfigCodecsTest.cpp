/*
 * Checks the JSON forms of the level streak, end-of-content, battle royale and consequences
 * records through the shared codec fixture. Full documents go through decode and encode first,
 * then default-constructed records and empty objects show which keys are written or left out. The
 * last test covers number widths and keys that differ by a letter. The tests share no records, so
 * they can run in any order.
 */
#include "liveops/battle_royale/BattleRoyaleConfig.h"
#include "liveops/battle_royale/BattleRoyaleFeatureRecords.h"
#include "liveops/consequences/ConsequencesConfig.h"
#include "liveops/end_of_content_levels/EndOfContentLevelsPersistableState.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace StreaksAndEventConfigCodecsTest {

namespace {

using KorvaneModules::BattleRoyale::BattleRoyaleConfig;
using KorvaneModules::BattleRoyale::ProgressEliminationWeightMultipliers;
using KorvaneModules::Consequences::ConsequencesConfig;
using KorvaneModules::EndOfContentLevelSelection::EndOfContentLevelsPersistableState;
using KorvaneModules::LevelStreakTracking::LevelStreakTrackingState;

class StreaksAndEventConfigCodecsTest : public CodecsTest::CodecsFixture {};

TEST_F(StreaksAndEventConfigCodecsTest, GoldenFormsRoundTrip) {
    ExpectRoundTrip<LevelStreakTrackingState>(R"({"t": 1735689600, "cln": 42, "aocl": 2, "cws": 3, "lws": 7,
        "tfaw": 11, "cfas": 1, "lfas": 4, "init": true, "ended": false})");
    ExpectRoundTrip<EndOfContentLevelsPersistableState>(
        R"({"eocli": 4, "eocp": 12, "eocn": "eoc_level_05"})");
    ExpectRoundTrip<BattleRoyaleConfig>(R"({"FeatureEnabled": false})");
    // The third entry has no id and must come back as an empty object, neither dropped nor given a
    // null id.
    ExpectRoundTrip<ConsequencesConfig>(R"({"f": "a", "p": [{"id": "b"}, {"id": "c"}, {}], "md": 2})");
    ExpectRoundTrip<ProgressEliminationWeightMultipliers>(R"({"weightMultipliers": [1, 2, 4]})");
}

TEST_F(StreaksAndEventConfigCodecsTest, ConstructorsAndEmptyObjects) {
    // A fresh state writes all ten keys, zeros and false included, so nothing is left out for
    // having its default value.
    ExpectEncodes(LevelStreakTrackingState(), R"({"t": 0, "cln": 0, "aocl": 0, "cws": 0, "lws": 0, "tfaw": 0,
        "cfas": 0, "lfas": 0, "init": false, "ended": false})");
    EXPECT_FALSE(Decode<LevelStreakTrackingState>("{}")->IsInitialized);
    // The level name has no value here, so its key "eocn" is left out instead of being written as
    // null.
    ExpectEncodes(EndOfContentLevelsPersistableState(), R"({"eocli": 0, "eocp": 0})");
    EXPECT_TRUE(Decode<BattleRoyaleConfig>("{}")->FeatureEnabled);
    // The key is the full "FeatureEnabled"; "fe" is an unknown key, so it is ignored and the
    // default of true stands.
    EXPECT_TRUE(Decode<BattleRoyaleConfig>(R"({"fe": false})")->FeatureEnabled);
    ExpectEncodes(ConsequencesConfig(), R"({"p": [], "md": 0})");
    ProgressEliminationWeightMultipliers none;
    // An optional without a value is written as null here, whereas the end-of-content level name
    // drops its key.
    none.WeightMultipliers.reset();
    ExpectEncodes(none, R"({"weightMultipliers": null})");
}

TEST_F(StreaksAndEventConfigCodecsTest, TimestampKeepsSixtyFourBitsAndKeysStayApart) {
    // 4102444800 is above the signed 32-bit limit of 2147483647, and 9007199254740993 is 2^53 + 1,
    // which a double would round to 9007199254740992. A detour through either type would change
    // the stamp.
    for (const std::int64_t stamp :
         {std::int64_t{1735689600}, std::int64_t{4102444800}, std::int64_t{9007199254740993}}) {
        LevelStreakTrackingState state;
        state.Timestamp = stamp;
        EXPECT_EQ(Decode<LevelStreakTrackingState>(JsonText::Write(Encode(state)))->Timestamp, stamp);
    }
    // A quoted number is refused for the 64-bit stamp but accepted for the level number on the
    // next line.
    EXPECT_ANY_THROW(Decode<LevelStreakTrackingState>(R"({"t": "12"})"));
    EXPECT_EQ(Decode<LevelStreakTrackingState>(R"({"cln": "12"})")->CurrentLevelNumber, 12);
    // Sets the longest streaks alone, so a mix-up of "lws" with "cws" or "lfas" with "cfas" would
    // show as a non-zero current streak.
    const auto longest = Decode<LevelStreakTrackingState>(R"({"lws": 7, "lfas": 2})");
    EXPECT_EQ(longest->LongestWinStreak, 7);
    EXPECT_EQ(longest->CurrentWinStreak, 0);
    EXPECT_EQ(longest->LongestFirstAttemptStreak, 2);
    EXPECT_EQ(longest->CurrentFirstAttemptStreak, 0);
    EXPECT_FALSE(
        Decode<EndOfContentLevelsPersistableState>(R"({"eocn": null})")->CurrentLevelName.has_value());
}

} // namespace

} // namespace StreaksAndEventConfigCodecsTest
