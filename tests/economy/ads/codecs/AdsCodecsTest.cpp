/*
 * Pins how the ads configuration records and rewards are read from and written to JSON. Expected
 * forms are round-tripped first, then the tests narrow down to defaults, key spelling, polymorphic
 * types and enumerations. Nested records and rewards are chosen by their "_type_" text, and
 * several tests decode through a base type to exercise that choice. Key casing differs from record
 * to record, so the literals must be kept exactly as they are.
 */
#include "core/json/JsonException.h"
#include "economy/ads/AdConfiguration.h"
#include "economy/ads/AdsClientConfigs.h"
#include "economy/ads/NoAdsRecords.h"
#include "economy/ads/rewarded/PersistedRewardedAdRewards.h"
#include "economy/ads/rewarded/RewardedVideoAdsRecords.h"
#include "economy/shop/ShopClientRecords.h"
#include "platform/system/Exceptions.h"
#include "services/ads_mediation/AdsMediationConfig.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace AdsCodecsTest {

namespace {

using namespace KorvaneModules::Ads::Configuration;
using namespace KorvaneModules::RewardedVideoAds;
using namespace KorvaneModules::AdsMediation;

class AdsCodecsTest : public CodecsTest::CodecsFixture {};

TEST_F(AdsCodecsTest, GoldenFormsRoundTrip) {
    // Covers the reward types inside a consecutive sequence, including awkward entries: a random
    // reward without "ItemId", a selected reward with a null list, and an empty step. Absent texts
    // and objects stay absent in the output, while a null list is written as null.
    ExpectRoundTrip<AdConfiguration>(R"({
        "configName": "Default",
        "configurationSelectionRules": [
            {"ruleId": "Payers", "RequirementsConfiguration": {"requirementsType": 1, "levelRequired": 12,
                                                               "minimumSecondsBeforeFirstAd": 600}},
            {"ruleId": "Bare", "RequirementsConfiguration": {"requirementsType": 0, "levelRequired": 0, "minimumSecondsBeforeFirstAd": 0}}],
        "configurationsRulesMatching": [{"ruleId": "Payers", "RewardedVideoContextConfigurationNames": ["Continue"]}],
        "InterstitialConfigurations": [{"ruleId": "Payers", "MinimumSecondsBetweenInterstitials": 90, "DailyLimit": 6}],
        "RewardedVideoContextConfiguration": [{
            "Name": "Continue", "RewardedVideoContext": "OutOfMoves", "IsActive": true, "CoolDownInSeconds": 30,
            "dailyLimit": 5,
            "customData": {"_type_": "RewardedVideoAdsContextSequencesData", "TimesAllowedPerLevelAttempt": 2,
                           "RequiredAttemptsBeforeShowing": 1, "RandomChanceToShow": 50,
                           "Rewards": {"_type_": "ConsecutivePlacementRewards", "RewardsPerAd": [
                               {"Rewards": {"_type_": "SimplePlacementRewards", "Reward": [{"ItemId": "Moves", "Amount": 3}]}},
                               {"Rewards": {"_type_": "RandomRewardPlacementRewards",
                                            "Rewards": [{"ItemId": "Coin", "Amount": 20, "weight": 4}, {"Amount": 0, "weight": 0}]}},
                               {"Rewards": {"_type_": "SelectedRewardPlacementRewards", "Rewards": null}},
                               {}]}}}],
        "BannerConfiguration": [{"ruleId": "Payers", "Placements": [{"bannerPlacementPositions": 1}],
                                 "CooldownInSeconds": 45, "PlacementsToSkipBeforeFirstAd": 1}]})");
    // Mixes a full group, a null unit list and an empty platform record, so the absent groups of
    // "iOSAdUnits" must not appear when it is written back.
    ExpectRoundTrip<AdUnitsConfig>(R"({"enabled": true, "androidAdUnits": {
        "interstitialAdUnits": {"maxCachedAds": 2, "adUnits": [{"name": "A", "id": "a1", "timeout": 8,
                                "failedToLoadDelays": [5, 30], "noFillCooldown": 300}],
                                "standardAdUnit": {"name": "Std", "id": "s1", "delay": 12}},
        "rewardedVideoAdUnits": {"maxCachedAds": 1, "adUnits": null}}, "iOSAdUnits": {}})");
    ExpectRoundTrip<InterstitialsSwapConfig>(R"({"SwapEnabled": true, "SafetyMargin": -20})");
    // The second, empty ad unit entry checks that unset texts are left out and not written as
    // null.
    ExpectRoundTrip<Client::Ads::Applovin::ApplovinConfig>(R"({
        "interstitialConfig": {"priority": 2, "adUnit": "int-1"},
        "rewardedVideoConfig": {"adUnitConfig": [{"context": "OutOfMoves", "placementName": "continue"}, {}],
                                "priority": 1, "requestOnBoot": true},
        "initializeAlways": true, "muteAds": false})");
    ExpectRoundTrip<Client::Ads::InterstitialConfig>(
        R"({"idc": 2, "apri": true, "ll": 10, "sr": true, "gracePeriod": 120})");
    ExpectRoundTrip<Client::Ads::NoAds::NoAdsConfig>(
        R"({"Enabled": false, "NoAdsPurchase": {"_type_": "FreePurchase"}, "MinProgression": 15})");
    ExpectRoundTrip<Client::Ads::NoAds::NoAdsAfterFirstInterstitialState>(
        R"({"intPlayed": true, "shown": false})");
}

// The keys "id" and "amount" differ in case from the "ItemId" and "Amount" used by the configured
// rewards, so the two forms cannot be interchanged.
TEST_F(AdsCodecsTest, PersistedPreLevelRewardsKeepTheirLowerCaseKeys) {
    ExpectRoundTrip<PersistedAdReward>(
        R"({"rewards": [{"id": "Ads|Coin", "amount": 10}], "level": 12, "context": "Main|Normal"})");
    PersistedAdReward consumed;
    // Creates a present but empty list, which is written as []. The empty context is likewise
    // written out, so a consumed reward still records its level.
    consumed.Rewards.emplace();
    consumed.Level = 13;
    consumed.Context = "";
    ExpectEncodes(consumed, R"({"rewards": [], "level": 13, "context": ""})");
}

TEST_F(AdsCodecsTest, EmptyObjectsGiveTheConstructorsValues) {
    const auto config = Decode<AdConfiguration>("{}");
    EXPECT_EQ(config->ConfigName, std::nullopt);
    // Checks presence before emptiness, because a list that is null and one that is empty are
    // different states and are encoded differently.
    EXPECT_TRUE(config->RewardedVideoConfigurations.has_value() &&
                config->RewardedVideoConfigurations->empty());
    // The missing name is left out, while the five lists are written as empty arrays.
    ExpectEncodes(*config, R"({"configurationSelectionRules": [], "configurationsRulesMatching": [],
        "InterstitialConfigurations": [], "RewardedVideoContextConfiguration": [], "BannerConfiguration": []})");

    // The constructor builds the nested requirements, so a missing key still gives a usable record
    // with the And type. An explicit null replaces that record with a null pointer, which readers
    // of the rule have to expect.
    const auto rule = Decode<ConfigurationSelectionRule>("{}");
    ASSERT_NE(rule->RequirementsConfiguration, nullptr);
    EXPECT_EQ(rule->RequirementsConfiguration->RequirementsType, RequirementsType::And);
    EXPECT_EQ(Decode<ConfigurationSelectionRule>(R"({"RequirementsConfiguration": null})")
                  ->RequirementsConfiguration,
              nullptr);
    EXPECT_TRUE(Decode<AdUnitConfigData>("{}")->FailedToLoadDelays->empty());
    EXPECT_FALSE(Decode<AdUnitConfigData>(R"({"failedToLoadDelays": null})")->FailedToLoadDelays.has_value());
    EXPECT_TRUE(Decode<RewardedVideoRuleMatch>("{}")->RewardedVideoContextConfigurationsNames->empty());
    // This record starts with a null list, unlike the configuration above whose lists start empty,
    // so "Placements" is written as null.
    ExpectEncodes(BannerConfiguration{},
                  R"({"Placements": null, "CooldownInSeconds": 0, "PlacementsToSkipBeforeFirstAd": 0})");

    // Decoded through the base type, so only the "_type_" text can lead to the sequences record.
    // The chance to show starts at 100, not 0, and the null rewards are left out when encoding.
    const auto sequences = Decode<RewardedVideoContextConfigurationCustomData>(
        R"({"_type_": "RewardedVideoAdsContextSequencesData"})");
    const auto* data = dynamic_cast<const RewardedVideoAdsContextSequencesData*>(sequences.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->RandomChanceToShow, 100);
    EXPECT_EQ(data->Rewards, nullptr);
    ExpectEncodes(*data,
                  R"({"_type_": "RewardedVideoAdsContextSequencesData", "TimesAllowedPerLevelAttempt": 0,
        "RequiredAttemptsBeforeShowing": 0, "RandomChanceToShow": 100})");

    // An empty group gets an empty unit list, but a group that is not mentioned stays a null
    // pointer; only the former can be dereferenced.
    const auto units = Decode<AdUnitsConfig>(R"({"androidAdUnits": {"interstitialAdUnits": {}}})");
    ExpectEncodes(*units->AndroidAdUnits->InterstitialAdUnits, R"({"maxCachedAds": 0, "adUnits": []})");
    EXPECT_EQ(units->AndroidAdUnits->RewardedVideoAdUnits, nullptr);

    const auto noAds = Decode<Client::Ads::NoAds::NoAdsConfig>("{}");
    // The feature is on unless the JSON says otherwise, so an empty object does not disable it.
    EXPECT_TRUE(noAds->FeatureEnabled);
    EXPECT_EQ(noAds->NoAdsPurchase, nullptr);
    const auto applovin = Decode<Client::Ads::Applovin::ApplovinConfig>(R"({"interstitialConfig": null})");
    EXPECT_EQ(applovin->InterstitialConfig, nullptr) << "null is kept, not the constructor's record";
    // Both nested records are null and vanish from the output, while the two flags are written
    // even when false.
    ExpectEncodes(Client::Ads::Applovin::ApplovinConfig{nullptr, nullptr, false, true},
                  R"({"initializeAlways": false, "muteAds": true})");
}

TEST_F(AdsCodecsTest, KeysAreReadOnlyInTheirOwnSpelling) {
    struct Case {
        const char* json;
        int dailyLimit;
    };
    // The rewarded video record reads "dailyLimit" only; with a capital D the key is ignored and
    // the limit stays 0. The interstitial record below uses the capital form, so the two must not
    // be unified.
    for (const Case& c : {Case{R"({"dailyLimit": 5})", 5}, Case{R"({"DailyLimit": 5})", 0}})
        EXPECT_EQ(Decode<RewardedVideoContextConfiguration>(c.json)->DailyLimit, c.dailyLimit) << c.json;
    EXPECT_EQ(Decode<InterstitialConfiguration>(R"({"DailyLimit": 4})")->DailyLimit, 4);
    // The member's own name is not its key. A null under "RewardedVideoConfigurations" is ignored
    // and the constructor's list stays, while a null under "configurationsRulesMatching" clears
    // it.
    EXPECT_TRUE(Decode<AdConfiguration>(R"({"RewardedVideoConfigurations": null})")
                    ->RewardedVideoConfigurations.has_value());
    EXPECT_FALSE(Decode<AdConfiguration>(R"({"configurationsRulesMatching": null})")
                     ->RewardedVideoConfigurations.has_value());
    EXPECT_FALSE(Decode<AdUnitsConfig>(R"({"Enabled": true})")->Enabled);
    EXPECT_FALSE(Decode<InterstitialsSwapConfig>(R"({"swapEnabled": true})")->SwapEnabled);

    const auto simple = Decode<BasePlacementTypeRewards>(
        R"({"_type_": "SimplePlacementRewards", "Rewards": [{"Amount": 1}]})");
    // The ASSERT proves the type before the unchecked static_cast on the next line.
    ASSERT_NE(dynamic_cast<SimplePlacementRewards*>(simple.get()), nullptr);
    EXPECT_FALSE(static_cast<SimplePlacementRewards&>(*simple).Rewards.has_value())
        << "only \"Reward\" is read";
    // The key is "weight", so the capitalized one is skipped and the weight stays 0, although
    // "ItemId" in the same object does use capitals.
    const auto random =
        Decode<RandomRewardPlacementRewards>(R"({"Rewards": [{"ItemId": "Coin", "Weight": 3}]})");
    EXPECT_EQ((*random->Rewards)[0].Weight, 0);
    // Amounts convert a numeric text, so "3" gives 3, but a boolean is refused with an exception.
    EXPECT_EQ(Decode<AdRewardData>(R"({"ItemId": "x", "Amount": "3"})")->Amount, 3);
    EXPECT_THROW(Decode<AdRewardData>(R"({"Amount": true})"), System::InvalidCastException);
}

TEST_F(AdsCodecsTest, PolymorphicBasesDispatchByExactTypeAndForgetUnknownOnes) {
    // The steps are read through the simple base, which does not list the consecutive type.
    // Nesting one sequence in another therefore yields a null reward for that step, while the
    // other steps and the overall count of three are kept.
    const auto consecutive = Decode<BasePlacementTypeRewards>(R"({"_type_": "ConsecutivePlacementRewards",
        "RewardsPerAd": [{"Rewards": {"_type_": "ConsecutivePlacementRewards"}}, {"Rewards": {"_type_": "SelectedRewardPlacementRewards"}}, {}]})");
    const auto& perAd = *static_cast<ConsecutivePlacementRewards&>(*consecutive).RewardsPerAd;
    ASSERT_EQ(perAd.size(), 3u);
    EXPECT_EQ(perAd[0].Rewards, nullptr) << "the simple base has no consecutive subtype";
    EXPECT_NE(dynamic_cast<SelectedRewardPlacementRewards*>(perAd[1].Rewards.get()), nullptr);
    EXPECT_EQ(perAd[2].Rewards, nullptr);

    // An unknown type and a missing one both give null without an exception, so one unrecognized
    // entry does not cost the rest of the configuration. A "_type_" that is not text, as below,
    // does throw.
    for (const char* json : {R"({"customData": {"_type_": "Other"}})", R"({"customData": {}})"})
        EXPECT_EQ(Decode<RewardedVideoContextConfiguration>(json)->CustomData, nullptr) << json;
    EXPECT_THROW(Decode<BasePlacementTypeRewards>(R"({"_type_": 3})"), System::InvalidCastException);

    RandomRewardPlacementRewards empty;
    // The base type is named explicitly so that encoding goes through it and the "_type_" text is
    // written.
    ExpectEncodes<BasePlacementTypeRewards>(empty,
                                            R"({"_type_": "RandomRewardPlacementRewards", "Rewards": null})");

    // A subtype declared only in this test, so the codec cannot know it. Encoding it throws, in
    // contrast to decoding an unknown type, which gives null: writing must not silently lose a
    // reward.
    struct Subclass final : BaseSimplePlacementTypeRewards {
        std::int32_t SequenceLength() const override { return 1; }
        std::vector<KorvaneModules::GameItems::GameItemAmount> AsGameItemAmount() const override {
            return {};
        }
    };
    RewardsPerAd unlisted{std::make_shared<Subclass>()};
    EXPECT_THROW(Encode(unlisted), KorvaneModules::JSON::JsonException);
    // The purchase types come from the shop records, and the same rule holds there: a listed type
    // gives its subclass, an unlisted one gives null.
    const auto coin =
        Decode<Client::Ads::NoAds::NoAdsConfig>(R"({"NoAdsPurchase": {"_type_": "CoinPurchase"}})");
    EXPECT_NE(dynamic_cast<Client::ShopClient::CoinPurchase*>(coin->NoAdsPurchase.get()), nullptr);
    EXPECT_EQ(
        Decode<Client::Ads::NoAds::NoAdsConfig>(R"({"NoAdsPurchase": {"_type_": "Gift"}})")->NoAdsPurchase,
        nullptr);
}

TEST_F(AdsCodecsTest, EnumerationsWithoutUnknownFailTheWholeDecodeOnUndefinedValues) {
    struct Case {
        const char* json;
        bool ok;
        RequirementsType type;
    };
    // Accepts the exact name, the number, or the number as text. A fraction is cut off, so 1.9
    // becomes 1 and reads as Or. Names are case sensitive, so "or" fails, and 2 fails because no
    // member has that value. The type in failing rows is not looked at.
    const Case cases[] = {{R"({"requirementsType": "Or"})", true, RequirementsType::Or},
                          {R"({"requirementsType": 1})", true, RequirementsType::Or},
                          {R"({"requirementsType": 1.9})", true, RequirementsType::Or},
                          {R"({"requirementsType": "1"})", true, RequirementsType::Or},
                          {R"({})", true, RequirementsType::And},
                          {R"({"requirementsType": "or"})", false, {}},
                          {R"({"requirementsType": 2})", false, {}}};
    for (const Case& c : cases) {
        // Wraps the fragment two levels deep, so a failing row shows that one bad enumeration
        // value rejects the entire configuration and is not replaced by a default.
        const std::string json =
            std::string(R"({"configurationSelectionRules": [{"RequirementsConfiguration": )") + c.json +
            "}]}";
        if (!c.ok) {
            EXPECT_ANY_THROW(Decode<AdConfiguration>(json)) << c.json;
            continue;
        }
        const auto config = Decode<AdConfiguration>(json);
        EXPECT_EQ((*config->ConfigurationSelectionRules)[0].RequirementsConfiguration->RequirementsType,
                  c.type)
            << c.json;
    }
    EXPECT_EQ(Decode<BannerPlacement>(R"({"bannerPlacementPositions": "Level"})")->Position,
              BannerPlacementPosition::Level);
    // Here too a bad value inside a list element is not skipped: it fails the banner record that
    // contains it.
    EXPECT_ANY_THROW(Decode<BannerConfiguration>(R"({"Placements": [{"bannerPlacementPositions": 2}]})"));
    EXPECT_EQ(
        Decode<Client::Ads::InterstitialConfig>(R"({"idc": "ShowAlways"})")->InterstitialDisplayCondition,
        Client::Ads::InterstitialDisplayCondition::ShowAlways);
    // Out-of-range numbers and wrongly cased names are rejected for this enumeration as well,
    // although "ShowAlways" is accepted by name.
    EXPECT_ANY_THROW(Decode<Client::Ads::InterstitialConfig>(R"({"idc": 7})"));
    EXPECT_ANY_THROW(Decode<Client::Ads::InterstitialConfig>(R"({"idc": "showalways"})"));
    // Identifiers are texts, and a number in the JSON is taken over as its digits instead of being
    // refused.
    EXPECT_EQ(Decode<StandardAdUnitIdData>(R"({"id": 42})")->ID, "42");
}

} // namespace

} // namespace AdsCodecsTest
