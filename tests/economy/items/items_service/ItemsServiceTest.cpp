/*
 * Tests the items service, the entry point for giving, spending, counting and purchasing, inside
 * the simulated economy world. Results are read from three places: the item counts, the analytics
 * events in the order they were raised, and the number of save requests. Purchases run as fibers
 * that the fixture steps to their end, so a test gets a plain true or false. Items of the unknown
 * kind Nowhere show how each operation treats something that no consumer supports.
 */
#include "core/analytics/ClientErrorEvent.h"
#include "core/fibers/Fiber.h"
#include "economy/items/items_service/Items.h"
#include "economy/purchasing/Purchase.h"
#include "economy/shop/ShopClientRecords.h"
#include "tests/support/LogCapture.h"
#include "tests/support/economy/EconomyWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ItemsServiceTest {

namespace {

using namespace KorvaneModules;
using GameItems::GameItemAmount;
using GameItems::GameItemId;

GameItemAmount Inventory(const char* item, std::int32_t amount) {
    return GameItemAmount(GameItemId("Inventory", item), amount);
}

std::shared_ptr<GameItems::GameItemsPackage> Package(std::vector<GameItemAmount> items) {
    // Takes the list by value and moves it into the package, so a caller can pass a braced list
    // without a further copy.
    auto package = std::make_shared<GameItems::GameItemsPackage>();
    package->Items = std::move(items);
    return package;
}

class ItemsServiceTest : public ::testing::Test {
protected:
    Items::IItems& Items() { return *world.items->items; }
    // Names in the order raised, since boot or the last clear. Tests clear the events after their
    // set-up so that its grants do not appear.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : world.analytics->events)
            names.push_back(e->EventName());
        return names;
    }
    // Runs a purchase to its end within the call and returns its outcome.
    bool RunPurchase(std::shared_ptr<const Purchasing::Purchase> purchase) {
        auto success = std::make_shared<Fibers::EnumeratorResult<bool>>();
        // Starts as true, so a false return can only come from the purchase writing it.
        success->value = true;
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(Items().Purchase(
            std::make_shared<Items::ItemPurchase>(purchase, purchase->Items(), Items::ItemContext{}),
            success));
        // The loop that drives the fiber: without it the purchase would not have finished when the
        // result is read.
        fiber.StepUntilTerminated();
        return success->value;
    }

    TestSupport::EconomyWorld world;
    TestSupport::LogCapture log;
};

TEST_F(ItemsServiceTest, GiveDeliversWhatItCanAndReportsTheRest) {
    Items::ItemContext context;
    context.SourceCategory = "LevelWin";
    context.AnalyticsTag = "Reward";
    // One supported and one unsupported item in a single call: the second must not keep the first
    // from being delivered.
    Items().Give({Inventory("Coin", 100), GameItemAmount(GameItemId("Nowhere", "Gem"), 5)}, context);
    EXPECT_EQ(world.Count("Coin"), 100);
    EXPECT_THAT(EventNames(), ::testing::ElementsAre("clientError", "economyChange", "gameItemReceived",
                                                     "gameItemReceived"))
        << "the dropped item is reported as received too, with no total";
    const auto* error =
        dynamic_cast<const KorvaneAnalytics::ClientErrorEvent*>(world.analytics->events[0].get());
    // dynamic_cast gives null for another event type, and the assertion stops the test before the
    // pointer is used.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorName, "GameItemsNotSupported");
    const auto* change =
        dynamic_cast<const Purchasing::Analytics::AnalyticsEvents::GameEconomy::EconomyChangedEvent*>(
            world.analytics->events[1].get());
    ASSERT_NE(change, nullptr);
    // The error is raised before the economy change but already names its id, so both events can
    // be matched. The id therefore has to exist before either is sent.
    EXPECT_EQ(error->Data[0], "Unsupported items: Nowhere|Gem - EconomyChangedId: " +
                                  change->EconomyChangeId + " - Context: Reward");
    const auto* received =
        dynamic_cast<const Purchasing::Analytics::AnalyticsEvents::GameEconomy::GameItemReceivedEvent*>(
            world.analytics->events[2].get());
    ASSERT_NE(received, nullptr);
    // The total is the count held after the delivery, here 0 + 100.
    EXPECT_EQ(received->TotalAmount, 100);

    // Compared as a difference, because the give above has already asked for saves.
    const int saves = world.userSettings->saveRequests;
    Items().Give({}, context);
    EXPECT_EQ(world.userSettings->saveRequests, saves + 1) << "an empty give still saves";
}

TEST_F(ItemsServiceTest, SpendNeverFailsTowardsTheCaller) {
    world.Grant("Coin", 300);
    world.analytics->events.clear();
    // Asks for 500 with 300 held: the spend takes the 300 and is still reported with its usual
    // events.
    Items().Spend(Inventory("Coin", 500), {});
    EXPECT_EQ(world.Count("Coin"), 0);
    EXPECT_THAT(EventNames(), ::testing::ElementsAre("economyChange", "gameItemUsed"));

    world.analytics->events.clear();
    EXPECT_NO_THROW(Items().Spend(GameItemAmount(GameItemId("Nowhere", "Gem"), 1), {}));
    EXPECT_TRUE(world.analytics->events.empty());
    // The same spend made directly on the shop returns the refusal, with an empty id because no
    // economy change took place. The items service does not pass this result on.
    const auto result = world.shop->shop->Spend(GameItemAmount(GameItemId("Nowhere", "Gem"), 1), {});
    EXPECT_EQ(result.Code, Purchasing::TransactionCode::UnsupportedItem);
    EXPECT_TRUE(result.EconomyChangedId.empty());
}

TEST_F(ItemsServiceTest, CountsComeFromTheConsumers) {
    world.BootCompleted();
    world.Grant("Life_Unlimited", 90);
    // For an unlimited item the count is the number of seconds left.
    EXPECT_EQ(world.Count("Life_Unlimited"), 90);
    EXPECT_EQ(world.Count("NeverHeld"), 0);
    // -1 means that nothing handles this item, which keeps it apart from the 0 of a known item
    // that is not held.
    EXPECT_EQ(Items().GetAmount(GameItemId("Nowhere", "Gem")), -1);
}

TEST_F(ItemsServiceTest, CoinPurchasesPayStraightFromTheInventoryAndDeliver) {
    world.Grant("Coin", 1000);
    auto purchase = std::make_shared<Client::ShopClient::CoinPurchase>();
    purchase->CoinPrice = 900;
    // The world is not booted in this test, so lives start at 0 and the whole package of 5 fits
    // below the limit.
    purchase->Rewards = Package({Inventory("Life", 5)});
    world.analytics->events.clear();
    EXPECT_TRUE(RunPurchase(purchase));
    // 1000 - 900 = 100, which is too little for the second run of the same purchase further down.
    EXPECT_EQ(world.Count("Coin"), 100);
    EXPECT_EQ(world.Count("Life"), 5);
    // The delivery is reported before the payment, so reading the events in order shows lives
    // received first and coins used after.
    EXPECT_THAT(EventNames(),
                ::testing::ElementsAre("shopPurchaseStarted", "economyChange", "gameItemReceived",
                                       "gameItemUsed", "shopPurchaseCompleted"))
        << "the inventory pays the price without events of its own; the shop reports the exchange";

    const int saves = world.userSettings->saveRequests;
    EXPECT_FALSE(RunPurchase(purchase)) << "cannot afford it";
    // A refused purchase must leave the coins alone and not take the 100 that are there.
    EXPECT_EQ(world.Count("Coin"), 100);
    EXPECT_EQ(world.userSettings->saveRequests, saves + 1) << "a failed purchase still saves";

    auto free = std::make_shared<Purchasing::FreePurchase>();
    free->Rewards = Package({Inventory("Star", 2)});
    // A free purchase takes the same path but has no price, so it succeeds with whatever is held.
    EXPECT_TRUE(RunPurchase(free));
    EXPECT_EQ(world.Count("Star"), 2);
}

} // namespace

} // namespace ItemsServiceTest
