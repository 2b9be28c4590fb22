/*
 * Checks how level climb data moves between JSON and its C++ records. JSON literals are decoded,
 * encoded or sent both ways, and the tests pin the key names, the defaults for absent keys and the
 * inputs that must fail. A further group runs the metadata upgrader on a parsed table before it
 * reaches the decoder. The last group reads the instance data inside an activated feature record,
 * where an unreadable payload has to survive being written back.
 */
#include "core/json/JsonException.h"
#include "core/json/JsonSerializer.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "liveops/level_climb/LevelClimbFeatureRecords.h"
#include "liveops/level_climb/LevelClimbMetaDataUpgrader.h"
#include "platform/system/Exceptions.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace LevelClimbCodecsTest {

namespace {

using namespace KorvaneModules::LevelClimb;

class LevelClimbCodecsTest : public CodecsTest::CodecsFixture {};

// Shared by the round-trip test and the custom settings test, which expects the "dumb" value to
// stay "x". An edit here must keep both passing.
constexpr const char* kMetaData = R"({"Tiers": [{"Tier": 1, "LevelsInTier": 5, "RewardSetsInTier": [
    {"RewardSet": "A", "RankRewards": [{"MinimumRank": 1, "MaximumRank": 1,
        "RewardsPackage": {"items": [{"id": "Inventory|Coins", "amount": 100}]}}]}],
    "bd": [{"bmi": "fast", "c": 4}]}],
  "ParticipationRewards": [{"id": "Inventory|Booster", "amount": 1}], "NumberOfWinners": 5,
  "MinimumLevelsBeforeEndOfContent": 20, "LocalMode": true,
  "customSettings": {"_type_": "LevelClimbClientSettings", "dumb": "x"}})";

TEST_F(LevelClimbCodecsTest, GoldenFormsRoundTrip) {
    ExpectRoundTrip<LevelClimbMetaData>(kMetaData);
    ExpectRoundTrip<LevelClimbClientTournamentConfig>(
        R"({"MinimumLevelsRemaining": 10, "ProgressRequiredToJoin": 2,
        "Tiers": [{"Tier": 1, "LevelsInTier": 3, "RewardSetsInTier": [], "bd": []}], "MinimumTimeBetweenUpdates": 60,
        "TournamentRequestCachingSettings": {"CachingEnabled": true, "CacheDuration": 15}})");
    ExpectRoundTrip<LevelClimbFeatureInstanceData>(
        R"({"p": 4, "dp": 1, "t": 2, "pt": 1, "cti": "t-1", "tbid": "b-2",
        "hcl": true, "ep": 3, "lc": "t-0", "hsrv": true, "ps": 1, "hup": false, "hcpr": true, "se": false,
        "lr": 120, "sv": 1})");
    // An explicit null list must stay null. That differs from an absent key, which decodes to an
    // empty list.
    ExpectRoundTrip<LevelClimbRewardsPackage>(R"({"items": null})");
}

TEST_F(LevelClimbCodecsTest, DefaultsDifferBetweenModuleAndMetaData) {
    // This key belongs to the client tournament config. The metadata does not read it, so the 7 is
    // ignored and the field keeps its default of -1.
    const auto meta = Decode<LevelClimbMetaData>(R"({"MinimumLevelsRemaining": 7})");
    EXPECT_EQ(meta->NumberOfWinners, 3);
    EXPECT_EQ(meta->MinimumLevelsRemaining, -1);
    EXPECT_TRUE(meta->Tiers.has_value() && meta->Tiers->empty());
    EXPECT_EQ(meta->CustomSettings, nullptr);
    const auto config = Decode<LevelClimbClientTournamentConfig>("{}");
    EXPECT_EQ(config->ProgressRequiredToJoin, 1);
    // With the key absent, the config's tier list has no value at all, whereas the metadata's is
    // present and empty. Code that reads the config has to test for a value first.
    EXPECT_FALSE(config->Tiers.has_value());
    EXPECT_EQ(config->TournamentRequestCachingSettings, nullptr);

    // Two kinds of missing value are written differently: a null settings pointer leaves its key
    // out, while an optional list without a value is written as an explicit null.
    LevelClimbMetaData nulls;
    nulls.Tiers.reset();
    const auto encoded = Encode(nulls);
    EXPECT_EQ(encoded.AsObject()->Find("customSettings"), nullptr);
    ASSERT_NE(encoded.AsObject()->Find("Tiers"), nullptr);
    EXPECT_TRUE(encoded.AsObject()->Find("Tiers")->IsNull());
    EXPECT_TRUE(Decode<LevelClimbRewardsPackage>("{}")->Items->empty());
}

TEST_F(LevelClimbCodecsTest, CustomSettingsByTypeIdOnly) {
    const auto client = std::dynamic_pointer_cast<LevelClimbClientSettings>(
        Decode<LevelClimbMetaData>(kMetaData)->CustomSettings);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->DummyValue, "x");
    // The type id alone selects the settings class. Without it, or with an unknown one, the
    // settings become null even if the other keys would fit; an id that is not a string throws
    // instead.
    EXPECT_EQ(Decode<LevelClimbMetaData>(R"({"customSettings": {"dumb": "x"}})")->CustomSettings, nullptr);
    EXPECT_EQ(Decode<LevelClimbMetaData>(R"({"customSettings": {"_type_": "Other"}})")->CustomSettings,
              nullptr);
    EXPECT_ANY_THROW(Decode<LevelClimbMetaData>(R"({"customSettings": {"_type_": 3}})"));
    // A settings class the codec does not know makes encoding throw, so its data is not dropped
    // silently.
    struct OtherSettings final : LevelClimbCustomSettings {};
    LevelClimbMetaData other;
    other.CustomSettings = std::make_shared<OtherSettings>();
    EXPECT_THROW(Encode(other), KorvaneModules::JSON::JsonException);
}

TEST_F(LevelClimbCodecsTest, InstanceStateKeysAndEndState) {
    const auto fresh = Decode<LevelClimbFeatureInstanceData>("{}");
    EXPECT_EQ(fresh->SerializedVersion, 1);
    EXPECT_EQ(fresh->PositionOnTournamentEnd, -1);
    EXPECT_EQ(fresh->LevelReachedWhenJoining, -1);
    EXPECT_EQ(fresh->EndState, LevelClimbEndState::New);
    EXPECT_TRUE(Decode<LevelClimbFeatureInstanceData>(R"({"hcl": true})")->StartedNextStage);
    // The member's own name is not accepted as a key; "hcl" is what sets it.
    EXPECT_FALSE(Decode<LevelClimbFeatureInstanceData>(R"({"StartedNextStage": true})")->StartedNextStage);

    LevelClimbFeatureInstanceData won;
    won.EndState = LevelClimbEndState::Won;
    won.Tier = 2;
    won.CurrentTournamentId = "t-5";
    const auto encoded = Encode(won);
    // The end state is written as its number, so Won becomes 1 and renumbering the enum would
    // change the meaning of stored records.
    EXPECT_EQ(*encoded.AsObject()->Find("ps"), Value(1));
    EXPECT_NE(encoded.AsObject()->Find("cti"), nullptr);
    // The "lc" value was not set on this record, so its key is left out, unlike "cti" above.
    EXPECT_EQ(encoded.AsObject()->Find("lc"), nullptr);

    // The ps text is pasted into the JSON unchanged, so a string case carries its own quotes. The
    // state is compared only when fails is false.
    struct Case {
        const char* ps;
        bool fails;
        LevelClimbEndState state;
    };
    // Both the name and the number are accepted: "Lost" and 2 give the same state. An explicit
    // null fails, although an absent key falls back to New.
    for (const Case& c :
         {Case{R"("Lost")", false, LevelClimbEndState::Lost}, Case{"2", false, LevelClimbEndState::Lost},
          Case{"3", true, {}}, Case{"7", true, {}}, Case{R"("Draw")", true, {}}, Case{"true", true, {}},
          Case{"null", true, {}}}) {
        const std::string json = std::string(R"({"ps": )") + c.ps + "}";
        if (c.fails)
            EXPECT_THROW(Decode<LevelClimbFeatureInstanceData>(json), System::NullReferenceException) << json;
        else
            EXPECT_EQ(Decode<LevelClimbFeatureInstanceData>(json)->EndState, c.state) << json;
    }
}

TEST_F(LevelClimbCodecsTest, UpgradeGivesOldRewardIdsTheirDomain) {
    // Covers three kinds of id: "Coins" has no domain and gains "Inventory|", "Inventory|Gems"
    // already has one and stays as it is, and the empty id is left empty.
    const char* old = R"({"Tiers": [{"Tier": 1, "RewardSetsInTier": [{"RankRewards": [
        {"RewardsPackage": {"items": [{"id": "Coins", "amount": 10}, {"id": "Inventory|Gems", "amount": 1}, {"id": ""}]}}]}]}],
      "ParticipationRewards": [{"id": "Booster", "amount": 2}]})";
    Value table = Parse(old);
    // The upgrade edits the parsed table in place, so each run below starts from a fresh parse.
    LevelClimbMetaDataUpgrader::Upgrade(*table.AsObject(), 9, 10);
    EXPECT_TRUE(
        CodecsTest::SameJson(table, Parse(R"({"Tiers": [{"Tier": 1, "RewardSetsInTier": [{"RankRewards": [
        {"RewardsPackage": {"items": [{"id": "Inventory|Coins", "amount": 10}, {"id": "Inventory|Gems", "amount": 1}, {"id": ""}]}}]}]}],
      "ParticipationRewards": [{"id": "Inventory|Booster", "amount": 2}]})")))
        << JsonText::Write(table);
    const auto meta = Decode<LevelClimbMetaData>(JsonText::Write(table));
    EXPECT_EQ((*meta->ParticipationRewards)[0].Id, "Inventory|Booster");

    // Going from 10 to 11 must leave even ids without a domain untouched.
    Value current = Parse(old);
    LevelClimbMetaDataUpgrader::Upgrade(*current.AsObject(), 10, 11);
    EXPECT_TRUE(CodecsTest::SameJson(current, Parse(old)));
    // Values of the wrong shape, such as a number in place of a list, must neither throw nor be
    // altered.
    for (const char* hostile : {R"({"Tiers": 4})", R"({"Tiers": [{"RewardSetsInTier": {"a": 1}}, 3]})",
                                R"({"ParticipationRewards": [{"id": 5}, 5, "x"]})", "{}"}) {
        Value table2 = Parse(hostile);
        LevelClimbMetaDataUpgrader::Upgrade(*table2.AsObject(), 1, 2);
        EXPECT_TRUE(CodecsTest::SameJson(table2, Parse(hostile))) << hostile;
    }
}

// A stored record with an end state this build cannot take fails to read, and is written back
// exactly as it was stored, so nothing saved is lost; a readable one reads as the level climb's.
class LevelClimbStoredRecordTest : public LevelClimbCodecsTest {
protected:
    // The records read as the game reads them, through the game's codecs.
    LevelClimbStoredRecordTest() { JsonSerializer::RegisterOverrideEncoders(registry); }
    // The registration is made through a static call and outlives the test object, so it is
    // cleared here; otherwise later tests would still run with these encoders.
    ~LevelClimbStoredRecordTest() override { JsonSerializer::RegisterOverrideEncoders(nullptr); }
};

TEST_F(LevelClimbStoredRecordTest, AnUnknownEndStateKeepsTheStoredRecord) {
    using KorvaneModules::FeatureManager::DataClasses::ActivatedFeatureInstanceData;
    // The 7 matches no end state, which makes the whole "ficd" payload unreadable as instance
    // data.
    const std::string stored =
        R"({"ficd": {"p": 4, "ps": 7, "sv": 1, "cti": "climb-1b"}, "fiad": {"afd": {"type": "level-climb-tournament"}}})";
    const auto decoded = Decode<ActivatedFeatureInstanceData>(stored);
    // The failure stays inside the payload: the outer record still decodes, with null custom data.
    EXPECT_EQ(decoded->CustomData, nullptr);
    const Value written = Encode(*decoded);
    EXPECT_TRUE(CodecsTest::SameJson(*written.AsObject()->Find("ficd"),
                                     Parse(R"({"p": 4, "ps": 7, "sv": 1, "cti": "climb-1b"})")));

    // The counterpart with a valid state, 2. The cast succeeds only if the payload was decoded
    // into the level climb's own type.
    const auto readable = Decode<ActivatedFeatureInstanceData>(
        R"({"ficd": {"p": 4, "ps": 2}, "fiad": {"afd": {"type": "level-climb-tournament"}}})");
    const auto record = std::dynamic_pointer_cast<LevelClimbFeatureInstanceData>(readable->CustomData);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->EndState, LevelClimbEndState::Lost);
    EXPECT_EQ(record->Progression, 4);
}

} // namespace

} // namespace LevelClimbCodecsTest
