/*
 * Pins the JSON form of the rate-us config, its rewards and the player's saved state: short keys,
 * defaults, null against missing, and the errors for values that don't fit. The tests go through
 * the fixture's encode and decode helpers and compare fields or reparsed JSON, so the layout of
 * the text plays no part. The saved state also carries a legacy seen flag: a decode folds it into
 * DoNotShowAgain and clears it, while an encode writes whatever the object holds.
 */
#include "platform/system/Exceptions.h"
#include "social/rate_us/RateUsRecords.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace RateUsCodecsTest {

using namespace KorvaneModules::RateUs;

bool LegacyFlag(const RateUsPersistableState& state) {
    return RateUsPersistableStateProperties::GetLegacyHasBeenSeen(state);
}

class RateUsCodecsTest : public CodecsTest::CodecsFixture {};

TEST_F(RateUsCodecsTest, GoldenFormsRoundTrip) {
    // The samples carry the awkward values through both directions: a reward without an id, a null
    // list, a negative amount and 2147483647, the largest 32-bit amount.
    ExpectRoundTrip<RateUsConfig>(R"({"ie": true, "lr": 12, "li": 25,
        "mrrs": [{"i": "Inventory|Coin", "a": 50}, {"a": 0}], "frs": null})");
    // hbs has to be false here: a decode would turn true into dnsa and clear it, so the text would
    // not come back the same.
    ExpectRoundTrip<RateUsPersistableState>(R"({"dnsa": true, "lls": 37, "hbs": false})");
    ExpectRoundTrip<std::vector<Reward>>(R"([{"i": "Inventory|Life", "a": -3}, {"i": "", "a": 2147483647}])");
}

TEST_F(RateUsCodecsTest, EmptyObjectsGiveTheConstructorsValues) {
    // The interval's default is 10, not zero, so an absent "li" must leave the constructor's value
    // alone.
    EXPECT_EQ(Reparsed(Encode(RateUsConfig{})),
              Parse(R"({"ie": false, "lr": 0, "li": 10, "mrrs": [], "frs": []})"));
    const auto config = Decode<RateUsConfig>("{}");
    EXPECT_FALSE(config->IsEnabled);
    EXPECT_EQ(config->LevelRequirement, 0);
    EXPECT_EQ(config->LevelInterval, 10);
    EXPECT_TRUE(config->MaxRatingRewards.has_value() && config->MaxRatingRewards->empty());
    EXPECT_TRUE(config->FeedbackRewards.has_value() && config->FeedbackRewards->empty());

    // An unset id drops its key altogether, while a zero amount is still written.
    EXPECT_EQ(Reparsed(Encode(Reward{})), Parse(R"({"a": 0})"));
    const auto state = Decode<RateUsPersistableState>("{}");
    EXPECT_FALSE(state->DoNotShowAgain);
    EXPECT_EQ(state->LastLevelShown, 0);
    EXPECT_FALSE(LegacyFlag(*state));
    // The legacy key is always written.
    EXPECT_EQ(Reparsed(Encode(RateUsPersistableState{})),
              Parse(R"({"dnsa": false, "lls": 0, "hbs": false})"));
    // A default Value handed straight to the decoder gives a null pointer, unlike {}, which gives
    // an object with defaults.
    EXPECT_EQ(registry->Decoders().at(typeid(RateUsPersistableState))(Value()), nullptr);
}

TEST_F(RateUsCodecsTest, RewardsReadTheirShortKeysOnly) {
    struct Case {
        const char* json;
        std::optional<std::string> id;
        std::int32_t amount;
    };
    // Long names count as unknown keys, so Amount 7 under "Amount" still reads as 0, while the
    // quoted "12" is converted to the number 12.
    const Case cases[] = {
        {R"({"i": "Inventory|Coin"})", "Inventory|Coin", 0},
        {R"({"a": 7})", std::nullopt, 7},
        {R"({"Id": "Inventory|Coin", "Amount": 7})", std::nullopt, 0},
        {R"({"i": null, "a": "12"})", std::nullopt, 12},
    };
    for (const Case& c : cases) {
        const auto reward = Decode<Reward>(c.json);
        EXPECT_EQ(reward->Id, c.id) << c.json;
        EXPECT_EQ(reward->Amount, c.amount) << c.json;
    }
    // A null id just means no id, but the amount is a plain integer with no null to hold, so the
    // decode throws.
    EXPECT_THROW(Decode<Reward>(R"({"a": null})"), System::NullReferenceException);
    // 3000000000 is above 2147483647, and the error from a reward inside the list fails the whole
    // config.
    EXPECT_THROW(Decode<RateUsConfig>(R"({"mrrs": [{"a": 3000000000}]})"), System::OverflowException);
}

TEST_F(RateUsCodecsTest, NullRewardListStaysNullWhereAMissingOneStaysEmpty) {
    const auto config = Decode<RateUsConfig>(R"({"mrrs": null})");
    EXPECT_FALSE(config->MaxRatingRewards.has_value());
    EXPECT_TRUE(config->FeedbackRewards.has_value() && config->FeedbackRewards->empty());
    // Null is written back as null, so the difference between a null list and an empty one
    // survives a save.
    EXPECT_TRUE(Encode(*config).AsObject()->Find("mrrs")->IsNull());
}

TEST_F(RateUsCodecsTest, LegacySeenFlagFoldsIntoDoNotShowAgainAfterAFullDecode) {
    struct Case {
        const char* json;
        bool doNotShowAgain;
    };
    // The first two cases hold the same flags in opposite key order. If the flag were folded in as
    // it is read, the later "dnsa": false of the first would wipe it out; folding after the last
    // key gives true for both.
    const Case cases[] = {
        {R"({"hbs": true, "dnsa": false, "lls": 14})", true},
        {R"({"dnsa": false, "hbs": true})", true},
        {R"({"dnsa": true, "lls": 14})", true},
        {R"({"dnsa": false, "lls": 14, "hbs": false})", false},
        {R"({"lls": 14})", false},
    };
    for (const Case& c : cases) {
        const auto state = Decode<RateUsPersistableState>(c.json);
        EXPECT_EQ(state->DoNotShowAgain, c.doNotShowAgain) << c.json;
        EXPECT_FALSE(LegacyFlag(*state)) << c.json;
    }
    const auto migrated = Decode<RateUsPersistableState>(R"({"hbs": true, "dnsa": false, "lls": 14})");
    EXPECT_EQ(Reparsed(Encode(*migrated)), Parse(R"({"dnsa": true, "lls": 14, "hbs": false})"));

    // A failed decode never reaches the hook, and the migration is no encoder's business.
    EXPECT_THROW(Decode<RateUsPersistableState>(R"({"hbs": true, "lls": false})"),
                 System::InvalidCastException);
    // Set directly on the object, the flag has not passed through a decode, so it is written as
    // true and dnsa stays false.
    RateUsPersistableState stored;
    RateUsPersistableStateProperties::SetLegacyHasBeenSeen(stored, true);
    EXPECT_EQ(Reparsed(Encode(stored)), Parse(R"({"dnsa": false, "lls": 0, "hbs": true})"));
    EXPECT_TRUE(LegacyFlag(stored));
}

TEST_F(RateUsCodecsTest, LegacyFlagGoesThroughItsAccessorInThirdPlace) {
    // The input lists its keys in reverse, so the order checked below comes from the codec and not
    // from the text.
    const auto state = Decode<RateUsPersistableState>(R"({"hbs": false, "lls": 3, "dnsa": true})");
    const Value encoded = Encode(*state);
    std::vector<std::string> keys;
    for (const auto& [key, value] : *encoded.AsObject())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"dnsa", "lls", "hbs"}));
    EXPECT_NE(registry->GetPropertyInfo(typeid(RateUsPersistableState), "LegacyHasBeenSeen"), nullptr);
    EXPECT_THROW(Decode<RateUsPersistableState>(R"({"hbs": "yes"})"), System::InvalidCastException);
}

} // namespace RateUsCodecsTest
