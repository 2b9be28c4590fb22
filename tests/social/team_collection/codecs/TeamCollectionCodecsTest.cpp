/*
 * These tests pin the JSON forms of the event's records: the client configuration, the milestones
 * and the data kept per event. Full texts go through ExpectRoundTrip, and the second test then
 * covers what such texts can't show: defaults, explicit nulls and keys left out. The keys are
 * mostly short codes, so a changed code is caught here by comparing literal text.
 */
#include "social/team_collection/TeamCollectionRecords.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>

namespace TeamCollectionCodecsTest {

namespace {

using namespace Client::TeamCollectionClient;

class TeamCollectionCodecsTest : public CodecsTest::CodecsFixture {};

TEST_F(TeamCollectionCodecsTest, GoldenFormsRoundTrip) {
    // The last entry has no difficulty and must come back without one, although its points of 0
    // are written.
    ExpectRoundTrip<TeamCollectionClientConfig>(R"({"minPlayers": 3, "levelDifficultyPoints": [
        {"difficulty": "Normal", "points": 1}, {"difficulty": "SuperHard", "points": 5}, {"points": 0}]})");
    // Three kinds of nothing stay distinct through the round trip: a milestone without "r", a null
    // "mr" and an empty "lr" list.
    ExpectRoundTrip<TeamCollectionFeatureMetaData>(R"({"tmr": [{"mr": [
        {"rp": 100, "r": {"_type_": "PresentsRewardPackage", "Reward": {"items": [{"id": "Inventory|Coins", "amount": 10}]}}},
        {"rp": 300}]}, {"mr": null}], "lr": [], "th": "Jungle"})");
    ExpectRoundTrip<TeamCollectionFeatureInstanceCustomData>(
        R"({"tj": "team-1", "tjn": "Blasters", "tid": "t-9",
        "mc": [0, 2], "lsp": [{"mid": 1, "mp": 40}], "tier": 2, "plt": false, "up": 15, "frp": true,
        "ttjt": true, "cjt": true, "jii": "i-3", "tbi": "b-7", "hctr": false, "lslr": 4, "hcpr": true,
        "ts": true, "wefr": false, "sv": 1})");
    ExpectRoundTrip<TeamCollectionFeatureTypeCustomData>(
        R"({"urd": [{"id": "Inventory|Coins", "amount": 5}], "sv": 1})");
}

// An absent list decodes to an empty one, but an explicit null leaves the optional without a
// value.
TEST_F(TeamCollectionCodecsTest, DefaultsNullsAndWrittenKeys) {
    const auto config = Decode<TeamCollectionClientConfig>("{}");
    EXPECT_EQ(config->MinTeamSize, 0);
    ASSERT_TRUE(config->LevelDifficultyPoints.has_value());
    EXPECT_TRUE(config->LevelDifficultyPoints->empty());
    EXPECT_FALSE(
        Decode<TeamCollectionClientConfig>(R"({"levelDifficultyPoints": null})")->LevelDifficultyPoints);
    EXPECT_EQ(Decode<TeamCollectionClientConfig>(R"({"MinPlayers": 4})")->MinTeamSize, 0);

    // Five null strings: fourteen keys.
    ExpectEncodes(TeamCollectionFeatureInstanceCustomData(), R"({"mc": [], "lsp": [], "tier": 0, "plt": false,
        "up": 0, "frp": false, "ttjt": false, "cjt": false, "hctr": false, "lslr": 0, "hcpr": false,
        "ts": false, "wefr": false, "sv": 1})");
    // The version starts at 1 in the constructor, so "{}" gives 1, while a written 0 is kept and
    // not taken for a missing value.
    EXPECT_EQ(Decode<TeamCollectionFeatureInstanceCustomData>("{}")->SerializedVersion, 1);
    EXPECT_EQ(Decode<TeamCollectionFeatureInstanceCustomData>(R"({"sv": 0})")->SerializedVersion, 0);

    TeamCollectionMilestone milestone;
    milestone.RequiredPoints = 50;
    // A milestone without rewards drops the "r" key, whereas the metadata below writes its two
    // unset lists as null and drops just the unset "th".
    ExpectEncodes(milestone, R"({"rp": 50})");
    EXPECT_EQ(Decode<TeamCollectionMilestone>(R"({"rp": 50})")->Rewards, nullptr);
    ExpectEncodes(TeamCollectionFeatureMetaData(), R"({"tmr": null, "lr": null})");
}

} // namespace

} // namespace TeamCollectionCodecsTest
