/*
 * Runs the coin refill flow against a fake wallet and a fake shop and checks when a purchase goes
 * through. Each table row sets the balance and the outcome of a shop visit; a fiber then steps the
 * flow's routine by hand, and the test reads the result, the number of visits and the wallet's
 * records. Flow, shop and test share one wallet, so coins sold during the visit show up in the
 * balance the flow spends from.
 */
#include "game/level_flow/RefillCoins.h"

#include "core/fibers/Fiber.h"
#include "economy/items/items_service/IItems.h"
#include "economy/shop/ShopViewFlow.h"

#include <gtest/gtest.h>

namespace RefillCoinsTest {

using namespace KorvaneModules;
using Client::RaviZezu::CoinFlowData;
using Client::RaviZezu::RefillCoinFlowFactory;

class Wallet final : public Items::IItems {
public:
    void Give(const std::vector<GameItems::GameItemAmount>& items,
              const Items::ItemContext& context) override {
        for (const auto& item : items)
            given.push_back(item);
        lastContext = context;
    }
    void Spend(const GameItems::GameItemAmount& item, const Items::ItemContext& context) override {
        // Nothing stops the balance from going below zero: a spend the coins do not cover would
        // still be recorded and show up in the spent total.
        coins -= item.Amount;
        spent += item.Amount;
        spentItem = item.Id.ItemName();
        lastContext = context;
    }
    std::int32_t GetAmount(const GameItems::GameItemId& id) override {
        // Only the item name is compared, not its category; a flow that asked for any other item
        // would read a balance of zero.
        return id.ItemName() == "Coin" ? coins : 0;
    }
    Fibers::Routine Purchase(std::shared_ptr<const Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }

    std::int32_t coins = 0;
    std::int32_t spent = 0;
    std::string spentItem;
    std::vector<GameItems::GameItemAmount> given;
    // Both Give and Spend overwrite this, so after a purchase it holds the context of whichever
    // ran last.
    Items::ItemContext lastContext;
};

// The shop the player is sent to: it may sell coins, and it reports success or not.
class Shop final : public Purchasing::IShopViewFlowRunnerFactory {
public:
    explicit Shop(std::shared_ptr<Wallet> wallet) : wallet_(std::move(wallet)) {}
    std::shared_ptr<Purchasing::IShopViewFlowRunner>
    Create(std::shared_ptr<const Purchasing::Purchase>) override {
        ++visits;
        return std::make_shared<Runner>(*this);
    }

    int visits = 0;
    std::int32_t coinsSold = 0;
    bool succeeds = false;

private:
    class Runner final : public Purchasing::IShopViewFlowRunner {
    public:
        explicit Runner(Shop& shop) : shop_(shop) {}
        Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
            // Yields before selling, so the flow has to wait across at least one step; coins and
            // result are written only when the routine resumes.
            co_yield nullptr;
            // Coins are added whatever the shop reports, which lets a case combine a successful
            // visit with too few coins.
            shop_.wallet_->coins += shop_.coinsSold;
            result->value = shop_.succeeds;
        }

    private:
        Shop& shop_;
    };
    std::shared_ptr<Wallet> wallet_;
};

struct Case {
    const char* name;
    std::int32_t balance;
    bool shopSucceeds;
    std::int32_t coinsSold;
    bool bought;
    int shopVisits;
};

class RefillCoinsTest : public ::testing::TestWithParam<Case> {};

TEST_P(RefillCoinsTest, SpendsOnlyWhenTheBalanceCoversThePrice) {
    const Case& c = GetParam();
    auto wallet = std::make_shared<Wallet>();
    wallet->coins = c.balance;
    auto shop = std::make_shared<Shop>(wallet);
    shop->succeeds = c.shopSucceeds;
    shop->coinsSold = c.coinsSold;
    CoinFlowData data;
    // Each field has a different text, so a context with swapped fields cannot pass the checks
    // below.
    data.Context = {"Lives", "Refill", "level_4", "LivesView", "feature-1", "tag"};
    auto purchase = std::make_shared<Client::ShopClient::CoinPurchase>();
    purchase->CoinPrice = 900;
    data.CoinPurchase = purchase;
    data.PurchasedRewards = std::make_shared<GameItems::GameItemsPackage>();
    data.PurchasedRewards->Items = {GameItems::GameItemAmount(GameItems::GameItemId("Inventory", "Life"), 5)};

    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // The caller keeps the flow for as long as its routine runs.
    auto flow = RefillCoinFlowFactory(wallet, shop).Create(data);
    Fibers::Fiber fiber(flow->Run(result), Fibers::FiberBucket::Manual);
    // The cap of ten steps makes a routine that never ends fail the checks instead of hanging the
    // test.
    for (int i = 0; i < 10 && fiber.Step(); ++i) {
    }
    EXPECT_EQ(result->value, c.bought);
    EXPECT_EQ(shop->visits, c.shopVisits);
    EXPECT_EQ(wallet->spent, c.bought ? 900 : 0);
    // Counts entries, not units: the five lives are one entry.
    EXPECT_EQ(wallet->given.size(), c.bought ? 1u : 0u);
    if (c.bought) {
        EXPECT_EQ(wallet->spentItem, "Coin");
        EXPECT_EQ(wallet->lastContext.SourceCategory, "Lives");
        EXPECT_EQ(wallet->lastContext.FeatureInstanceId, "feature-1");
        EXPECT_EQ(wallet->lastContext.AnalyticsTag, "tag");
    }
}

// The price is 900. A balance of 900 needs no visit, while 899 is one short. 100 + 700 = 800 stays
// short although the shop succeeded, and 100 + 800 = 900 just reaches the price.
INSTANTIATE_TEST_SUITE_P(Cases, RefillCoinsTest,
                         ::testing::Values(Case{"ExactBalanceSpendsWithoutTheShop", 900, false, 0, true, 0},
                                           Case{"ShortBalanceLeftTheShop", 899, false, 0, false, 1},
                                           Case{"BoughtTooFewCoins", 100, true, 700, false, 1},
                                           Case{"BoughtEnoughCoins", 100, true, 800, true, 1}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace RefillCoinsTest
