/*
 * Pins the JSON form of the season pass records: the short keys they read and write, the values an
 * empty object decodes to, and how the stage and purchase setups are picked by their "_type_"
 * value. The tests feed literal JSON through the fixture's round-trip, decode and encode helpers,
 * so a renamed key or a changed default shows up as a failure here.
 */
#include "core/json/JsonException.h"
#include "liveops/season_pass/SeasonPassRecords.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace SeasonPassCodecsTest {

namespace {

using namespace Client::SeasonPass2;
using namespace Client::SeasonPass2::Feature;

class SeasonPassCodecsTest : public CodecsTest::CodecsFixture {};

// The literals mix full entries with sparse ones, such as a reward of {"Amount": 2} without an Id
// and a purchase entry of {"sp": 3} alone, so optional members are covered both present and
// absent. Stage rewards use "Id" and "Amount", while unclaimed rewards and the vault cost use "id"
// and "amount".
TEST_F(SeasonPassCodecsTest, GoldenFormsRoundTrip) {
    ExpectRoundTrip<SeasonPassMetaData>(R"({
        "ss": {"_type_": "SeasonPassClientStagesSetups", "ve": true, "ss": [
            {"sn": 1, "rp": 100, "fr": [{"Id": "Inventory|Coins", "Amount": 50}], "pr": [{"Amount": 2}]},
            {"sn": 2, "rp": 250, "fr": [], "pr": []}]},
        "ps": {"_type_": "SeasonPassClientPurchaseSetups", "ps": [
            {"pi": "season_pass_premium", "sp": 0, "a": {"fs": 0, "ts": 10, "d": 2.5}}, {"sp": 3}]},
        "th": "Winter", "dn": "Winter Pass"})");
    ExpectRoundTrip<SeasonPassInstanceCustomData>(
        R"({"ap": 320, "rc": ["1_free", "2_premium"], "lt": [4, 5], "spp": true, "is": true, "sv": 2})");
    ExpectRoundTrip<SeasonPassTypeCustomData>(
        R"({"st": true, "urd": [{"id": "Inventory|Coins", "amount": 20}], "sv": 1})");
    ExpectRoundTrip<SeasonPassClientConfig>(R"({"eml": 5,
        "sprs": {"re": true, "dbe": 2, "rcm": 720, "rus": 3},
        "spvs": {"ie": true, "vc": {"id": "Inventory|Coins", "amount": 500}, "pps": 10, "faps": 20}})");
    ExpectRoundTrip<KorvaneModules::SeasonPass2::SeasonPassConfig>(
        R"({"fe": true, "lr": 25, "FeatureNotificationSettings": {"NotificationsEnabled": true, "NotificationTimes": [3600]}})");
}

TEST_F(SeasonPassCodecsTest, EmptyObjectsGiveTheConstructorsValues) {
    const auto config = Decode<SeasonPassClientConfig>("{}");
    EXPECT_EQ(config->ExtraMaxLives, 3);
    // Nested setups stay null when their key is missing, whereas the lists checked below exist and
    // are empty. Code that reads a decoded config has to test the setups for null first.
    EXPECT_EQ(config->SeasonPassReminderSetup, nullptr);
    EXPECT_EQ(config->SeasonPassVaultSetup, nullptr);
    const auto instance = Decode<SeasonPassInstanceCustomData>("{}");
    EXPECT_EQ(instance->SerializedVersion, 1);
    EXPECT_TRUE(instance->RewardsCollected->empty() && instance->LockedTiers->empty());
    const auto type = Decode<SeasonPassTypeCustomData>("{}");
    EXPECT_EQ(type->SerializedVersion, 1);
    EXPECT_TRUE(type->UnclaimedRewardsData->empty());
    ExpectEncodes(KorvaneModules::SeasonPass2::SeasonPassConfig(), R"({"fe": false, "lr": 0})");
    // The member's C++ name is not a key. The flag is read from "fe", so this unknown key is
    // ignored and the flag keeps its false.
    EXPECT_FALSE(
        Decode<KorvaneModules::SeasonPass2::SeasonPassConfig>(R"({"FeatureEnabled": true})")->FeatureEnabled);
}

TEST_F(SeasonPassCodecsTest, SetupsDispatchOnTheirTypeIdOnly) {
    const auto typed =
        Decode<SeasonPassMetaData>(R"({"ss": {"_type_": "SeasonPassClientStagesSetups", "ve": true}})");
    const auto stages = std::dynamic_pointer_cast<SeasonPassClientStagesSetups>(typed->StagesSetups);
    ASSERT_NE(stages, nullptr);
    EXPECT_TRUE(stages->VaultEnabled);
    // A missing "_type_" and an unknown one both decode to null rather than throwing, even when
    // the other keys would fit.
    EXPECT_EQ(Decode<SeasonPassMetaData>(R"({"ss": {"ve": true}})")->StagesSetups, nullptr);
    EXPECT_EQ(Decode<SeasonPassMetaData>(R"({"ps": {"_type_": "Other", "ps": []}})")->PurchaseSetups,
              nullptr);

    SeasonPassClientStagesSetups vaultOnly;
    vaultOnly.VaultEnabled = true;
    ExpectEncodes(vaultOnly, R"({"_type_": "SeasonPassClientStagesSetups", "ve": true, "ss": []})");

    // A subtype that the codec has no type id for cannot be written, and encoding throws instead
    // of leaving the member out.
    struct OtherStages final : SeasonPassStagesSetups {};
    SeasonPassMetaData meta;
    meta.StagesSetups = std::make_shared<OtherStages>();
    EXPECT_THROW(Encode(meta), KorvaneModules::JSON::JsonException);
}

TEST_F(SeasonPassCodecsTest, VaultPrizeAndCapitalisedRewardKeys) {
    ExpectEncodes(SeasonPassVaultSetup(), R"({"ie": false, "vc": {"amount": 0}, "pps": 0, "faps": 0})");
    // An explicit null is not the same as a missing key here: the vault cost is held as an object,
    // which the default form above writes with an amount of 0 and no id.
    EXPECT_ANY_THROW(Decode<SeasonPassVaultSetup>(R"({"vc": null})"));
    EXPECT_EQ(Decode<SeasonPassClientPurchaseAvailability>(R"({"d": 2.5})")->DaysRemaining, 2.5F);
    // Keys are matched by case. Lower-case "id" and "amount" mean nothing to this record, so it
    // keeps no Id and an Amount of 0.
    const auto item = Decode<SeasonPassRewardItem>(R"({"id": "x", "amount": 4})");
    EXPECT_FALSE(item->Id.has_value());
    EXPECT_EQ(item->Amount, 0);
    EXPECT_EQ(Decode<SeasonPassRewardItem>(R"({"Id": "x", "Amount": 4})")->Amount, 4);
}

} // namespace

} // namespace SeasonPassCodecsTest
