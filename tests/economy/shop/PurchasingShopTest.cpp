/*
 * Runs purchases, spends and gives through the shop and checks the resulting balances together
 * with the exact order of the analytics events. A purchase goes from the shop to a handler chosen
 * by purchase type and store, then to delivery of its rewards, with the start and the completion
 * reported around it. Most tests share one economy world per fixture and clear its recorded events
 * before the step under test, because events are looked up by index. Purchases are coroutines, so
 * their result holder is read only after the fiber running them has ended.
 */
#include "core/analytics/ClientErrorEvent.h"
#include "core/fibers/Fiber.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/shop/CoinPurchase.h"
#include "economy/shop/GameItemsBalance.h"
#include "economy/shop/Shop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/economy/EconomyWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace PurchasingShopTest {

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::Purchasing;
using GameItems::GameItemAmount;
using GameItems::GameItemId;
namespace Events = Purchasing::Analytics::AnalyticsEvents;
using ::testing::ElementsAre;

// Fixes the domain so that tests name only the item; such an id prints as Inventory|Coin in
// rewards and error texts.
GameItemAmount Inventory(const char* item, std::int32_t amount) {
    return GameItemAmount(GameItemId("Inventory", item), amount);
}

// The package is returned as shared because purchases keep hold of their rewards while their
// coroutine runs.
std::shared_ptr<GameItems::GameItemsPackage> Package(std::vector<GameItemAmount> items) {
    auto package = std::make_shared<GameItems::GameItemsPackage>();
    package->Items = std::move(items);
    return package;
}

// Drives the routine here instead of by frames, so when this returns the routine has ended and its
// result holder can be read. An exception raised inside the routine comes out to the caller.
void RunToEnd(Fibers::Routine routine) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(routine));
    fiber.StepUntilTerminated();
}

// A store handler that answers what it is told, and counts how often it was asked.
class ScriptedStoreHandler final : public IPurchaseHandler, public ISupportingStore {
public:
    // The support answer is fixed for the handler's lifetime; tests choose the outcome of a
    // resolution by the mix and the order of the handlers they register.
    ScriptedStoreHandler(std::string id, bool supports) : id_(std::move(id)), supports_(supports) {}
    std::type_index PurchaseType() const override { return typeid(IAPPurchasing::IAPPurchase); }
    std::string StoreId() const override { return id_; }
    bool SupportsPurchase(const Purchasing::Purchase&) override {
        // Counted so that a test can tell a handler chosen after being asked from one taken
        // without a question.
        ++supportQuestions;
        return supports_;
    }
    Fibers::Routine
    Purchase(std::string economyChangeId, std::shared_ptr<const Purchasing::Purchase>,
             std::optional<std::string>,
             std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) override {
        // The arguments are taken by value, so they stay in the coroutine's frame across the yield
        // that follows.
        seenEconomyChangeId = economyChangeId;
        co_yield nullptr;
        // Ends without writing to the holder, which then keeps whatever it held before; the shop
        // has to read that as a failed purchase.
        if (leaveEmpty) co_return;
        result->value = CompletedPurchaseResult::SuccessfulPurchaseResult();
        // The ids carry the store's own id, so results from two stores can be told apart.
        result->value.SessionId = "session-" + id_;
        result->value.TransactionDataId = "order-" + id_;
        ++sold;
    }

    int supportQuestions = 0;
    int sold = 0;
    bool leaveEmpty = false;
    std::string seenEconomyChangeId;

private:
    std::string id_;
    bool supports_;
};

// Opens "the shop" for a player short of coins and lets the test decide what is bought there.
class ScriptedShopScreen final : public IShopViewFlowRunnerFactory {
public:
    // Does nothing by default, which plays a player who opens the shop and leaves without buying.
    std::function<void()> whileOpen = [] {};
    int opened = 0;
    std::shared_ptr<IShopViewFlowRunner> Create(std::shared_ptr<const Purchasing::Purchase>) override {
        ++opened;
        // The runner takes a copy of the action, so a change to whileOpen affects only runners
        // created afterwards.
        return std::make_shared<Runner>(whileOpen);
    }

private:
    class Runner final : public IShopViewFlowRunner {
    public:
        explicit Runner(std::function<void()> action) : action_(std::move(action)) {}
        Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
            co_yield nullptr;
            // Runs after one yield, so the waiting purchase is really suspended while the shop is
            // open, and what the action grants is there when it resumes.
            action_();
        }

    private:
        std::function<void()> action_;
    };
};

class PurchasingShopTest : public ::testing::Test {
protected:
    IShop& Shop() { return *world.shop->shop; }
    // Names are listed in the order the events were recorded, so one ElementsAre checks presence,
    // order and the absence of extras.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : world.analytics->events)
            names.push_back(e->EventName());
        return names;
    }
    // Gives null when the event at that index has another type, and at() throws past the end.
    // Callers compare EventNames first, which fixes the type expected at each index.
    template <class E> const E* Event(std::size_t index) const {
        return dynamic_cast<const E*>(world.analytics->events.at(index).get());
    }
    // Runs a purchase to its end and returns a copy of the result. A routine that leaves its
    // holder untouched therefore yields a default result.
    CompletedPurchaseResult Buy(std::shared_ptr<const Purchasing::Purchase> purchase, Context context = {}) {
        auto result = std::make_shared<Fibers::EnumeratorResult<CompletedPurchaseResult>>();
        RunToEnd(Shop().Purchase(std::move(purchase), std::move(context), result));
        return result->value;
    }
    // Handled by store handlers, since its type is the one ScriptedStoreHandler reports. Failed
    // cases check that the 500 coins it promises are not delivered.
    std::shared_ptr<IAPPurchasing::IAPPurchase> StorePurchase() {
        auto purchase = std::make_shared<IAPPurchasing::IAPPurchase>();
        purchase->IAPIdentifier = "coins_small";
        purchase->Rewards = Package({Inventory("Coin", 500)});
        return purchase;
    }

    TestSupport::EconomyWorld world;
    TestSupport::LogCapture log;
};

TEST_F(PurchasingShopTest, AFreePurchaseCompletesInOneStepWithOnlyItsReceivedItems) {
    // Cleared so that index 0 below is this purchase's first event.
    world.analytics->events.clear();
    auto result = std::make_shared<Fibers::EnumeratorResult<CompletedPurchaseResult>>();
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    Context context;
    context.AnalyticsTag = "DailyGift";
    fiber.Start(
        Shop().Purchase(std::make_shared<FreePurchase>(Package({Inventory("Star", 2), Inventory("Coin", 5)})),
                        context, result));
    fiber.StepUntilTerminated();
    EXPECT_TRUE(result->value.Success);
    EXPECT_TRUE(result->value.TransactionDataId.empty());
    EXPECT_TRUE(result->value.SessionId.empty());
    EXPECT_EQ(world.Count("Star"), 2);
    // Two rewards give two received events under a single economy change. There is no used event,
    // because a free purchase takes nothing from the player.
    EXPECT_THAT(EventNames(), ElementsAre("shopPurchaseStarted", "economyChange", "gameItemReceived",
                                          "gameItemReceived", "shopPurchaseCompleted"));
    const auto* change = Event<Events::GameEconomy::EconomyChangedEvent>(1);
    EXPECT_EQ(change->CurrencyType, "Free");
    EXPECT_EQ(change->TransactionType, "Exchange");
    EXPECT_EQ(change->EconomyChangeId.size(), 36U);
    // The shared change id ties each received item to its economy change; a mismatch would leave
    // the item impossible to trace to its purchase.
    EXPECT_EQ(Event<Events::GameEconomy::GameItemReceivedEvent>(2)->EconomyChangeId, change->EconomyChangeId);
    EXPECT_EQ(Event<Events::GameEconomy::GameItemReceivedEvent>(2)->AutomaticallyUsed, false);
    const auto* started = Event<Events::ShopPurchaseStartedEvent>(0);
    // Rewards keep the package's order and are joined by commas, each as domain, item and amount:
    // two stars and five coins become the text below.
    EXPECT_EQ(started->Reward, "Inventory|Starx2,Inventory|Coinx5");
    EXPECT_EQ(started->Tag, "DailyGift");
    const auto* completed = Event<Events::ShopPurchaseCompletedEvent>(4);
    EXPECT_FALSE(completed->DeferredPurchase);
    // The package id is the same at both ends, which lets a completion be matched to its start.
    EXPECT_EQ(completed->RewardPackageId, started->RewardPackageId);
}

TEST_F(PurchasingShopTest, ACoinPurchaseGoesThroughTheRegisteredHandlerAndReportsItsPrice) {
    // Granted before the clear, so the events of the grant itself do not shift the indexes below.
    world.Grant("Coin", 900);
    world.analytics->events.clear();
    auto purchase = std::make_shared<Client::ShopClient::CoinPurchase>(900, Package({Inventory("Life", 5)}));
    EXPECT_TRUE(Buy(purchase).Success);
    EXPECT_EQ(world.Count("Coin"), 0) << "exactly the price leaves nothing";
    EXPECT_EQ(world.Count("Life"), 5);
    // Compared with a free purchase there is one more event, gameItemUsed, for the price; it comes
    // after the received item.
    EXPECT_THAT(EventNames(), ElementsAre("shopPurchaseStarted", "economyChange", "gameItemReceived",
                                          "gameItemUsed", "shopPurchaseCompleted"));
    const auto* used = Event<Events::GameEconomy::GameItemUsedEvent>(3);
    EXPECT_EQ(used->GameItemId, "Coin");
    EXPECT_EQ(used->Amount, 900);
    // The total is the balance left after the spend: 900 held less 900 paid gives 0.
    EXPECT_EQ(used->TotalAmount, 0);
    EXPECT_EQ(Event<Events::GameEconomy::EconomyChangedEvent>(1)->CurrencyType, "Coin");
}

TEST_F(PurchasingShopTest, ACoinHandlerShortOfCoinsSendsThePlayerToTheShopFirst) {
    // A separate registry is filled with a coin handler that uses the scripted screen, while the
    // shop and the inventory are still the world's own, so grants and balances are real.
    auto screen = std::make_shared<ScriptedShopScreen>();
    auto handlers = std::make_shared<PurchaseHandlersRegistry>();
    Client::ShopClient::CoinPurchaseSystemComposer(handlers, world.shop->shop,
                                                   world.inventory->inventoryItems, screen);
    auto handler = handlers->GetPurchaseHandlers(typeid(Client::ShopClient::CoinPurchase)).front();
    // Calls the handler directly and not through the shop, so this covers payment alone: no
    // rewards are delivered and the package is empty.
    auto pay = [&](std::int32_t price) {
        auto result = std::make_shared<Fibers::EnumeratorResult<CompletedPurchaseResult>>();
        RunToEnd(handler->Purchase("id",
                                   std::make_shared<Client::ShopClient::CoinPurchase>(price, Package({})),
                                   std::nullopt, result));
        return result->value.Success;
    };
    // Zero coins already cover a price of zero, so the handler pays at once.
    EXPECT_TRUE(pay(0)) << "a free coin price needs no shop";
    EXPECT_EQ(screen->opened, 0);

    // The player still has no coins when the screen closes. The handler then gives up with a
    // failure and does not open the shop again, so the count stops at one.
    EXPECT_FALSE(pay(300)) << "leaving the shop without buying";
    EXPECT_EQ(screen->opened, 1);

    // The grant happens while the shop is open: 0 + 400 coins, less the price of 300, leaves 100.
    // The action has to be set before the call that creates the runner.
    screen->whileOpen = [&] { world.Grant("Coin", 400); };
    EXPECT_TRUE(pay(300)) << "coins bought in the shop pay for the waiting purchase";
    EXPECT_EQ(world.Count("Coin"), 100);
}

TEST_F(PurchasingShopTest, HandlerResolutionFollowsTheStoresThatSupportAPurchase) {
    auto& registry = *world.shop->purchaseHandlersRegistry;
    // Says it does not support the purchase, yet it still sells, because with one candidate there
    // is nothing to resolve and the question is never put.
    auto only = std::make_shared<ScriptedStoreHandler>("iap_", false);
    registry.RegisterPurchaseHandler(only);
    EXPECT_TRUE(Buy(StorePurchase()).Success);
    EXPECT_EQ(only->supportQuestions, 0) << "one handler is taken without asking";
    EXPECT_EQ(only->seenEconomyChangeId.size(), 36U);

    // With three candidates the stores are asked. The first one registered declines, so the
    // second, the earliest that accepts, makes the sale.
    auto second = std::make_shared<ScriptedStoreHandler>("alt_", true);
    auto third = std::make_shared<ScriptedStoreHandler>("other_", true);
    registry.RegisterPurchaseHandler(second);
    registry.RegisterPurchaseHandler(third);
    EXPECT_TRUE(Buy(StorePurchase()).Success);
    EXPECT_EQ(second->sold, 1) << "the default resolver picks the first supporting store";
    EXPECT_EQ(third->sold, 0);
}

TEST_F(PurchasingShopTest, FailedResolutionsAndEmptyResultsEndWithoutDeliveryOrEvents) {
    struct Case {
        const char* name;
        // One handler is registered per entry. The row without support needs two, since a single
        // handler would be used without being asked.
        std::vector<bool> supports;
        bool leaveEmpty;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"no handler", {}, false, "No handler found for purchase type: IAPPurchase"},
        {"no supporting store",
         {false, false},
         false,
         "Purchase was not resolved, probably cancelled by user."},
        {"handler leaves it empty", {true}, true, ""},
    };
    for (const auto& c : cases) {
        // A new world per row keeps the handlers of one row out of the next, which would change
        // how many candidates are resolved.
        TestSupport::EconomyWorld fresh;
        for (std::size_t i = 0; i < c.supports.size(); ++i) {
            auto handler = std::make_shared<ScriptedStoreHandler>("s" + std::to_string(i), c.supports[i]);
            handler->leaveEmpty = c.leaveEmpty;
            fresh.shop->purchaseHandlersRegistry->RegisterPurchaseHandler(handler);
        }
        fresh.analytics->events.clear();
        auto result = std::make_shared<Fibers::EnumeratorResult<CompletedPurchaseResult>>();
        RunToEnd(fresh.shop->shop->Purchase(StorePurchase(), Context{}, result));
        EXPECT_FALSE(result->value.Success) << c.name;
        // The two failed resolutions carry a message, while an abandoned result has none, so an
        // empty text does not mean success.
        EXPECT_EQ(result->value.ErrorMessage, c.error) << c.name;
        EXPECT_EQ(fresh.Count("Coin"), 0) << c.name;
        // The start is reported only once a handler has been chosen. A failed resolution thus
        // records nothing, and a handler that leaves the result empty records the start and no
        // completion.
        const bool started = c.leaveEmpty;
        EXPECT_EQ(fresh.analytics->events.size(), started ? 1U : 0U) << c.name;
    }
}

// The purchases name their own records; a record above them (the shop's coin purchase) by the name
// handed to the registry, and one nobody names is an unknown one.
TEST_F(PurchasingShopTest, TheRegistryRaisesForAClassNobodyHandlesByTheClasssName) {
    // Both registries are empty of handlers; they differ only in the names they were given, so the
    // same coin purchase type reads differently in their errors.
    PurchaseHandlersRegistry bare;
    PurchaseHandlersRegistry named({{typeid(Client::ShopClient::CoinPurchase), "CoinPurchase"}});
    struct Case {
        IPurchaseHandlersRegistry* registry;
        std::type_index type;
        std::string name;
    };
    for (const auto& c :
         std::vector<Case>{{&bare, typeid(IAPPurchasing::IAPPurchase), "IAPPurchase"},
                           {&bare, typeid(Client::ShopClient::CoinPurchase), "UnknownPurchase"},
                           {&named, typeid(Client::ShopClient::CoinPurchase), "CoinPurchase"}}) {
        try {
            c.registry->GetPurchaseHandlers(c.type);
            // Reached only if the lookup returned normally. This records the failure without
            // leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const System::ArgumentException& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Purchase handler with currency type `" + c.name + "` could not be found");
        }
    }
}

TEST_F(PurchasingShopTest, OlderFormsReportOnlyThePurchaseAndReadAnEmptyResultAsFailure) {
    world.analytics->events.clear();
    // This overload fills a plain PurchaseResult and takes an optional string in place of a
    // Context.
    auto boolean = std::make_shared<Fibers::EnumeratorResult<PurchaseResult>>();
    RunToEnd(Shop().Purchase(std::make_shared<FreePurchase>(Package({Inventory("Star", 1)})),
                             std::optional<std::string>("Old"), boolean));
    EXPECT_TRUE(boolean->value.Success);
    // The star is delivered without an economyChange or a gameItemReceived event, unlike in the
    // form that takes a Context.
    EXPECT_THAT(EventNames(), ElementsAre("shopPurchaseStarted", "shopPurchaseCompleted"));

    auto handler = std::make_shared<ScriptedStoreHandler>("iap_", true);
    handler->leaveEmpty = true;
    world.shop->purchaseHandlersRegistry->RegisterPurchaseHandler(handler);
    // Set to true beforehand, so the check below passes only if the shop writes the failure itself
    // instead of leaving the holder as it was.
    boolean->value.Success = true;
    RunToEnd(Shop().Purchase(StorePurchase(), std::optional<std::string>("Old"), boolean));
    EXPECT_FALSE(boolean->value.Success);
}

TEST_F(PurchasingShopTest, SpendAndGiveCarryTheirOwnChangeIds) {
    // Gives the refused spend a balance to leave untouched and the later spend of 40 something to
    // draw on.
    world.Grant("Coin", 100);
    world.analytics->events.clear();
    struct Case {
        GameItemAmount item;
        TransactionCode code;
    };
    // The inventory lets a spend overdraw to 0, so only the unknown domain is refused here; the
    // payment service's own refusal is below.
    for (const Case& c :
         {Case{GameItemAmount(GameItemId("Nowhere", "Gem"), 1), TransactionCode::UnsupportedItem}}) {
        const auto refused = Shop().Spend(c.item, {});
        // Compared as integers so that a mismatch prints the numeric code.
        EXPECT_EQ(static_cast<int>(refused.Code), static_cast<int>(c.code));
        // A refused spend gets no change id, and the checks below show that it records no event
        // and moves no coins.
        EXPECT_TRUE(refused.EconomyChangedId.empty());
    }
    EXPECT_TRUE(world.analytics->events.empty());
    EXPECT_EQ(world.Count("Coin"), 100);

    const auto spent = Shop().Spend(Inventory("Coin", 40), {});
    ASSERT_TRUE(spent.Succeeded());
    EXPECT_THAT(EventNames(), ElementsAre("economyChange", "gameItemUsed"));
    EXPECT_EQ(Event<Events::GameEconomy::EconomyChangedEvent>(0)->TransactionType, "Withdrawal");
    // A plain spend is a withdrawal with no currency named, unlike a purchase, where the type of
    // payment fills this field.
    EXPECT_EQ(Event<Events::GameEconomy::EconomyChangedEvent>(0)->CurrencyType, "");
    // The id handed back is the one in the event, so a caller can link its own records to the
    // economy change.
    EXPECT_EQ(Event<Events::GameEconomy::EconomyChangedEvent>(0)->EconomyChangeId, spent.EconomyChangedId);

    world.analytics->events.clear();
    // An empty list succeeds and still gets a new change id, different from that of the spend.
    const auto given = Shop().Give(std::vector<GameItemAmount>{}, {});
    EXPECT_TRUE(given.Succeeded());
    EXPECT_NE(given.EconomyChangedId, spent.EconomyChangedId);
    EXPECT_THAT(EventNames(), ElementsAre("economyChange")) << "an empty give is still one deposit";
    EXPECT_EQ(Event<Events::GameEconomy::EconomyChangedEvent>(0)->TransactionType, "Deposit");

    world.analytics->events.clear();
    // Giving an item of an unknown domain does not throw. It reports a client error and then still
    // records the deposit and the received item.
    Shop().Give(GameItemAmount(GameItemId("Nowhere", "Gem"), 3), {});
    EXPECT_THAT(EventNames(), ElementsAre("clientError", "economyChange", "gameItemReceived"));
    // The event's total is the same -1 that GetAmount returns for an item with no known owner,
    // which keeps it apart from a real balance of 0.
    EXPECT_EQ(Event<Events::GameEconomy::GameItemReceivedEvent>(2)->TotalAmount, -1);
    EXPECT_EQ(Shop().GetAmount(GameItemId("Nowhere", "Gem")), -1);
}

// Holds 10 of one item and refuses to overdraw it.
class TenOfOne final : public GameItems::IGameItemsDistributor {
public:
    // Decides by domain alone, so any Inventory item draws on the same ten; other domains are
    // refused as unsupported.
    bool CanHandle(const GameItemAmount& a) override { return a.Id.DomainName() == "Inventory"; }
    void Distribute(const GameItems::GameItemsDistributionPackage&) override {}
    void Distribute(const std::vector<GameItemAmount>&) override {}
    // The whole holding may be withdrawn: 10 of 10 is allowed and 11 is not.
    bool CanWithdraw(const GameItemAmount& a) override { return a.Amount <= held; }
    // Subtracts without a check of its own, so callers have to ask CanWithdraw first or the count
    // goes below zero.
    void Withdraw(const GameItemAmount& a) override { held -= a.Amount; }
    std::int32_t GetAmount(const GameItemId&) override { return held; }
    std::vector<GameItemAmount> GetAllGameItems() override { return {}; }
    std::int32_t held = 10;
};

TEST(GameItemPaymentServiceTest, RefusesWithTheExactCodesAndTexts) {
    auto items = std::make_shared<TenOfOne>();
    // The service asks before it withdraws. Asking for 11 is refused and leaves the ten in place,
    // an unknown domain gets a code of its own, and 10 then succeeds and leaves 0.
    GameItemPaymentService payment(items);
    const auto short_ = payment.Process("id", Inventory("Coin", 11), {});
    EXPECT_EQ(short_.result, TransactionCode::NotEnoughItems);
    EXPECT_EQ(short_.errorMessage, "Not enough items of type Inventory|Coin to withdraw 11");
    const auto unknown = payment.Process("id", GameItemAmount(GameItemId("Nowhere", "Gem"), 1), {});
    EXPECT_EQ(unknown.result, TransactionCode::UnsupportedItem);
    EXPECT_EQ(unknown.errorMessage, "Item Nowhere|Gem is not supported by any game item consumer");
    // Checked after both refusals, so neither of them may have taken a part payment.
    EXPECT_EQ(items->held, 10);
    EXPECT_EQ(payment.Process("id", Inventory("Coin", 10), {}).result, TransactionCode::Success);
    EXPECT_EQ(items->held, 0);
}

// Delivery that raises after the price was taken: the purchase is not completed, the error is
// reported, and the caller's fiber hears it so a store order stays unconfirmed.
class RaisingDelivery final : public IProductDeliveryService {
public:
    DeliveryResult Deliver(const std::string&, const std::vector<GameItemAmount>&, const Context&) override {
        throw System::InvalidOperationException("consumer broke");
    }
};

TEST_F(PurchasingShopTest, ADeliveryThatRaisesAfterPaymentIsReportedAndNotCompleted) {
    // The shop is put together by hand so that only delivery is replaced. It records to its own
    // analytics, which therefore hold nothing from the world.
    auto analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    auto registry = std::make_shared<PurchaseHandlersRegistry>();
    // Payment for a free purchase goes through, so the failure can come only from the delivery
    // step that follows.
    registry->RegisterPurchaseHandler(std::make_shared<FreePurchaseHandler>());
    auto payment = std::make_shared<GameItemPaymentService>(world.gameItems->gameItemsDistributor);
    auto reporter = std::make_shared<Purchasing::Analytics::AnalyticsReporter>(
        analytics, std::make_shared<Client::ShopClient::DefaultGameItemEventProperties>(), payment, nullptr);
    Purchasing::Shop shop(registry, reporter, std::make_shared<RaisingDelivery>(), payment,
                          std::make_shared<DefaultStorePurchaseResolver>(), analytics);
    auto result = std::make_shared<Fibers::EnumeratorResult<CompletedPurchaseResult>>();
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // Both the start and the stepping are inside the check, because the exception counts whichever
    // of the two first runs the routine into delivery.
    EXPECT_THROW(
        {
            fiber.Start(shop.Purchase(std::make_shared<FreePurchase>(Package({Inventory("Star", 1)})),
                                      Context{}, result));
            fiber.StepUntilTerminated();
        },
        std::exception);
    std::vector<std::string> names;
    for (const auto& e : analytics->events)
        names.push_back(e->EventName());
    // The error takes the place that completion would have had, and no economy change is recorded
    // for items that never arrived.
    EXPECT_THAT(names, ElementsAre("shopPurchaseStarted", "clientError")) << "never completed";
    EXPECT_EQ(dynamic_cast<const KorvaneAnalytics::ClientErrorEvent&>(*analytics->events[1]).ErrorName,
              "PurchaseDeliveryFailed");
    EXPECT_TRUE(log.Contains("consumer broke"));
}

TEST(PurchasingRecords, TextFormsAndExactCodes) {
    // Unset fields are still printed with their labels, so the text keeps the same shape however
    // little of the context is filled.
    EXPECT_EQ(
        Context{}.ToString(),
        "SourceCategory: , SourceDetails: , Milestone: , Location: , FeatureInstanceId: , AnalyticsTag: ");
    // The numeric values are pinned, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(TransactionCode::Success), 0);
    EXPECT_EQ(static_cast<int>(TransactionCode::NotEnoughItems), 1);
    EXPECT_EQ(static_cast<int>(TransactionCode::UnsupportedItem), 2);
    // The price does not depend on the rewards, so a null package is enough to read the cost.
    Client::ShopClient::CoinPurchase coins(900, nullptr);
    ASSERT_EQ(coins.GetCost().GameItemCosts.size(), 1U);
    EXPECT_EQ(coins.GetCost().GameItemCosts[0].Id.ToString(), "Inventory|Coin");
    // An empty cost list, not an entry of zero, is what marks a purchase as free.
    EXPECT_TRUE(FreePurchase().GetCost().GameItemCosts.empty());
    Purchasing::Purchase legacy(
        {GameItems::GameItem(Inventory("Coin", 3)), GameItems::GameItem(Inventory("Coin", 4))});
    // Amounts of the same item are not added up: rewards of 3 and 4 coins give 3, not 7.
    EXPECT_EQ(legacy.Amount("Coin"), 3) << "the first matching reward";
    // An item that is not among the rewards gives 0 and does not throw.
    EXPECT_EQ(legacy.Amount(GameItemId("Inventory", "Life")), 0);
}

// Answers for store purchases alone and ignores the purchase passed in, so a result shows which
// source was picked and nothing about the price itself.
class FixedSource final : public IPurchasePriceFormatterSource {
public:
    std::type_index PurchaseType() const override { return typeid(IAPPurchasing::IAPPurchase); }
    std::string GetFormattedPrice(const Purchasing::Purchase&) override { return "€0.99"; }
    float GetPrice(const Purchasing::Purchase&) override { return 0.99F; }
    float GetPricePerItem(const Purchasing::Purchase&) override { return 0.01F; }
};

TEST(PurchasePriceFormatterTest, OneSourcePerClassAndNothingWithoutOne) {
    PurchasePriceFormatter formatter;
    IAPPurchasing::IAPPurchase store;
    FreePurchase free;
    formatter.RegisterPriceFormatter(std::make_shared<FixedSource>());
    EXPECT_EQ(formatter.GetFormattedPrice(store), "€0.99");
    // Without a source for its class a purchase is formatted as an empty string and priced at 0,
    // so callers need no check before asking.
    EXPECT_EQ(formatter.GetFormattedPrice(free), "");
    EXPECT_EQ(formatter.GetPrice(free), 0.0F);
    EXPECT_EQ(formatter.GetPricePerItem(free), 0.0F);
    try {
        formatter.RegisterPriceFormatter(std::make_shared<FixedSource>());
        // Reached only if the second registration returned. FAIL leaves the test here, so the
        // check after the block is skipped in that case.
        FAIL() << "a second source was taken";
    } catch (const System::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(),
                     "Only one IPurchasePriceFormatterSource can be registered per $Purchase type");
    }
    // The refused registration leaves the formatter usable, and the source registered earlier
    // still answers.
    EXPECT_EQ(formatter.GetPrice(store), 0.99F) << "the first source stays";
}

TEST(PurchasingBuilderTest, RefusesToBuildWithoutEventProperties) {
    // Every argument is null and no event properties are set, so the test also pins which missing
    // part Build reports.
    PurchasingSystemBuilder builder(nullptr, nullptr, nullptr, nullptr, nullptr);
    try {
        builder.Build();
        FAIL() << "built";
    } catch (const System::ArgumentNullException& error) {
        // Only the start of the message is compared, since more text follows the colon.
        EXPECT_THAT(error.what(), ::testing::StartsWith("GameItemEventProperties cannot be null. Refer to "
                                                        "documentation to know how to set it up: "));
    }
}

} // namespace

} // namespace PurchasingShopTest
