// The back office's schema of the reward-injection module, as its records carry it: the
// enumeration each text takes its values from, the required fields, and the reward markers that
// make a rule-based row a reward record that the injection walk still never rewrites.

#include "base/reflection/TypeRegistry.h"
#include "core/json/SchemaAnnotations.h"
#include "liveops/reward_injection/RewardInjectionConfig.h"
#include "liveops/reward_injection/RewardInjectionFeatures.h"
#include "liveops/reward_injection/RewardInjectionReflection.h"
#include "liveops/reward_injection/RewardInjectionTypes.h"

#include <gtest/gtest.h>
#include <string>

namespace RewardInjectionConfigSchemaTest {

using namespace KorvaneModules;
using namespace KorvaneModules::RewardInjection::Configs;
using ReflectionUtilities::BindingFlags;

class RewardInjectionConfigSchemaTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so both tests start from their own registry;
    // the member types is already constructed when this body fills it.
    RewardInjectionConfigSchemaTest() { RewardInjection::RegisterRewardInjectionTypes(types); }

    // Looks up a public instance field by the record's short name, to which the namespace is added
    // here. Null comes back for an unknown record, so a wrong record name in the table ends at an
    // ASSERT_NE instead of in a dereference.
    const ReflectionUtilities::FieldInfo* Field(const std::string& record, const std::string& name) {
        const ReflectionUtilities::TypeInfo* type =
            types.FindByFullName("KorvaneModules.RewardInjection.Configs." + record);
        if (type == nullptr) return nullptr;
        return type->GetField(name, BindingFlags::Instance | BindingFlags::Public);
    }
    // Returns the first attribute of the field that is an A. Null means the field does not bear
    // one, which the table test uses as an answer in its own right.
    template <class A> static const A* Find(const ReflectionUtilities::FieldInfo& field) {
        for (const ReflectionUtilities::Attribute& attribute : field.Attributes())
            if (const A* found = attribute.As<A>()) return found;
        return nullptr;
    }

    ReflectionUtilities::TypeRegistry types;
};

TEST_F(RewardInjectionConfigSchemaTest, EveryTextNamesItsEnumerationAndTheRequiredFieldsAreMarked) {
    struct Case {
        const char* record;
        const char* field;
        const char* enumeration; // none: not an enumerated text
        bool required;
    };
    // The two fields called Rule differ: RuleConfig takes its text from the rules, while
    // RuleBasedItemConfig names a whole rule set and so shares its enumeration with
    // RuleSetConfig.Name.
    const Case cases[] = {
        {"RuleSetConfig", "Name", "RewardInjectionRuleSetName", true},
        {"RuleSetConfig", "Rules", nullptr, false},
        {"RuleConfig", "Rule", "RewardInjectionRule", true},
        {"RuleBasedItemsConfig", "Item", "RewardInjectionItems", true},
        {"RuleBasedItemsConfig", "RulesBasedItems", nullptr, false},
        {"RuleBasedItemConfig", "Rule", "RewardInjectionRuleSetName", true},
        {"RuleBasedItemConfig", "Item", "InventoryAndGameItemsExcludingRewardInjectionItems", true},
        {"RuleBasedItemConfig", "Amount", nullptr, true},
        {"ItemMultiplierExcludedFeaturesConfig", "Item", "RewardInjectionItemsToMultiply", true},
        {"ItemMultiplierExcludedFeaturesConfig", "ExcludedFeatures", nullptr, true},
        {"RewardInjectionSupportedFeatureConfig", "FeatureType", "RewardInjectionSupportedFeatures", true},
        {"RewardInjectionConfig", "Rules", nullptr, false},
        {"RewardInjectionConfig", "CustomSettings", nullptr, false},
    };
    for (const Case& c : cases) {
        // Puts the record and field, such as RuleConfig.Rule, into any failure below, which would
        // otherwise look the same for every row.
        SCOPED_TRACE(std::string(c.record) + "." + c.field);
        const ReflectionUtilities::FieldInfo* field = Field(c.record, c.field);
        ASSERT_NE(field, nullptr);
        const auto* enumeration = Find<ConfigSchema::SchemaEnumAttribute>(*field);
        // A row without an enumeration demands that the attribute be absent, so adding one to such
        // a field fails here too.
        if (c.enumeration == nullptr) {
            EXPECT_EQ(enumeration, nullptr);
        } else {
            ASSERT_NE(enumeration, nullptr);
            EXPECT_EQ(enumeration->EnumIdentifier, c.enumeration);
            EXPECT_FALSE(enumeration->Autocomplete);
        }
        // Compares in both directions: a missing mark fails, and so does one on a field listed as
        // optional.
        EXPECT_EQ(Find<ConfigSchema::RequiredAttribute>(*field) != nullptr, c.required);
    }
    // Field's result is dereferenced directly from here on. The same fields stand in the table
    // above, and a failed ASSERT_NE there would already have left the test.
    EXPECT_NE(Find<JsonSchemaGeneration::GameItemIdAttribute>(*Field("RuleBasedItemConfig", "Item")),
              nullptr);
    EXPECT_NE(Find<JsonSchemaGeneration::GameItemAmountAttribute>(*Field("RuleBasedItemConfig", "Amount")),
              nullptr);
    EXPECT_EQ(Find<ConfigSchema::TitleAttribute>(*Field("RewardInjectionConfig", "Rules"))->Title,
              "1. Rule Sets");
    // The blank at the end of the expected text is part of the comparison.
    EXPECT_EQ(Find<ConfigSchema::DescriptionAttribute>(*Field("RuleBasedItemsConfig", "RulesBasedItems"))
                  ->Description,
              "One row per rule and its corresponding amount ");
}

TEST_F(RewardInjectionConfigSchemaTest, ARuleBasedRowIsARewardRecordThatTheModuleNeverHasInjected) {
    RewardInjection::Features::RewardItemContractResolver resolver;
    const auto* contract = resolver.TryGetContract(&JSON::TypeOf<RuleBasedItemConfig>());
    ASSERT_NE(contract, nullptr) << "a row names a real item and its amount";
    // The values follow the order rule set, item, amount, so the contract has to pick out Coin and
    // 50 and pass over Default.
    RuleBasedItemConfig row{"Default", "Coin", 50};
    EXPECT_EQ(contract->GetId(&row), "Coin");
    EXPECT_EQ(contract->GetAmount(&row), 50);
    // The module bears reward records, so only its package keeps it out of the supported ones.
    RewardInjection::Features::RewardInjectableItemBearingConfigDetector detector;
    // This check comes first so that the lookup at the end cannot be explained by a type that
    // simply holds no rewards.
    EXPECT_TRUE(detector.IsRewardInjectableItemBearing(&JSON::TypeOf<RewardInjectionConfig>()));
    auto supported = std::make_shared<RewardInjection::Features::RewardInjectionSupportedFeatures>();
    // The registrar works with the registry the fixture filled. The lookup must come after this
    // call, since a type missing before registration would prove nothing.
    RewardInjection::Features::RewardInjectableItemBearingConfigsRegistrar(types).RegisterSupportedConfigs(
        *supported);
    EXPECT_EQ(supported->GetFeatureIdFromType(&JSON::TypeOf<RewardInjectionConfig>()), "");
}

} // namespace RewardInjectionConfigSchemaTest
