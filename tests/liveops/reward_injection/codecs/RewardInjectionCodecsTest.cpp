/*
 * Checks the JSON form of the reward-injection config in both directions, from short keys to
 * records and back. The cases concentrate on what is easy to lose: the difference between a
 * missing, a null and an empty member, the key "r" that means something else in each record, and
 * settings whose concrete type is picked by "_type_". Encoded output is parsed before it is
 * compared, so the checks do not depend on its raw text.
 */
#include "liveops/reward_injection/RewardInjectionConfig.h"
#include "platform/system/Exceptions.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

namespace RewardInjectionCodecsTest {

namespace {

using namespace KorvaneModules::RewardInjection::Configs;
using Client::RewardInjection::RewardInjectionCustomSettingsForGame;

class RewardInjectionCodecsTest : public CodecsTest::CodecsFixture {};

// The samples mix filled, empty and null members because each has to come back as it was: a null
// rule list must not turn into an empty one. The row holding nothing but "a": 0 keeps that zero,
// since amounts are written even at their default.
TEST_F(RewardInjectionCodecsTest, GoldenFormsRoundTrip) {
    ExpectRoundTrip<RewardInjectionConfig>(R"({
        "rs": [{"rgn": "Payers", "r": [{"rir": "HasPaid"}, {}]}, {"rgn": "Default", "r": null}],
        "rbi": [{"ii": "Inventory|InjectedCoin", "r": [{"r": "Payers", "i": "Inventory|Coin", "a": 2}, {"a": 0}]}],
        "mief": [{"itm": "Inventory|Coin", "fte": [{"ft": "LevelRush"}, {}]}, {"fte": null}],
        "cs": {"_type_": "RewardInjectionCustomSettingsForGame", "npr": {"ml": 20}}})");
    ExpectRoundTrip<RewardInjectionConfig>(R"({"rs": null, "rbi": [], "mief": [], "cs": {}})");
}

TEST_F(RewardInjectionCodecsTest, EmptyObjectsGiveTheConstructorsValues) {
    const auto config = Decode<RewardInjectionConfig>("{}");
    EXPECT_TRUE(config->Rules->empty());
    EXPECT_TRUE(config->Items->empty());
    EXPECT_TRUE(config->ItemMultiplierExcludedFeatures->empty());
    EXPECT_EQ(config->CustomSettings, nullptr);
    // Lists missing from the input are written as empty, because the constructor creates them. The
    // null settings pointer is left out altogether.
    EXPECT_EQ(Reparsed(Encode(*config)), Parse(R"({"rs": [], "rbi": [], "mief": []})"));

    EXPECT_EQ(Reparsed(Encode(RuleConfig{})), Parse("{}"));
    EXPECT_EQ(Decode<RuleConfig>("{}")->Rule, std::nullopt);
    // Rule and item are optional and vanish when unset, while the amount is a plain number and is
    // written as 0.
    EXPECT_EQ(Reparsed(Encode(RuleBasedItemConfig{})), Parse(R"({"a": 0})"));
    const auto set = Decode<RuleSetConfig>(R"({"rgn": "Default"})");
    // A missing "r" leaves the constructor's empty list in place. An explicit null, checked in the
    // next test, leaves no list at all.
    EXPECT_TRUE(set->Rules.has_value() && set->Rules->empty());
    EXPECT_EQ(Reparsed(Encode(*set)), Parse(R"({"rgn": "Default", "r": []})"));
    EXPECT_TRUE(Decode<ItemMultiplierExcludedFeaturesConfig>("{}")->ExcludedFeatures->empty());
}

TEST_F(RewardInjectionCodecsTest, TheKeyRIsReadByEachRecordAsItsOwnMember) {
    // The key "ii" belongs to another record and is ignored here without an error.
    const auto set = Decode<RuleSetConfig>(R"({"r": [{"rir": "HasPaid"}], "ii": "Inventory|Coin"})");
    ASSERT_EQ(set->Rules->size(), 1u);
    EXPECT_EQ((*set->Rules)[0].Rule, "HasPaid");
    EXPECT_EQ(set->Name, std::nullopt);
    // Here "r" appears on two levels: outside it is the list of rows, inside it is the name of the
    // rule.
    const auto items = Decode<RuleBasedItemsConfig>(R"({"r": [{"r": "Payers", "i": "Inventory|Coin"}]})");
    ASSERT_EQ(items->RulesBasedItems->size(), 1u);
    EXPECT_EQ((*items->RulesBasedItems)[0].Rule, "Payers");
    EXPECT_EQ((*items->RulesBasedItems)[0].Amount, 0);
    EXPECT_EQ(Decode<RuleBasedItemConfig>(R"({"r": "Payers"})")->Rule, "Payers");
    // Each record's own kind of "r": a text where a list stands fails, and the other way round.
    EXPECT_THROW(Decode<RuleSetConfig>(R"({"r": "Payers"})"), System::InvalidCastException);
    EXPECT_FALSE(Decode<RuleSetConfig>(R"({"r": null})")->Rules.has_value());
}

TEST_F(RewardInjectionCodecsTest, SettingsReadTheGamesTypeOnlyByItsExactId) {
    struct Case {
        const char* json;
        bool gameSettings;
    };
    // Only the exact id in the first row selects the game's type. Different case, an unknown id,
    // null and a missing id all give the base type instead of failing.
    const Case cases[] = {
        {R"({"_type_": "RewardInjectionCustomSettingsForGame", "npr": {"ml": 20}})", true},
        {R"({"_type_": "rewardinjectioncustomsettingsforgame", "npr": {"ml": 20}})", false},
        {R"({"_type_": "Elsewhere", "npr": {"ml": 20}})", false},
        {R"({"_type_": null, "npr": {"ml": 20}})", false},
        {R"({"npr": {"ml": 20}})", false},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<CustomSettingsConfig> settings = Decode<CustomSettingsConfig>(c.json);
        ASSERT_NE(settings, nullptr) << c.json;
        const auto* game = dynamic_cast<const RewardInjectionCustomSettingsForGame*>(settings.get());
        EXPECT_EQ(game != nullptr, c.gameSettings) << c.json;
        if (game != nullptr) {
            EXPECT_EQ(game->NewPlayerRule->MaxLevel, 20);
            EXPECT_EQ(Reparsed(Encode<CustomSettingsConfig>(*settings)), Parse(c.json));
        } else {
            // The base type has no place for "npr", so the values read with an unrecognised id are
            // lost when the settings are written again.
            EXPECT_EQ(Reparsed(Encode<CustomSettingsConfig>(*settings)), Parse("{}")) << c.json;
        }
    }
    // A wrong JSON kind is an error, unlike an unknown id: a number as the type and an array as
    // the object both throw. A JSON null gives a null pointer.
    EXPECT_THROW(Decode<CustomSettingsConfig>(R"({"_type_": 4})"), System::InvalidCastException);
    EXPECT_THROW(Decode<CustomSettingsConfig>("[]"), System::InvalidCastException);
    EXPECT_EQ(Decode<CustomSettingsConfig>("null"), nullptr);
}

TEST_F(RewardInjectionCodecsTest, AnUnlistedSettingsTypeWritesAnEmptyObject) {
    // A type the codec does not list. Its level is not written and neither is a "_type_", so it
    // encodes exactly like the base type does further down.
    struct OtherSettings final : CustomSettingsConfig {
        int level = 3;
    };
    RewardInjectionConfig config;
    config.CustomSettings = std::make_shared<OtherSettings>();
    EXPECT_EQ(Reparsed(Encode(config)), Parse(R"({"rs": [], "rbi": [], "mief": [], "cs": {}})"));
    config.CustomSettings = std::make_shared<CustomSettingsConfig>();
    EXPECT_EQ(Reparsed(Encode(config)), Parse(R"({"rs": [], "rbi": [], "mief": [], "cs": {}})"));
    EXPECT_EQ(Decode<RewardInjectionConfig>(R"({"cs": null})")->CustomSettings, nullptr);
}

} // namespace

} // namespace RewardInjectionCodecsTest
