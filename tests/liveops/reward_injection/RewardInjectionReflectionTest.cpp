/*
 * Runs sample object graphs through the reflection-based item replacer and checks which reward
 * fields it rewrites, merges, drops or leaves alone. The fixture marks the sample types, builds
 * three injectable items and wires the controllers into one replacer; Walk then hands it a node,
 * the node's JSON type and the eligible rule sets. Rewriting happens in place, so the tests
 * compare the same node afterwards. The marks name fields by their JSON names and must therefore
 * agree with the DescribeJson functions. A separate test without the fixture checks the contract
 * that reads and writes a marked record.
 */
#include "liveops/reward_injection/RewardInjectionReflection.h"

#include "liveops/reward_injection/game/RewardInjectionClient.h"
#include "tests/liveops/reward_injection/RewardInjectionTestSupport.h"

#include <gtest/gtest.h>
#include <map>

namespace RewardInjectionTest {

namespace RI = KorvaneModules::RewardInjection;

namespace RewardInjectionReflectionTest {

using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
namespace F = RI::Features;

// A reward record that keeps its item as text.
struct Prize {
    std::optional<std::string> Item;
    std::int32_t Count = 0;
    // Neither marked as item nor as amount, so it survives a rewrite and shows which record object
    // was reused.
    std::optional<std::string> Label;
};

// Offers the walk different shapes of reward field: single, list, record, dictionary, nested list
// and link to another node. Single and Locked have the same type, so only the read-only mark can
// make them behave differently.
struct Node {
    // Starts as an empty list rather than an absent one, which lets the tests assign through
    // *node.Items straight away.
    std::optional<std::vector<GameItemAmount>> Items = std::vector<GameItemAmount>();
    GameItemAmount Single;
    GameItemAmount Locked;
    std::vector<GameItemAmount> Fixed;
    std::vector<Prize> Prizes;
    std::vector<std::shared_ptr<Prize>> SharedPrizes;
    Prize One;
    std::map<std::string, std::vector<GameItemAmount>> ByName;
    std::map<std::string, Prize> PrizeByName;
    std::vector<std::vector<GameItemAmount>> Nested;
    std::shared_ptr<Node> Child;
    std::shared_ptr<Node> Parent;
};

// The names i and c are the ones passed to MarkRewardRecord; renaming a field here means changing
// those calls as well.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Prize>& r) {
    r.Name("RewardInjectionTest.Prize")
        .Field("i", &Prize::Item)
        .Field("c", &Prize::Count)
        .Field("l", &Prize::Label);
}
void DescribeJson(KorvaneModules::JSON::RecordBuilder<Node>& r) {
    r.Name("RewardInjectionTest.Node")
        .Field("items", &Node::Items)
        .Field("single", &Node::Single)
        .Field("locked", &Node::Locked)
        .Field("fixed", &Node::Fixed)
        .Field("prizes", &Node::Prizes)
        .Field("sharedPrizes", &Node::SharedPrizes)
        .Field("one", &Node::One)
        .Field("byName", &Node::ByName)
        .Field("prizeByName", &Node::PrizeByName)
        .Field("nested", &Node::Nested)
        .Field("child", &Node::Child)
        .Field("parent", &Node::Parent);
}

// Builds an amount in a freely chosen domain, for cases where two items share a name but must not
// be merged.
GameItemAmount Amount(std::string domain, std::string item, int amount) {
    return {GameItemId(domain, item), amount};
}

// Keeps one text per call, such as RI_002@test-feature, so a single vector comparison checks the
// item, the feature, the order and the number of reports.
struct NoneCounter final : F::IHandlerForNoneResolvedInjectableItem {
    void Handle(const std::string& item, const std::string& featureType) override {
        calls.push_back(item + "@" + featureType);
    }
    std::vector<std::string> calls;
};

class RewardInjectionReflectionTest : public ::testing::Test {
protected:
    // Runs again for each test, so marking the same type repeatedly has to be harmless. Per unit,
    // RI_001 gives 10 Coin, RI_002 gives None and RI_003 gives 2 of Tokens|Energy; the expected
    // amounts below follow from these.
    RewardInjectionReflectionTest() {
        F::RewardReflection::MarkRewardRecord<Prize>("i", "c");
        F::RewardReflection::MarkReadOnly<Node>("locked");
        F::RewardReflection::MarkFixedSizeList<Node>("fixed");
        *rules.config->Items = {Item("RI_001", {{"Default", "Coin", 10}}),
                                Item("RI_002", {{"Default", "None", 1}}),
                                Item("RI_003", {{"Default", "Tokens|Energy", 2}})};
        // Has to follow the filling of the items and precede the use of rules.resolver in the
        // controllers.
        rules.Build();
        auto single = std::make_shared<F::InjectableItemControllerForGameItemAmount>(
            rules.resolver, std::make_shared<RI::ItemChecker>(), rules.multipliers);
        // The list controller and the replacement controller share this one aggregator.
        auto aggregator = std::make_shared<Client::RewardInjection::ItemsAggregator>();
        auto list =
            std::make_shared<F::InjectableItemControllerForGameItemAmountList>(single, aggregator, none);
        auto replacement = std::make_shared<F::ItemsReplacementController>(
            std::make_shared<F::InjectableItemController>(list), aggregator);
        // Names Node as the configuration type of the feature whose id appears in the reports to
        // NoneCounter.
        descriptor->SetConfigType(&KorvaneModules::JSON::TypeOf<Node>());
        replacer = std::make_shared<F::ReflectionItemReplacer>(
            replacement, descriptor, std::make_shared<F::RewardItemContractResolver>());
    }
    void Walk(Node& node) {
        replacer->ReplaceInjectableItems(&node, &KorvaneModules::JSON::TypeOf<Node>(), &eligible);
    }

    Rules rules;
    // Matches the rule set used by all three injectable items. The walk receives its address, so
    // it lives as long as the fixture.
    std::vector<std::string> eligible{"Default"};
    // The initialisers here and on descriptor run before the constructor body, which already
    // passes both on; replacer stays null until that body assigns it.
    std::shared_ptr<NoneCounter> none = std::make_shared<NoneCounter>();
    std::shared_ptr<RI::Features::RewardInjectionFeatureDescriptor> descriptor =
        std::make_shared<RI::Features::RewardInjectionFeatureDescriptor>("test-feature");
    std::shared_ptr<F::ReflectionItemReplacer> replacer;
};

using Items = std::vector<GameItemAmount>;

TEST_F(RewardInjectionReflectionTest, ListsAreResolvedMergedAndPrunedOfNone) {
    Node node;
    *node.Items = {Injectable("RI_001", 1), Inv("Coin", 50), Injectable("RI_002", 1), Inv("Star", 5)};
    Walk(node);
    // RI_001 resolves to 10 Coin and joins the 50 already there, giving 60 at the first Coin's
    // place. RI_002 resolves to None, so it leaves the list and is only reported.
    EXPECT_EQ(*node.Items, (Items{Inv("Coin", 60), Inv("Star", 5)}));
    EXPECT_EQ(none->calls, std::vector<std::string>{"RI_002@test-feature"});

    // Equal items merge without any injectable item, multiplied when the item has a multiplier;
    // a resolved id with a domain keeps it.
    rules.multipliers->AddToRegistry("Coin", std::make_shared<FixedMultiplier>(2));
    *node.Items = {Inv("Coin", 1), Injectable("RI_003", 3), Inv("Coin", 2), Amount("Other", "Coin", 4)};
    // Coin is summed before or after doubling to the same result, (1 + 2) * 2 = 6, and RI_003
    // gives 3 * 2 = 6 without a multiplier. Other|Coin becomes 4 * 2 = 8: the multiplier goes by
    // the item name, while merging also respects the domain.
    Walk(node);
    EXPECT_EQ(*node.Items,
              (Items{Inv("Coin", 6), Amount("Tokens", "Energy", 6), Amount("Other", "Coin", 8)}));
}

TEST_F(RewardInjectionReflectionTest, SingleAmountsBecomeNoneAndReadOnlyOnesAndArraysStay) {
    Node node;
    node.Single = Injectable("RI_002", 4);
    node.Locked = Injectable("RI_002", 4);
    node.Fixed = {Injectable("RI_001", 1), Inv("Coin", 1), Inv("Coin", 1)};
    Walk(node);
    // A single field has no list to be dropped from, so it holds None with amount 0 instead.
    EXPECT_EQ(node.Single, Inv("None", 0));
    EXPECT_EQ(node.Locked, Injectable("RI_002", 4));
    // A list marked as fixed in size is neither resolved nor merged; merging the two Coin entries
    // would shorten it.
    EXPECT_EQ(node.Fixed, (Items{Injectable("RI_001", 1), Inv("Coin", 1), Inv("Coin", 1)}));
    node.Single = Injectable("RI_001", 3);
    Walk(node);
    EXPECT_EQ(node.Single, Inv("Coin", 30));
}

TEST_F(RewardInjectionReflectionTest, RewardRecordListsAreRewrittenByPosition) {
    Node node;
    node.Prizes = {{"RI_001", 2, "first"}, {std::string(), 5, "empty"}, {"Star", 1, "last"}};
    // The first record becomes 2 * 10 = 20 Coin and the one with the empty item drops out. Star
    // moves up into the second record, whose label stays, and the third record is cut off.
    Walk(node);
    ASSERT_EQ(node.Prizes.size(), 2u);
    // A resolved item is written back with its domain, whereas the untouched Star below keeps its
    // bare name.
    EXPECT_EQ(node.Prizes[0].Item, "Inventory|Coin");
    EXPECT_EQ(node.Prizes[0].Count, 20);
    // Position decides, whatever the record held before.
    EXPECT_EQ(node.Prizes[1].Item, "Star");
    EXPECT_EQ(node.Prizes[1].Count, 1);
    EXPECT_EQ(node.Prizes[1].Label, "empty");

    // Shared records: absent ones stay out of the collection and are made when the list is rewritten.
    node.SharedPrizes = {nullptr, std::make_shared<Prize>(Prize{"RI_001", 1, {}}),
                         std::make_shared<Prize>(Prize{"RI_003", 1, {}})};
    // Two real records remain after the null one, so position 0 needs a new record for 10 Coin and
    // position 1 receives 2 of Tokens|Energy.
    Walk(node);
    ASSERT_EQ(node.SharedPrizes.size(), 2u);
    EXPECT_EQ(node.SharedPrizes[0]->Item, "Inventory|Coin");
    EXPECT_EQ(node.SharedPrizes[0]->Count, 10);
    EXPECT_EQ(node.SharedPrizes[1]->Item, "Tokens|Energy");
    EXPECT_EQ(node.SharedPrizes[1]->Count, 2);
}

TEST_F(RewardInjectionReflectionTest, ASingleRecordAndDictionaryValuesAreRewrittenButKeysAreNot) {
    Node node;
    node.One = {"RI_002", 3, "x"};
    // The first key deliberately reads like an injectable item, to show that only the value under
    // it changes.
    node.ByName = {{"RI_001", {Injectable("RI_001", 1)}}, {"b", {Inv("Coin", 1), Inv("Coin", 1)}}};
    node.PrizeByName = {{"RI_003", {"RI_003", 1, {}}}};
    node.Nested = {{Injectable("RI_001", 2)}, {}};
    Walk(node);
    EXPECT_EQ(node.One.Item, "Inventory|None");
    EXPECT_EQ(node.One.Count, 0);
    // Must come before the indexing below, because operator[] of std::map would insert a missing
    // key.
    ASSERT_TRUE(node.ByName.contains("RI_001"));
    EXPECT_EQ(node.ByName["RI_001"], (Items{Inv("Coin", 10)}));
    EXPECT_EQ(node.ByName["b"], (Items{Inv("Coin", 2)}));
    // A dictionary's values are visited as objects: a record there is walked, not rewritten.
    EXPECT_EQ(node.PrizeByName["RI_003"].Item, "RI_003");
    // The inner list is treated like any other list, 2 * 10 = 20, and the empty one beside it must
    // not disturb the walk.
    EXPECT_EQ(node.Nested[0], (Items{Inv("Coin", 20)}));
}

TEST_F(RewardInjectionReflectionTest, ACycleIsWalkedOncePerObject) {
    auto root = std::make_shared<Node>();
    root->Child = std::make_shared<Node>();
    // Closes the loop from root to child and back; a walk that did not remember visited objects
    // would never end.
    root->Child->Parent = root;
    *root->Child->Items = {Injectable("RI_001", 1)};
    *root->Items = {Inv("Coin", 1), Inv("Coin", 1)};
    std::shared_ptr<Node> holder = root;
    // Starts from a shared pointer instead of the node itself, so the walk also has to follow a
    // pointer at its root.
    replacer->ReplaceInjectableItems(&holder, &KorvaneModules::JSON::TypeOf<std::shared_ptr<Node>>(),
                                     &eligible);
    EXPECT_EQ(*root->Items, (Items{Inv("Coin", 2)}));
    EXPECT_EQ(*root->Child->Items, (Items{Inv("Coin", 10)}));
    // Breaks the ring of shared pointers, which would otherwise keep both nodes alive after the
    // test.
    root->Child->Parent.reset();
}

TEST_F(RewardInjectionReflectionTest, OtherTypesAndFailuresLeaveTheWalk) {
    Prize prize{"RI_001", 1, {}};
    // The same record would be rewritten in a list or as a field of Node; passed as the root, it
    // keeps its text.
    replacer->ReplaceInjectableItems(&prize, &KorvaneModules::JSON::TypeOf<Prize>(), &eligible);
    EXPECT_EQ(prize.Item, "RI_001");

    // An unknown injectable item fails the walk; what was rewritten before stays.
    Node node;
    node.Single = Injectable("RI_001", 1);
    *node.Items = {Injectable("RI_050", 1)};
    // The fixture defines no RI_050, so resolving it throws, and the exception reaches the caller
    // through Walk. The list that caused it keeps its old entry.
    EXPECT_THROW(Walk(node), System::KeyNotFoundException);
    EXPECT_EQ(*node.Items, (Items{Injectable("RI_050", 1)}));
}

TEST(RewardInjectionContractTest, TheMarkedTextAndIntegerMembersMakeTheContract) {
    // This test has no fixture, so it sets the marks itself and does not depend on other tests
    // having run first.
    F::RewardReflection::MarkRewardRecord<Prize>("i", "c");
    F::RewardItemContractResolver resolver;
    const F::RewardItemContract* contract = resolver.TryGetContract(&KorvaneModules::JSON::TypeOf<Prize>());
    ASSERT_NE(contract, nullptr);
    // Asking again yields the same contract object, not merely an equal one; Node, which has no
    // marked item and amount, yields null.
    EXPECT_EQ(resolver.TryGetContract(&KorvaneModules::JSON::TypeOf<Prize>()), contract);
    EXPECT_EQ(resolver.TryGetContract(&KorvaneModules::JSON::TypeOf<Node>()), nullptr);
    Prize prize;
    EXPECT_EQ(contract->GetId(&prize), "");
    // The item is still absent at this point, so writing has to create the text as well as replace
    // one.
    contract->SetId(&prize, "Inventory|Coin");
    contract->SetAmount(&prize, 7);
    EXPECT_EQ(prize.Item, "Inventory|Coin");
    EXPECT_EQ(contract->GetAmount(&prize), 7);
}

} // namespace RewardInjectionReflectionTest

} // namespace RewardInjectionTest
