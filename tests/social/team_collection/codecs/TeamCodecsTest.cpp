/*
 * These tests pin the JSON forms of the team records: each record's exact key names, what a
 * missing or null key decodes to, and which unset members still appear when a record is encoded.
 * The helpers come from CodecsFixture: ExpectRoundTrip takes a full JSON text, ExpectEncodes a
 * record with its expected text, and Decode and Encode go one way at a time. The cases share no
 * state, so they can run in any order. The last one goes past the codec and turns a decoded help
 * package into game items.
 */
#include "platform/system/Exceptions.h"
#include "social/team_collection/TeamCollectionRecords.h"
#include "social/teams/TeamRecords.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>

namespace TeamCodecsTest {

using namespace KorvaneModules::Teams;
using KorvaneModules::TeamCollection::TeamCollectionConfig;

class TeamCodecsTest : public CodecsTest::CodecsFixture {};

TEST_F(TeamCodecsTest, GoldenFormsRoundTrip) {
    ExpectRoundTrip<TeamConfig>(R"({"Enabled": true, "Available Level": 34, "Unlocked Level": 74,
        "Minimum Team Name Length": 3, "Cost To Create": 500, "Required Level Increment Size": 50,
        "Request Cooldown Duration": 14400, "Request Lives Count": 5, "Enable Boosters Help Requests": true,
        "HelpReward": 10, "BoosterTiers": [{"Helps": 1, "Duration": 10}, {"Helps": 4, "Duration": 60}],
        "HelpBoosters": {"items": [{"id": "Inventory|BoosterRocket", "amount": 1}, {"amount": 2}]},
        "UseUserSettingsForCache": true, "IntroViewPlacementCooldown": 30})");
    ExpectRoundTrip<TeamCollectionConfig>(
        R"({"cacheSettings": {"CachingEnabled": true, "CacheDuration": 60}})");
    ExpectRoundTrip<TeamDataPersistableState>(R"({"id": "team-42", "mc": true})");
    ExpectRoundTrip<TeamHelpPersistableState>(R"({"hr": 3, "hg": 8})");
    ExpectRoundTrip<ProgressionModelForTeams::PersistableState>(R"({"progress": 512})");
}

// The unset members differ in form: BoosterTiers is written as null, HelpBoosters as an empty
// package because the constructor makes one, and a HelpBoosters pointer set to null drops its key
// altogether. Decoding "{}" gives the constructor's state, while an explicit null replaces the
// package with a null pointer.
TEST_F(TeamCodecsTest, TeamConfigFromItsConstructor) {
    // The editing tool's defaults are not applied: fourteen keys, every number 0.
    ExpectEncodes(TeamConfig(), R"({"Enabled": false, "Available Level": 0, "Unlocked Level": 0,
        "Minimum Team Name Length": 0, "Cost To Create": 0, "Required Level Increment Size": 0,
        "Request Cooldown Duration": 0, "Request Lives Count": 0, "Enable Boosters Help Requests": false,
        "HelpReward": 0, "BoosterTiers": null, "HelpBoosters": {"items": []}, "UseUserSettingsForCache": false,
        "IntroViewPlacementCooldown": 0})");
    TeamConfig noPackage;
    noPackage.HelpBoosters = nullptr;
    EXPECT_EQ(Encode(noPackage).AsObject()->Find("HelpBoosters"), nullptr);
    const auto empty = Decode<TeamConfig>("{}");
    EXPECT_FALSE(empty->BoosterTiers.has_value());
    ASSERT_NE(empty->HelpBoosters, nullptr);
    EXPECT_TRUE(empty->HelpBoosters->Items->empty());
    EXPECT_EQ(Decode<TeamConfig>(R"({"HelpBoosters": null})")->HelpBoosters, nullptr);
}

// A key that differs in spacing or case is skipped without an error and its field stays 0, so a
// renamed key shows up as a lost value and not as a failure.
TEST_F(TeamCodecsTest, SpacedKeysAreMatchedExactly) {
    struct Case {
        const char* json;
        int available;
    };
    for (const Case& c : {Case{R"({"Available Level": 40})", 40}, Case{R"({"AvailableLevel": 40})", 0},
                          Case{R"({"available level": 40})", 0}})
        EXPECT_EQ(Decode<TeamConfig>(c.json)->AvailableLevel, c.available) << c.json;
    const auto config =
        Decode<TeamConfig>(R"({"Required Level Increment Size": 25, "Minimum Team Name Length": 4,
        "Enable Boosters Help Requests": true, "BoosterTiers": [{"Helps": 2, "Duration": 15}]})");
    // Keys and fields have separate names: "Required Level Increment Size" fills
    // RequiredLevelStepSize and "Duration" fills UnlimitedDuration. The field's own name is no
    // key, as the decode of "UnlimitedDuration" to 0 below shows.
    EXPECT_EQ(config->RequiredLevelStepSize, 25);
    EXPECT_EQ(config->MinTeamNameLength, 4);
    EXPECT_TRUE(config->EnableBoostersHelpRequests);
    ASSERT_EQ(config->BoosterTiers->size(), 1U);
    EXPECT_EQ((*config->BoosterTiers)[0].Helps, 2);
    EXPECT_EQ((*config->BoosterTiers)[0].UnlimitedDuration, 15);
    EXPECT_EQ(Decode<BoosterRequestTier>(R"({"Helps": 5, "UnlimitedDuration": 60})")->UnlimitedDuration, 0);
    const auto booster = Decode<HelpBooster>(R"({"Id": "Inventory|BoosterRocket", "Amount": 1})");
    EXPECT_FALSE(booster->Id.has_value());
    EXPECT_EQ(booster->Amount, 0);
    // A null for a plain bool throws, unlike a null for the optional or pointer members, but a
    // number given as a string is converted: "12" becomes 12.
    EXPECT_THROW(Decode<TeamConfig>(R"({"Enabled": null})"), System::NullReferenceException);
    EXPECT_EQ(Decode<TeamConfig>(R"({"HelpReward": "12"})")->HelpReward, 12);
}

TEST_F(TeamCodecsTest, SavedStatesAndTheHelpPackage) {
    // The unset id is left out, while the bool is written even when it is false.
    ExpectEncodes(TeamDataPersistableState(), R"({"mc": false})");
    ExpectEncodes(TeamCollectionConfig(), "{}");
    const auto help = Decode<TeamHelpPersistableState>(R"({"hr": 3})");
    EXPECT_EQ(help->HelpsReceived, 3);
    EXPECT_EQ(help->HelpsGiven, 0);
    EXPECT_EQ(Decode<ProgressionModelForTeams::PersistableState>(R"({"Progress": 9})")->Progress, 0);

    const auto package = Decode<HelpBoostersPackage>(
        R"({"items": [{"id": "Inventory|BoosterRocket", "amount": 2}, {"id": "Inventory|BoosterBomb", "amount": 1}]})");
    // The conversion keeps the order and amounts and splits the string id at the bar:
    // "Inventory|BoosterBomb" has the Item "BoosterBomb", and ToString joins both parts again.
    const auto items = package->GetGameItemsPackage();
    ASSERT_EQ(items.Items.size(), 2U);
    EXPECT_EQ(items.Items[0].Id.ToString(), "Inventory|BoosterRocket");
    EXPECT_EQ(items.Items[0].Amount, 2);
    EXPECT_EQ(items.Items[1].Id.Item, "BoosterBomb");
}

} // namespace TeamCodecsTest
