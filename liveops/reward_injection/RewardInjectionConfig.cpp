/*
 * Describes the reward injection configuration twice: the DescribeJson overloads bind each field
 * to its short JSON key, and RegisterRewardInjectionConfigSchema registers the same records under
 * their full field names with schema annotations. The two descriptions meet in the record type
 * names and in the item and amount keys of a rule-based row, which must agree. A field added to a
 * record therefore needs an entry in both.
 */
#include "liveops/reward_injection/RewardInjectionConfig.h"

#include "base/reflection/TypeRegistry.h"
#include "core/json/SchemaAnnotations.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "liveops/reward_injection/RewardInjectionReflection.h"

namespace KorvaneModules::RewardInjection::Configs {

// The type name given here is repeated in the schema registration below, as it is for the other
// records. Only the key differs: this field is "rir" in JSON and "Rule" in the schema.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuleConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.RuleConfig").Field("rir", &RuleConfig::Rule);
}

// Here "r" holds a list of rules, so a set reads as {"rgn": "A", "r": [{"rir": "B"}]}. The same
// key means something else in the two records that follow.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuleSetConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.RuleSetConfig")
        .Field("rgn", &RuleSetConfig::Name)
        .Field("r", &RuleSetConfig::Rules);
}

// In a row "r" is a single text, the name of a rule set. The keys "i" and "a" are passed again to
// MarkRewardRecord below, so renaming either here means renaming it there too.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuleBasedItemConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.RuleBasedItemConfig")
        .Field("r", &RuleBasedItemConfig::Rule)
        .Field("i", &RuleBasedItemConfig::Item)
        .Field("a", &RuleBasedItemConfig::Amount);
}

// The outer "r" is the list of rows and each row has its own "r": {"ii": "X", "r": [{"r": "A",
// "i": "Y", "a": 5}]} gives item X, under rule set A, the item Y with amount 5.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RuleBasedItemsConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.RuleBasedItemsConfig")
        .Field("ii", &RuleBasedItemsConfig::Item)
        .Field("r", &RuleBasedItemsConfig::RulesBasedItems);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardInjectionSupportedFeatureConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.RewardInjectionSupportedFeatureConfig")
        .Field("ft", &RewardInjectionSupportedFeatureConfig::FeatureType);
}

// Excluded features are records rather than plain texts, so the list reads as {"itm": "X", "fte":
// [{"ft": "F"}]}.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemMultiplierExcludedFeaturesConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.ItemMultiplierExcludedFeaturesConfig")
        .Field("itm", &ItemMultiplierExcludedFeaturesConfig::Item)
        .Field("fte", &ItemMultiplierExcludedFeaturesConfig::ExcludedFeatures);
}

// These keys are the top level of the configuration. "cs" fills a shared pointer, which is null by
// default, unlike the three lists, which start out empty.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<RewardInjectionConfig>& r) {
    r.Name("KorvaneModules.RewardInjection.Configs.RewardInjectionConfig")
        .Field("rs", &RewardInjectionConfig::Rules)
        .Field("rbi", &RewardInjectionConfig::Items)
        .Field("mief", &RewardInjectionConfig::ItemMultiplierExcludedFeatures)
        .Field("cs", &RewardInjectionConfig::CustomSettings);
}

namespace {

using ReflectionUtilities::Attr;
using ReflectionUtilities::MemberOptions;

// A text whose values come from the back office's enumeration of that name.
MemberOptions EnumeratedAndRequired(std::string enumeration) {
    // Returned by value, so a caller can append further attributes to its own copy without
    // touching other fields that use the same enumeration.
    return {.Attributes = {Attr(ConfigSchema::SchemaEnumAttribute(std::move(enumeration))),
                           Attr(ConfigSchema::RequiredAttribute{})}};
}

MemberOptions Titled(std::string title) {
    return {.Attributes = {Attr(ConfigSchema::TitleAttribute(std::move(title)))}};
}

MemberOptions Described(std::string description) {
    return {.Attributes = {Attr(ConfigSchema::DescriptionAttribute(std::move(description)))}};
}

} // namespace

// The root configuration comes first, then the records nested in it. Field names here are the C++
// member names, not the JSON keys.
void RegisterRewardInjectionConfigSchema(ReflectionUtilities::AssemblyBuilder& assembly) {
    using JsonSchemaGeneration::GameItemAmountAttribute;
    using JsonSchemaGeneration::GameItemIdAttribute;
    Configuration::RegisterConfigurationModule<RewardInjectionConfig>(
        assembly, "KorvaneModules.RewardInjection.Configs.RewardInjectionConfig", "RewardInjectionConfig")
        .Field("Rules", &RewardInjectionConfig::Rules, Titled("1. Rule Sets"))
        .Field("Items", &RewardInjectionConfig::Items, Titled("2. Rule Based Items"))
        .Field("ItemMultiplierExcludedFeatures", &RewardInjectionConfig::ItemMultiplierExcludedFeatures,
               Described("Defines exclusions for multiplier items, specifying features where they should not "
                         "apply."))
        .Field("CustomSettings", &RewardInjectionConfig::CustomSettings, Titled("4. Custom Settings"));

    // The set's name and a row's Rule below draw on the same enumeration, which is what lets a row
    // refer to a set by name.
    MemberOptions ruleSetName = EnumeratedAndRequired("RewardInjectionRuleSetName");
    ruleSetName.Attributes.push_back(Attr(ConfigSchema::DescriptionAttribute("Name of the rule set")));
    assembly.Struct<RuleSetConfig>("KorvaneModules.RewardInjection.Configs.RuleSetConfig")
        .Constructor()
        .Field("Name", &RuleSetConfig::Name, ruleSetName)
        .Field("Rules", &RuleSetConfig::Rules, Described("Rules that make up the set"));
    // A single rule takes its text from a different enumeration than a rule set does, so the two
    // kinds of name are not interchangeable.
    assembly.Struct<RuleConfig>("KorvaneModules.RewardInjection.Configs.RuleConfig")
        .Constructor()
        .Field("Rule", &RuleConfig::Rule, EnumeratedAndRequired("RewardInjectionRule"));
    // This Item is the injectable one that gets replaced; the Item inside each row is its
    // replacement and comes from another enumeration.
    assembly.Struct<RuleBasedItemsConfig>("KorvaneModules.RewardInjection.Configs.RuleBasedItemsConfig")
        .Constructor()
        .Field("Item", &RuleBasedItemsConfig::Item, EnumeratedAndRequired("RewardInjectionItems"))
        .Field("RulesBasedItems", &RuleBasedItemsConfig::RulesBasedItems,
               Described("One row per rule and its corresponding amount "));

    // A real item can never be an injectable one.
    MemberOptions realItem = EnumeratedAndRequired("InventoryAndGameItemsExcludingRewardInjectionItems");
    // Marks the text as a game item id, in addition to the enumeration and the required flag.
    realItem.Attributes.push_back(Attr(GameItemIdAttribute{}));
    // Rule names a rule set here, although RuleConfig uses the same field name for a single rule.
    // Amount has no enumeration and is marked as an item amount instead; its C++ default is 0.
    assembly.Struct<RuleBasedItemConfig>("KorvaneModules.RewardInjection.Configs.RuleBasedItemConfig")
        .Constructor()
        .Field("Rule", &RuleBasedItemConfig::Rule, EnumeratedAndRequired("RewardInjectionRuleSetName"))
        .Field("Item", &RuleBasedItemConfig::Item, realItem)
        .Field("Amount", &RuleBasedItemConfig::Amount,
               {.Attributes = {Attr(ConfigSchema::RequiredAttribute{}), Attr(GameItemAmountAttribute{})}});
    // So a row is a reward record to the injection walk as well; the walk never enters this module.
    Features::RewardReflection::MarkRewardRecord<RuleBasedItemConfig>("i", "a");

    // Multiplied items have an enumeration of their own, apart from the one for the injectable
    // items above.
    MemberOptions toMultiply = EnumeratedAndRequired("RewardInjectionItemsToMultiply");
    toMultiply.Attributes.push_back(Attr(ConfigSchema::TitleAttribute("Item To Multiply")));
    assembly
        .Struct<ItemMultiplierExcludedFeaturesConfig>(
            "KorvaneModules.RewardInjection.Configs.ItemMultiplierExcludedFeaturesConfig")
        .Constructor()
        .Field("Item", &ItemMultiplierExcludedFeaturesConfig::Item, toMultiply)
        .Field("ExcludedFeatures", &ItemMultiplierExcludedFeaturesConfig::ExcludedFeatures,
               {.Attributes = {Attr(ConfigSchema::RequiredAttribute{}),
                               Attr(ConfigSchema::TitleAttribute("Features To Exclude"))}});
    // The element type of ExcludedFeatures. Its one field is required as well, so the schema asks
    // for a feature type in each entry of the list.
    assembly
        .Struct<RewardInjectionSupportedFeatureConfig>(
            "KorvaneModules.RewardInjection.Configs.RewardInjectionSupportedFeatureConfig")
        .Constructor()
        .Field("FeatureType", &RewardInjectionSupportedFeatureConfig::FeatureType,
               EnumeratedAndRequired("RewardInjectionSupportedFeatures"));
}

} // namespace KorvaneModules::RewardInjection::Configs
