/*
 * Checks booster pricing, unlocking, stock, purchase, selection and running through the services
 * that a BoosterWorld wires together. Such tests first set rules, coins or stock on their own
 * world, then attach an EventLog, then drive the fiber routines to their end with RunToEnd.
 * Results are read from the ordered event list, item counts, recorded analytics and captured
 * reward flows. Setup that raises events has to come before the EventLog, because the list is
 * compared whole. A few tests use the game's shipped resources instead, or plain objects that need
 * no world.
 */
#include "core/fibers/FiberCtrl.h"
#include "core/json/JsonSerializer.h"
#include "core/json/JsonText.h"
#include "economy/boosters/BoosterServicesFactory.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"
#include "tests/economy/boosters/BoosterTestWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/economy/RewardScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace BoostersTest {

namespace {

using namespace BoosterTests;
using ::testing::ElementsAre;

// Logs every booster event as "<event> <id>".
struct EventLog {
    // The handlers capture this, so the log must stay at one address while it is subscribed;
    // copying or moving it would leave them writing to the old object. The captured name pointers
    // refer to string literals and so stay valid. A handler dereferences its booster, so an event
    // raised with null would crash the test.
    explicit EventLog(IBoosterEvents& events) {
        auto log = [this](const char* name) {
            return [this, name](const std::shared_ptr<IBooster>& b) {
                entries.push_back(std::string(name) + " " + b->Id());
            };
        };
        subs.push_back(events.BoosterPurchased().Subscribe(log("purchased")));
        subs.push_back(events.BoosterRunStarted().Subscribe(log("started")));
        subs.push_back(events.BoosterActivated().Subscribe(log("activated")));
        subs.push_back(events.BoosterRunCancelled().Subscribe(log("cancelled")));
        subs.push_back(events.BoosterInventoryChanged().Subscribe(log("inventory")));
    }
    // Kept in the order the events were raised, which lets a test check sequence as well as
    // content.
    std::vector<std::string> entries;
    // Declared after entries and so destroyed before it: the list the handlers write to outlives
    // the subscriptions.
    std::vector<Engine::Subscription> subs;
};

// A runnable whose outcome the test sets.
class ScriptedRunnable final : public IRunnableBooster {
public:
    explicit ScriptedRunnable(bool success) : success_(success) {}
    // Suspends once before it writes the outcome, so a caller that doesn't drive the routine to
    // its end finds the result unchanged. The result pointer is taken by value, which keeps the
    // object alive in the coroutine frame across the suspension.
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<RunnableBoosterResult>> result) override {
        ++runs;
        co_yield nullptr;
        result->value.Success = success_;
    }
    int runs = 0;

private:
    bool success_;
};

// The numbers go in as unlock level, price, amount: Rule("BoosterClearRow", 12, 900, 3) unlocks at
// level 12 and sells 3 for 900 coins.
BoosterRules Rule(const char* id, std::int32_t ual, std::int32_t pp, std::int32_t pa) {
    BoosterRules rule;
    rule.Item = id;
    rule.UnlocksAtLevel = ual;
    rule.PurchasePrice = pp;
    rule.PurchaseAmount = pa;
    return rule;
}

class BoostersTest : public ::testing::Test {
protected:
};

// What counts is whether a rule for the id exists, not whether its values are set. With no match
// the world's defaults of price 100, amount 2 and level 5 apply; with a match all three values
// come from the rule, zeros included.
TEST_F(BoostersTest, TheFirstRuleForAnIdWinsAndItsAbsentKeysGiveZero) {
    BoosterWorld world;
    struct Case {
        const char* name;
        std::vector<BoosterRules> rules;
        // Expected results, listed as price, amount, unlock, which is not the order that Rule
        // takes them in.
        std::int32_t price, amount, unlock;
    };
    // In "only ual" the matching rule has price 0, so the price is 0 and not the default 100. In
    // "first of two" the second rule's 999 is ignored and 300 stands.
    const Case cases[] = {
        {"no rule", {}, 100, 2, 5},
        {"full rule", {Rule("BoosterClearRow", 12, 900, 3)}, 900, 3, 12},
        {"only ual", {Rule("BoosterClearRow", 5, 0, 0)}, 0, 0, 5},
        {"first of two", {Rule("BoosterClearRow", 7, 300, 4), Rule("BoosterClearRow", 9, 999, 9)}, 300, 4, 7},
        {"other id", {Rule("BoosterClearColumn", 12, 900, 3)}, 100, 2, 5},
    };
    // Fetched once, before the first SetRules, so the loop also shows that a booster held by a
    // caller follows later rule changes.
    auto booster = world.Get("BoosterClearRow");
    for (const Case& c : cases) {
        world.SetRules(c.rules);
        EXPECT_EQ(booster->GetCoinPrice(), c.price) << c.name;
        EXPECT_EQ(booster->GetGrantAmountOnPurchase(), c.amount) << c.name;
        EXPECT_EQ(booster->GetUnlockLevel(), c.unlock) << c.name;
    }
    // The rules left by the last case name only BoosterClearColumn, so this booster still has its
    // default price.
    EXPECT_EQ(world.Get("BoosterPreLevel1")->GetCoinPrice(), 100)
        << "a rule of another booster changes nothing";
}

// The fallback works per field: -900 becomes the default 100 and -3 the default 2, while the valid
// unlock level 3 of the same rule is kept.
TEST_F(BoostersTest, ANegativePriceOrAmountIsAnErrorAndUsesTheDefault) {
    BoosterWorld world;
    TestSupport::LogCapture logs;
    world.SetRules({Rule("BoosterClearRow", 3, -900, -3)});
    auto booster = world.Get("BoosterClearRow");
    EXPECT_EQ(booster->GetCoinPrice(), 100);
    EXPECT_EQ(booster->GetGrantAmountOnPurchase(), 2);
    EXPECT_EQ(booster->GetUnlockLevel(), 3);
    // A lower bound, one error for the price and one for the amount; how often a repeated read
    // logs is left open.
    EXPECT_GE(logs.Errors().size(), 2u);
}

// The limit is inclusive: with unlock level 12, level 11 is locked and level 12 is open. The
// booster and the facade have to agree, and an unknown id counts as locked.
TEST_F(BoostersTest, ABoosterUnlocksOnTheLevelOfItsUnlockLevel) {
    BoosterWorld world;
    world.SetRules({Rule("BoosterClearRow", 12, 900, 3)});
    world.level->level = 11;
    EXPECT_FALSE(world.Get("BoosterClearRow")->GetIsUnlocked());
    EXPECT_FALSE(world.services->Boosters()->IsUnlocked("BoosterClearRow"));
    world.level->level = 12;
    EXPECT_TRUE(world.Get("BoosterClearRow")->GetIsUnlocked());
    EXPECT_TRUE(world.services->Boosters()->IsUnlocked("BoosterClearRow"));
    EXPECT_FALSE(world.services->Boosters()->IsUnlocked("NoSuchBooster"));
}

// The third entry repeats the first id, so the registry ends up with two boosters, and the
// repeated id stays at position 0 instead of moving behind BoosterClearRow. An unknown id gives
// null.
TEST_F(BoostersTest, TheRegistryKeepsRegistrationOrderAndALaterBoosterReplacesItsId) {
    BoosterWorld world({"BoosterPreLevel1", "BoosterClearRow", "BoosterPreLevel1"});
    const auto all = world.services->BoosterRegistry()->GetAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Id(), "BoosterPreLevel1");
    EXPECT_EQ(all[1]->Id(), "BoosterClearRow");
    EXPECT_EQ(world.services->BoosterRegistry()->Get("Nope"), nullptr);
    // The database still answers its first entry.
    EXPECT_EQ(world.services->Boosters()->GetBooster("BoosterPreLevel1"), world.database->boosters[0]);
}

// The two kinds are interleaved on input, so each list must keep registration order by itself.
// Sorting by id would show up, as it would put BoosterClearColumn ahead of BoosterClearSingle.
TEST_F(BoostersTest, GameCoreBoostersSplitsTheRegistryByKindInOrder) {
    BoosterWorld world({"BoosterPreLevel1", "BoosterClearSingle", "BoosterPreLevel2", "BoosterClearRow",
                        "BoosterClearColumn", "BoosterPreLevel3", "BoosterLightning", "BoosterShuffle"});
    GameCore::GameCoreBoosters boosters(*world.services->BoosterRegistry());
    std::vector<std::string> pre, inGame;
    for (auto& b : boosters.PreLevel())
        pre.push_back(b->Id());
    for (auto& b : boosters.InGame())
        inGame.push_back(b->Id());
    EXPECT_THAT(pre, ElementsAre("BoosterPreLevel1", "BoosterPreLevel2", "BoosterPreLevel3"));
    EXPECT_THAT(inGame, ElementsAre("BoosterClearSingle", "BoosterClearRow", "BoosterClearColumn",
                                    "BoosterLightning", "BoosterShuffle"));
}

TEST_F(BoostersTest, TheShippedDatabaseHoldsThreePreLevelAndFiveInGameBoosters) {
    TestSupport::GameResources resources;
    auto database = BoostersDatabase::Load(BoostersDatabase::GameDatabasePath);
    ASSERT_EQ(database->boosters.size(), 8u);
    int pre = 0;
    for (const auto& entry : database->boosters) {
        // Only the pre-level entries are counted; with the total fixed at 8, a count of 3 leaves
        // five of the other kind.
        pre += entry->ActivationMode() == BoosterActivationMode::PreLevel ? 1 : 0;
        EXPECT_FALSE(entry->DisplayName().empty()) << entry->Id();
        EXPECT_FALSE(entry->Description().empty()) << entry->Id();
        EXPECT_GT(entry->DefaultCoinPrice(), 0) << entry->Id();
        EXPECT_GT(entry->DefaultGrantAmountOnPurchase(), 0) << entry->Id();
        EXPECT_NE(entry->Icon(), nullptr) << entry->Id();
        EXPECT_NE(entry->LockedIcon(), nullptr) << entry->Id();
    }
    EXPECT_EQ(pre, 3);
    // The game core's own button, on the shared look.
    EXPECT_EQ(database->preLevelBoosterButtonPrefab,
              "BrisevaleGameboardGameCore/Boosters/PreLevelBoosterButton");
}

// Database entries and configuration rules are joined by id alone, so a renamed booster on either
// side would quietly lose its configured price.
TEST_F(BoostersTest, TheEmbeddedConfigurationHasARuleForEveryShippedBooster) {
    TestSupport::GameResources resources;
    auto text = Engine::Resources::Load<Engine::TextAsset>("Configuration/configuration");
    ASSERT_NE(text, nullptr);
    const auto parsed = KorvaneModules::JSON::JsonText::Read(text->text());
    // Both conditions must hold before Find is called: the text has to parse, and its root has to
    // be an object.
    ASSERT_TRUE(parsed.has_value() && parsed->AsObject() != nullptr);
    const KorvaneModules::JSON::Value* module = parsed->AsObject()->Find("Boosters");
    ASSERT_NE(module, nullptr);
    const auto config = JsonSerializer::HashtableToObject<BoostersConfig>(*module);
    EXPECT_EQ(config->FirstTimeGrantAmount, 3);
    auto database = BoostersDatabase::Load(BoostersDatabase::GameDatabasePath);
    for (const auto& entry : database->boosters) {
        const auto& rules = *config->BoosterRules;
        // Exactly one is required: with none the booster would fall back to its defaults, and a
        // second would be ignored because the first match wins.
        EXPECT_EQ(std::count_if(rules.begin(), rules.end(),
                                [&](const BoosterRules& r) { return r.Item == entry->Id(); }),
                  1)
            << entry->Id();
    }
}

// A failed load still returns a database object, which the test dereferences without a null check;
// the only sign of the failure is the single logged error.
TEST_F(BoostersTest, AMissingDatabaseIsEmptyAndLogged) {
    TestSupport::GameResources resources;
    TestSupport::LogCapture logs;
    EXPECT_TRUE(BoostersDatabase::Load("Boosters/NoSuchDatabase")->boosters.empty());
    EXPECT_EQ(logs.Errors().size(), 1u);
}

// Trace: 2 are added, one spend leaves 1, and a spend during the unlimited period succeeds but
// still leaves 1.
TEST_F(BoostersTest, TrySpendUnderAnUnlimitedPeriodSpendsNothing) {
    BoosterWorld world;
    auto boosters = world.services->Boosters();
    EXPECT_FALSE(boosters->TrySpend("BoosterClearRow")) << "none owned";
    // The empty analytics list is the evidence that the refusal came before any item was touched.
    EXPECT_EQ(world.economy.analytics->events.size(), 0u) << "no spend reached the items";

    boosters->Add("BoosterClearRow", 2);
    EXPECT_TRUE(boosters->TrySpend("BoosterClearRow"));
    EXPECT_EQ(boosters->GetAmount("BoosterClearRow"), 1);

    // The unlimited period is a separate item whose amount counts seconds, so granting 600 gives
    // 600 seconds remaining.
    world.economy.Grant("BoosterClearRow_Unlimited", 600);
    EXPECT_TRUE(boosters->IsUnlimited("BoosterClearRow"));
    EXPECT_FLOAT_EQ(boosters->GetUnlimitedTimeRemainingSeconds("BoosterClearRow"), 600.0f);
    EXPECT_TRUE(boosters->TrySpend("BoosterClearRow"));
    EXPECT_EQ(boosters->GetAmount("BoosterClearRow"), 1) << "unchanged under the unlimited period";
}

TEST_F(BoostersTest, ChangesOfBoosterItemsRaiseInventoryChangedForTheBooster) {
    BoosterWorld world;
    // The second argument is the first-time grant; zero keeps the boot from adding starting stock.
    world.SetRules({}, 0);
    world.economy.BootCompleted();
    // Attached after the boot, so only the changes below are recorded.
    EventLog log(*world.services->boosterEvents);
    world.economy.Grant("BoosterClearRow", 1);
    world.economy.Grant("BoosterClearRow_Unlimited", 60);
    world.economy.Grant("Coin", 50);
    // One second past the 60 granted, so the period runs out and raises the third event. All three
    // events carry the plain booster id, including those caused by the unlimited item.
    world.economy.Advance(61);
    EXPECT_THAT(log.entries, ElementsAre("inventory BoosterClearRow", "inventory BoosterClearRow",
                                         "inventory BoosterClearRow"))
        << "count, time added, expiry; coins raise nothing";
}

// At the default price of 100, 99 coins are too few and 100 are just enough. The purchase then
// leaves 0 coins and gives the default amount of 2.
TEST_F(BoostersTest, ThePurchaseServiceExchangesCoinsForBoosters) {
    BoosterWorld world;
    auto boosters = world.services->Boosters();
    auto row = world.Get("BoosterClearRow");
    world.SetCoins(99);
    EXPECT_FALSE(boosters->CanAfford(row));
    world.SetCoins(100);
    EXPECT_TRUE(boosters->CanAfford(row));
    boosters->Purchase(row);
    EXPECT_EQ(world.economy.Count("Coin"), 0);
    EXPECT_EQ(boosters->GetAmount("BoosterClearRow"), 2);
}

TEST_F(BoostersTest, ThePurchaserIsCancelledWhenShortOfCoins) {
    BoosterWorld world;
    EventLog log(*world.services->boosterEvents);
    world.SetCoins(99);
    // The purchaser is built by hand from the world's own parts, and its notifier is the same
    // object the log listens to, seen through the raising interface. An event raised by mistake
    // would therefore reach the log.
    auto purchaser = std::make_shared<BoosterPurchaser>(
        std::make_shared<BoosterInventory>(world.economy.items->items,
                                           world.economy.inventory->inventoryItems),
        world.runners, std::make_shared<BoosterRewardFlow>(world.rewardFlows),
        world.services->boosterEvents
            ? std::dynamic_pointer_cast<IBoosterEventsNotifier>(world.services->boosterEvents)
            : nullptr);
    auto result = std::make_shared<Fibers::EnumeratorResult<BoosterPurchaseResult>>();
    // Starts at the opposite outcome, so Cancelled can only come from the flow writing it.
    result->value = BoosterPurchaseResult::Purchased;
    ASSERT_TRUE(RunToEnd(purchaser->Purchase(world.Get("BoosterClearRow"), result, nullptr)));
    EXPECT_EQ(result->value, BoosterPurchaseResult::Cancelled);
    EXPECT_EQ(world.economy.Count("Coin"), 99);
    EXPECT_EQ(world.economy.Count("BoosterClearRow"), 0);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(world.rewardFlows->shown.empty());
}

// From 250 coins the price of 100 leaves 150, and 2 boosters arrive. The inventory event comes
// before the purchased event, so a listener to the latter already finds the new stock.
TEST_F(BoostersTest, APurchaseGrantsThenAnnouncesThenPresents) {
    BoosterWorld world;
    EventLog log(*world.services->boosterEvents);
    world.SetCoins(250);
    auto notifier = std::dynamic_pointer_cast<IBoosterEventsNotifier>(world.services->boosterEvents);
    auto inventory = std::make_shared<BoosterInventory>(world.economy.items->items,
                                                        world.economy.inventory->inventoryItems);
    BoosterPurchaser purchaser(inventory, world.runners,
                               std::make_shared<BoosterRewardFlow>(world.rewardFlows), notifier);
    auto result = std::make_shared<Fibers::EnumeratorResult<BoosterPurchaseResult>>();
    ASSERT_TRUE(RunToEnd(purchaser.Purchase(world.Get("BoosterClearRow"), result, nullptr)));
    EXPECT_EQ(result->value, BoosterPurchaseResult::Purchased);
    EXPECT_EQ(world.economy.Count("Coin"), 150);
    EXPECT_EQ(world.economy.Count("BoosterClearRow"), 2);
    EXPECT_THAT(log.entries, ElementsAre("inventory BoosterClearRow", "purchased BoosterClearRow"));
    ASSERT_EQ(world.rewardFlows->shown.size(), 1u);
    const auto& shown = *world.rewardFlows->shown[0];
    EXPECT_EQ(shown.Title(), "BoosterClearRow name");
    EXPECT_TRUE(shown.ShouldDarkenBackground());
    EXPECT_TRUE(shown.RequireClick());
    ASSERT_EQ(shown.Rewards().size(), 1u);
    // The reward id joins the reward kind and the item id with a bar.
    EXPECT_EQ(shown.Rewards()[0].Id.ToString(), "Inventory|BoosterClearRow");
    EXPECT_EQ(shown.Rewards()[0].Amount, 2);
    EXPECT_EQ(world.rewardFlows->runs, 1);
    // The list may also hold events for the coin and item changes, so it is searched instead of
    // compared whole.
    bool logged = false;
    for (const auto& event : world.economy.analytics->events)
        logged = logged || event->EventName() == "boosterPurchased";
    EXPECT_TRUE(logged);
}

// The default first-time grant gives 3 of each booster checked. The saved flag stops the second
// boot from doubling that to 6.
TEST_F(BoostersTest, TheStartingStockIsGivenOncePerPlayer) {
    BoosterWorld world;
    world.economy.BootCompleted();
    for (const char* id : {"BoosterPreLevel1", "BoosterPreLevel2", "BoosterClearRow"})
        EXPECT_EQ(world.economy.Count(id), 3) << id;
    EXPECT_TRUE(world.settings->state->FirstTimeHandled);
    EXPECT_EQ(world.settings->saves, 1);
    world.economy.BootCompleted();
    EXPECT_EQ(world.economy.Count("BoosterClearRow"), 3) << "once";
}

TEST_F(BoostersTest, NoStartingStockWhenTheGrantIsZeroOrTheStateIsHandled) {
    {
        BoosterWorld world;
        // A zero grant still uses up the one chance: the flag is set at this boot, so raising the
        // amount to 5 afterwards gives nothing.
        world.SetRules({}, 0);
        world.economy.BootCompleted();
        EXPECT_EQ(world.economy.Count("BoosterClearRow"), 0);
        EXPECT_TRUE(world.settings->state->FirstTimeHandled) << "handled even so";
        world.SetRules({}, 5);
        world.economy.BootCompleted();
        EXPECT_EQ(world.economy.Count("BoosterClearRow"), 0) << "raising it later grants nothing";
    }
    {
        BoosterWorld world;
        // Plays a returning player, whose boot neither grants nor writes the settings again.
        world.settings->state->FirstTimeHandled = true;
        world.economy.BootCompleted();
        EXPECT_EQ(world.economy.Count("BoosterClearRow"), 0);
        EXPECT_EQ(world.settings->saves, 0);
    }
}

// Each row is local, newest, expected, and the result is the logical OR of the first two. Once
// either copy has been handled, a merge can't reopen the grant.
TEST_F(BoostersTest, TheFirstTimeStateMergesHandledFromEitherCopy) {
    const bool cases[][3] = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        BoosterFirstTimePlayingState local{c[0]}, newest{c[1]};
        local.MergeFromOther(&newest, nullptr);
        EXPECT_EQ(local.FirstTimeHandled, c[2]);
    }
}

// Selecting BoosterPreLevel2 again keeps it in second place but changes its source from Unlimited
// to Normal.
TEST_F(BoostersTest, SelectionKeepsTheFirstPlaceAndTheLatestSource) {
    BoosterSelector selector;
    selector.Select("BoosterPreLevel1", BoosterSelectionSource::Normal);
    selector.Select("BoosterPreLevel2", BoosterSelectionSource::Unlimited);
    selector.Select("BoosterPreLevel3", BoosterSelectionSource::Free);
    selector.Select("BoosterPreLevel2", BoosterSelectionSource::Normal);
    EXPECT_THAT(selector.GetSelectedBoosters(),
                ElementsAre("BoosterPreLevel1", "BoosterPreLevel2", "BoosterPreLevel3"));
    EXPECT_EQ(selector.GetSelectionSource("BoosterPreLevel2"), BoosterSelectionSource::Normal);
    // An unselected id also answers Normal, so the source alone doesn't tell whether something is
    // selected; IsSelected does.
    EXPECT_EQ(selector.GetSelectionSource("Never"), BoosterSelectionSource::Normal);
    selector.Deselect("BoosterPreLevel1");
    selector.Deselect("Never");
    EXPECT_THAT(selector.GetSelectedBoosters(), ElementsAre("BoosterPreLevel2", "BoosterPreLevel3"));
    // Removing the first entry shifts the positions, yet this source is still Free, so sources
    // follow the id and not the index.
    EXPECT_EQ(selector.GetSelectionSource("BoosterPreLevel3"), BoosterSelectionSource::Free);
    selector.Clear();
    EXPECT_TRUE(selector.GetSelectedBoosters().empty());
    EXPECT_FALSE(selector.IsSelected("BoosterPreLevel3"));
}

// Payment is taken between the runnable's success and the activated event, so a run that backs out
// costs nothing and activation is announced only once payment has gone through.
TEST_F(BoostersTest, TheRunnerAnnouncesItsOutcomeAndPaysOnlyAfterSuccess) {
    struct Case {
        const char* name;
        // Whether a runnable is registered, what it reports, and whether the run is asked to pay.
        bool registered, success, spend;
        std::int32_t owned;
        std::vector<std::string> events;
        std::int32_t ownedAfter;
    };
    // Without a runnable the run is cancelled and no started event is raised. When success meets
    // an empty stock, the list ends at started: neither activated nor cancelled follows. A run
    // that isn't asked to pay activates with no inventory event and keeps its 1 booster.
    const Case cases[] = {
        {"no runnable", false, true, true, 1, {"cancelled BoosterClearRow"}, 1},
        {"success, spend",
         true,
         true,
         true,
         1,
         {"started BoosterClearRow", "inventory BoosterClearRow", "activated BoosterClearRow"},
         0},
        {"success, none owned", true, true, true, 0, {"started BoosterClearRow"}, 0},
        {"success, free", true, true, false, 1, {"started BoosterClearRow", "activated BoosterClearRow"}, 1},
        {"backed out", true, false, true, 1, {"started BoosterClearRow", "cancelled BoosterClearRow"}, 1},
    };
    for (const Case& c : cases) {
        // A new world per case keeps stock, registrations and analytics from carrying over.
        BoosterWorld world;
        world.economy.Grant("BoosterClearRow", c.owned);
        if (c.registered)
            world.services->BoosterRunnableRegistry()->Register(
                "BoosterClearRow", std::make_shared<ScriptedRunnable>(c.success));
        // Attached after the grant, which would otherwise add an inventory event of its own at the
        // front.
        EventLog log(*world.services->boosterEvents);
        ASSERT_TRUE(RunToEnd(world.services->Boosters()->Run({world.Get("BoosterClearRow"), c.spend})))
            << c.name;
        EXPECT_EQ(log.entries, c.events) << c.name;
        EXPECT_EQ(world.economy.Count("BoosterClearRow"), c.ownedAfter) << c.name;
        int activations = 0;
        for (const auto& event : world.economy.analytics->events)
            activations += event->EventName() == "boosterActivated";
        // The expected analytics count is derived from the last listed event, so a case needs at
        // least one event for back() to be valid.
        EXPECT_EQ(activations, c.events.back().starts_with("activated") ? 1 : 0) << c.name;
    }
}

// No counted booster is owned, yet the run activates because the unlimited period satisfies the
// spend. No inventory event appears, since nothing was deducted; compare the "success, none owned"
// case above, which stops after started.
TEST_F(BoostersTest, AnUnlimitedBoosterIsStillReportedActivated) {
    BoosterWorld world;
    world.economy.Grant("BoosterClearRow_Unlimited", 60);
    world.services->BoosterRunnableRegistry()->Register("BoosterClearRow",
                                                        std::make_shared<ScriptedRunnable>(true));
    EventLog log(*world.services->boosterEvents);
    ASSERT_TRUE(RunToEnd(world.services->Boosters()->Run({world.Get("BoosterClearRow"), true})));
    EXPECT_THAT(log.entries, ElementsAre("started BoosterClearRow", "activated BoosterClearRow"));
}

TEST_F(BoostersTest, EachSetOfServicesIsIndependent) {
    BoosterWorld world;
    // Comes from the same factory but with its own database, so registry and selection are
    // separate, while both sets read the stock of one economy.
    auto other = world.factory->Create(world.level, world.free, MakeDatabase({"BoosterClearRow"}));
    world.services->BoosterSelector()->Select("BoosterClearRow", BoosterSelectionSource::Normal);
    EXPECT_TRUE(world.services->Boosters()->IsSelected("BoosterClearRow"))
        << "facade and selector are one selection";
    EXPECT_FALSE(other->BoosterSelector()->IsSelected("BoosterClearRow"));
    EXPECT_NE(other->BoosterRegistry(), world.services->BoosterRegistry());
    EXPECT_EQ(other->BoosterRegistry()->GetAll().size(), 1u);
    world.services->Boosters()->Add("BoosterClearRow", 2);
    EXPECT_EQ(other->Boosters()->GetAmount("BoosterClearRow"), 2) << "the inventory is shared";
}

TEST_F(BoostersTest, TheNullServicesOwnNothingAndDoNothing) {
    auto services = NoBoosterServices::Instance();
    auto boosters = services->Boosters();
    // One object serves as both facade and selector.
    EXPECT_EQ(boosters, services->BoosterSelector());
    boosters->Add("BoosterClearRow", 3);
    EXPECT_EQ(boosters->GetAmount("BoosterClearRow"), 0);
    EXPECT_FALSE(boosters->TrySpend("BoosterClearRow"));
    EXPECT_FALSE(boosters->IsUnlocked("BoosterClearRow"));
    EXPECT_TRUE(boosters->GetAllBoosters().empty());
    boosters->Select("BoosterClearRow", BoosterSelectionSource::Normal);
    EXPECT_FALSE(boosters->IsSelected("BoosterClearRow"));
    EXPECT_TRUE(RunToEnd(boosters->Run({nullptr, true}), 1));
    auto result = std::make_shared<Fibers::EnumeratorResult<BoosterPurchaseResult>>();
    // Set to the opposite outcome first, so the refill flow has to write Cancelled itself.
    result->value = BoosterPurchaseResult::Purchased;
    EXPECT_TRUE(RunToEnd(services->RefillBoosterFlowRunner()->Run(nullptr, result), 1));
    EXPECT_EQ(result->value, BoosterPurchaseResult::Cancelled);
    EXPECT_EQ(services->BoosterRegistry()->Get("BoosterClearRow"), nullptr);
    EXPECT_EQ(services->BoosterRunnableRegistry()->Get("BoosterClearRow"), nullptr);
    EXPECT_EQ(services->PreLevelBoosterButtonPrefab(), nullptr);
    // Even with null arguments a controller comes back, so Setup and TearDown can be called on it
    // like on a real one.
    auto controller = services->BoosterButtonControllerFactory()->Create(nullptr, nullptr);
    ASSERT_NE(controller, nullptr);
    controller->Setup();
    controller->TearDown();
}

// Duplicates are allowed: from Bomb, Rocket, Bomb, removing Bomb drops only the first and leaves
// Rocket, Bomb. Removing an id that isn't queued changes nothing.
TEST_F(BoostersTest, PendingRequestsQueueInOrderAndRemoveTheFirstOccurrence) {
    GameCore::PendingBoardBoosterRequests requests;
    requests.Enqueue("BoosterBomb");
    requests.Enqueue("BoosterRocket");
    requests.Enqueue("BoosterBomb");
    requests.Remove("BoosterBomb");
    requests.Remove("BoosterMagic");
    EXPECT_THAT(requests.GetPendingBoosterIds(), ElementsAre("BoosterRocket", "BoosterBomb"));
}

} // namespace

} // namespace BoostersTest
