/*
 * Fills a reward-injection config, builds the lookup maps from it and checks what the maps answer.
 * In most tests the mapper turns rule answers into an ordered list of eligible sets, and the
 * resolver uses that list to pick an item and an amount. Lookups answer from the last successful
 * build, so the config has to be filled before Build. Rule answers are cached, so a changed answer
 * shows up after ClearCache. Multipliers, the range of injectable ids and config equality are
 * checked on their own.
 */
#include "tests/liveops/reward_injection/RewardInjectionTestSupport.h"

#include <gtest/gtest.h>

namespace RewardInjectionTest {

namespace RI = KorvaneModules::RewardInjection;

namespace RewardInjectionRulesTest {

using Strings = std::vector<std::string>;
using RI::Model::RewardInjectionItemAmount;

// An item id that the config does not list raises KeyNotFoundException. A listed item without a
// usable row raises RewardInjectionException instead, as the resolution test below shows.
TEST(RewardInjectionRulesTest, AnEmptyModuleLeavesOnlyDefaultAndResolvesNothing) {
    Rules rules;
    rules.Build();
    EXPECT_EQ(rules.mapper->GetEligibleRules(), Strings{"Default"});
    EXPECT_THROW(rules.resolver->GetInjectedItem({"Default"}, "RI_001", 1), System::KeyNotFoundException);
}

// A drops out because its rule answers false, and D because no checker is registered for its rule.
// B stays because an empty rule list has nothing that can fail, and C because Payer answers true.
// The vectors are compared in order, so config order with Default last is part of the check.
TEST(RewardInjectionRulesTest, EligibleSetsFollowTheConfigurationAndEndWithDefault) {
    Rules rules;
    rules.Add("New Player", false);
    rules.Add("Payer", true);
    *rules.config->Rules = {Set("A", {"New Player"}), Set("B", {}), Set("C", {"Payer"}),
                            Set("D", {"Nobody answers"})};
    *rules.config->Items = {Item("RI_001", {{"A", "Coin", 1}, {"B", "Star", 2}, {"Default", "Life", 3}})};
    rules.Build();
    EXPECT_EQ(rules.mapper->GetEligibleRules(), (Strings{"B", "C", "Default"}));
    // The row for A is passed over since A is not eligible. B comes before Default in the list, so
    // the result is Star 2 and not Life 3.
    EXPECT_EQ(rules.resolver->GetInjectedItem(rules.mapper->GetEligibleRules(), "RI_001", 1),
              (RewardInjectionItemAmount{"Star", 2}));
}

TEST(RewardInjectionRulesTest, EveryRuleIsAskedOnceUntilTheCacheIsCleared) {
    Rules rules;
    auto first = rules.Add("First", false);
    auto shared = rules.Add("Shared", true);
    *rules.config->Rules = {Set("A", {"First", "Shared"}), Set("B", {"Shared"})};
    rules.Build();
    EXPECT_EQ(rules.mapper->GetEligibleRules(), (Strings{"B", "Default"}));
    EXPECT_EQ(rules.mapper->GetEligibleRules(), (Strings{"B", "Default"}));
    // A false first rule does not spare the second its question.
    EXPECT_EQ(first->calls, 1);
    // Both sets name Shared and the list was asked for twice, yet the checker ran once: the cached
    // answer served the rest.
    EXPECT_EQ(shared->calls, 1);
    // The new answer stays invisible at first, because the cached true still keeps B eligible.
    shared->answer = false;
    EXPECT_EQ(rules.mapper->GetEligibleRules(), (Strings{"B", "Default"}));
    rules.cache->ClearCache();
    EXPECT_EQ(rules.mapper->GetEligibleRules(), (Strings{"Default"}));
    EXPECT_EQ(shared->calls, 2);
    // The first checker of an id stays.
    rules.Add("Shared", true);
    // The checker just added would answer true. B staying out after the clear shows that the
    // registry still asks the first one, whose answer is now false.
    rules.cache->ClearCache();
    EXPECT_EQ(rules.mapper->GetEligibleRules(), (Strings{"Default"}));
}

TEST(RewardInjectionRulesTest, ARuleCheckIsMarkedWhileItRuns) {
    Rules rules;
    auto checker = rules.Add("New Player", true);
    bool activeDuring = false;
    // The callback runs inside SatisfiesRule, the one moment when the test can see the flag
    // raised.
    checker->during = [&] { activeDuring = rules.state->isRuleCheckingActive; };
    EXPECT_TRUE(rules.registry->IsRuleSatisfied("New Player"));
    EXPECT_TRUE(activeDuring);
    EXPECT_FALSE(rules.state->isRuleCheckingActive);
    EXPECT_FALSE(rules.registry->IsRuleSatisfied("Unknown"));
    // An id without a checker counts as not satisfied and leaves no cache entry behind.
    EXPECT_FALSE(rules.cache->HasValidCache("Unknown"));
}

TEST(RewardInjectionRulesTest, ResolutionTakesTheFirstEligibleRowAndMultipliesPerUnit) {
    Rules rules;
    *rules.config->Items = {Item("RI_001", {{"Default", "Inventory|Star", 1}, {"A", "Coin", 50}}),
                            Item("RI_002", {{"Default", "Coin", 0}}),
                            Item("RI_003", {{"Default", "None", 5}}), Item("RI_004", {{"A", "Coin", 1}})};
    rules.Build();
    struct Case {
        Strings eligible;
        std::string item;
        int amount;
        RewardInjectionItemAmount expected;
    };
    // Default is the last resort wherever it stands in the eligible list: both orders of A and
    // Default give A's 50 * 2 = 100 Coin. B has no row, so the third case falls back to Default
    // with 1 * 3 = 3. An amount of zero stays zero, 0 * 7 = 0, and "None" is handed out like any
    // other item name.
    for (const Case& c : std::vector<Case>{{{"A", "Default"}, "RI_001", 2, {"Coin", 100}},
                                           {{"Default", "A"}, "RI_001", 2, {"Coin", 100}},
                                           {{"B", "Default"}, "RI_001", 3, {"Inventory|Star", 3}},
                                           {{"Default"}, "RI_002", 7, {"Coin", 0}},
                                           {{"Default"}, "RI_003", 1, {"None", 5}}})
        EXPECT_EQ(rules.resolver->GetInjectedItem(c.eligible, c.item, c.amount), c.expected) << c.item;

    // RI_004 has a row for A alone, so an eligible Default finds nothing to give.
    try {
        rules.resolver->GetInjectedItem({"Default"}, "RI_004", 1);
        FAIL();
    } catch (const RI::RewardInjectionException& e) {
        EXPECT_STREQ(e.what(), "Injected item RI_004 definition does not have an entry for Default");
    }
    try {
        // No row matches B and the list lacks Default, which is reported as a broken precondition
        // of the caller and not as a gap in the item.
        rules.resolver->GetInjectedItem({"B"}, "RI_004", 1);
        FAIL();
    } catch (const RI::RewardInjectionException& e) {
        EXPECT_STREQ(e.what(), "Default is not part of the eligible rules, it should always be the case!");
    }
    // The log line is written in addition to the throw, and its wording differs: it ends with a
    // full stop, and the second one also names the item.
    EXPECT_EQ(rules.logger->logged,
              (Strings{"Error:Injected item RI_004 definition does not have an entry for Default.",
                       "Error:Default is not part of the eligible rules for item RI_004. It should always be "
                       "the case."}));
}

TEST(RewardInjectionRulesTest, ARepeatedSetItemOrRowKeepsTheLastGoodMapAndReportsIt) {
    Rules rules;
    rules.Add("Yes", true);
    *rules.config->Rules = {Set("A", {"Yes"})};
    *rules.config->Items = {Item("RI_001", {{"Default", "Coin", 1}})};
    rules.Build();

    *rules.config->Rules = {Set("B", {}), Set("B", {"Yes"})};
    // The mapper is built alone, since Rules::Build would stop at this throw and leave the item
    // map out of the picture. The old set A is still answered, so a failed build must not touch
    // the map in use.
    EXPECT_THROW(rules.mapper->Build(), RI::MapBuildError);
    EXPECT_EQ(rules.mapper->GetEligibleRules(), (Strings{"A", "Default"}));

    // The first list repeats an item id, the second repeats the Default row within one item.
    // Either would yield Star 1 if it were partly applied, so Coin 1 proves that the earlier map
    // survived.
    for (const auto& items :
         {std::vector{Item("RI_001", {{"Default", "Star", 1}}), Item("RI_001", {})},
          std::vector{Item("RI_001", {{"Default", "Star", 1}, {"Default", "Life", 1}})}}) {
        *rules.config->Items = items;
        EXPECT_THROW(rules.items->Build(), RI::MapBuildError);
        EXPECT_EQ(rules.resolver->GetInjectedItem({"Default"}, "RI_001", 1),
                  (RewardInjectionItemAmount{"Coin", 1}));
    }
    // One line for the repeated set and one for each of the two item lists.
    ASSERT_EQ(rules.logger->logged.size(), 3u);
    for (const auto& line : rules.logger->logged)
        EXPECT_EQ(line.rfind("ClientError:", 0), 0u) << line;
}

TEST(RewardInjectionRulesTest, MultipliersApplyOutsideTheirExcludedFeatures) {
    Rules rules;
    // Two entries for the same item add up: Coin is excluded from both features, and neither entry
    // replaces the other.
    RI::Configs::ItemMultiplierExcludedFeaturesConfig offer, pass;
    offer.Item = pass.Item = "Coin";
    offer.ExcludedFeatures->push_back({"offer"});
    pass.ExcludedFeatures->push_back({"season-pass-2"});
    *rules.config->ItemMultiplierExcludedFeatures = {offer, pass};
    rules.Build();
    rules.multipliers->AddToRegistry("Coin", std::make_shared<FixedMultiplier>(3));
    EXPECT_EQ(rules.multipliers->GetProvider("Coin", "level-rush-2").Get(), 3);
    EXPECT_EQ(rules.multipliers->GetProvider("Coin", "offer").Get(), 1);
    EXPECT_EQ(rules.multipliers->GetProvider("Coin", "season-pass-2").Get(), 1);
    // Star has no registered provider, so the default factor of 1 applies.
    EXPECT_EQ(rules.multipliers->GetProvider("Star", "level-rush-2").Get(), 1);
    try {
        rules.multipliers->AddToRegistry("Coin", std::make_shared<FixedMultiplier>(5));
        FAIL();
    } catch (const RI::RewardInjectionException& e) {
        EXPECT_STREQ(e.what(),
                     "Trying to register a multiplier provider method for item Coin when it has already "
                     "been registered before!");
    }
    // The rejected second registration leaves the first provider in place, hence 3 and not 5.
    EXPECT_EQ(rules.multipliers->GetProvider("Coin", "level-rush-2").Get(), 3);
}

TEST(RewardInjectionRulesTest, InjectableItemsAreRI001ToRI100Exactly) {
    const auto& ids = RI::RewardInjectionGameItems::GetRewardInjectionGameItemsIds();
    ASSERT_EQ(ids.size(), 100u);
    EXPECT_EQ(ids.front(), "RI_001");
    // Ids count from 1 and the index from 0, so index 41 holds number 42.
    EXPECT_EQ(ids[41], "RI_042");
    EXPECT_EQ(ids.back(), "RI_100");
    RI::ItemChecker checker;
    for (const auto& id : ids)
        EXPECT_TRUE(checker.IsInjectableItem(id)) << id;
    // These ids miss the range by one on either side, or break the form: lower case, two digits,
    // four digits, a letter among the digits, no prefix, no text.
    for (const char* id : {"RI_000", "RI_101", "ri_001", "RI_01", "RI_0010", "RI_00a", "Coin", ""})
        EXPECT_FALSE(checker.IsInjectableItem(id)) << id;
}

TEST(RewardInjectionRulesTest, ConfigEqualityIgnoresTheGamesSettings) {
    RewardInjectionConfig a, b;
    a.Rules->push_back(Set("A", {"x"}));
    b.Rules->push_back(Set("A", {"x"}));
    // Only b is given settings, and the two still compare equal. A further rule set does make them
    // differ.
    b.CustomSettings = std::make_shared<Client::RewardInjection::RewardInjectionCustomSettingsForGame>();
    EXPECT_EQ(a, b);
    b.Rules->push_back(Set("B", {}));
    EXPECT_NE(a, b);
}

} // namespace RewardInjectionRulesTest

} // namespace RewardInjectionTest
