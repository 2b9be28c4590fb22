// One offer choice as a shop purchase: its package, its kind, its price text, its analytics, and
// the marker item the shop delivers back as a pending purchase.

#include "liveops/offers/OfferPurchase.h"

#include "core/fibers/Fiber.h"
#include "core/localization/L.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/shop/ShopClientRecords.h"
#include "liveops/offers/SubOffers.h"
#include "tests/liveops/offers/OffersFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace OfferPurchaseTest {

namespace FM = KorvaneModules::FeatureManager;

namespace {

using namespace OffersTesting;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::Purchasing::CompletedPurchaseResult;

// Wraps the price and the rewards in a real CoinPurchase without altering either, so a test can
// cast the purchase back and read CoinPrice as it stood in the offer's data.
class Coins final : public ICoinPurchaseFactory {
public:
    std::shared_ptr<const KorvaneModules::Purchasing::Purchase>
    Create(std::int32_t coinPrice,
           std::shared_ptr<KorvaneModules::GameItems::GameItemsPackage> rewards) override {
        return std::make_shared<Client::ShopClient::CoinPurchase>(coinPrice, std::move(rewards));
    }
};

// A shop that answers as told and, on success, hands the offers domain its marker item as the
// real delivery does.
class ScriptedShop final : public KorvaneModules::Purchasing::IShop {
public:
    // Works in two halves around its one yield: the request is recorded before it, the answer is
    // written after it. A caller that reads the result before the routine has ended sees no answer
    // yet. Delivery to the consumer also comes before the end, so by the time a buyer resumes, the
    // marker has already been handed over.
    Fibers::Routine
    Purchase(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> purchase,
             KorvaneModules::Purchasing::Context context,
             std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) override {
        // Recorded before the outcome is decided, so failed purchases count here and in tags as
        // well.
        purchases.push_back(purchase);
        // An absent tag becomes a visible text, which keeps tags the same length as purchases and
        // tells "no tag" from an empty one.
        tags.push_back(context.AnalyticsTag.value_or("<none>"));
        co_yield nullptr; // a store answers a frame later at the earliest
        result->value.Success = succeeds;
        result->value.TransactionDataId = succeeds ? "txn-1" : "";
        // Only items of the consumer's own domain are passed on. For tier t1 the hammer, the coins
        // and the star are skipped and the single item of domain "offer", named "tiers '-' t1", is
        // delivered. A failed purchase delivers nothing.
        if (succeeds && consumer)
            for (const GameItemAmount& item : purchase->Items())
                if (item.Id.DomainName() == consumer->DomainId()) consumer->TryConsumeGameItem(item, "shop");
    }
    // Spend and Give have to exist for the interface. They report success without recording
    // anything, so a test can't tell from this class whether they were called.
    KorvaneModules::Purchasing::TransactionResult Spend(const GameItemAmount&,
                                                        const KorvaneModules::Purchasing::Context&) override {
        return KorvaneModules::Purchasing::TransactionResult::Success("spend");
    }
    KorvaneModules::Purchasing::TransactionResult Give(const std::vector<GameItemAmount>&,
                                                       const KorvaneModules::Purchasing::Context&) override {
        return KorvaneModules::Purchasing::TransactionResult::Success("give");
    }
    std::int32_t GetAmount(const GameItemId&) override { return 0; }

    bool succeeds = true;
    // May stay null: purchases then succeed without delivering a marker.
    std::shared_ptr<KorvaneModules::GameItems::IGameItemConsumer> consumer;
    std::vector<std::shared_ptr<const KorvaneModules::Purchasing::Purchase>> purchases;
    std::vector<std::string> tags;
};

// The feature instance id as the tracking id: the popup's own retrievers are plain base ones.
class PlainRetriever final : public IOfferBaseDataRetriever {
public:
    // Takes a tier's full retriever but exposes it only as the base interface. All answers are the
    // tier's own, so a difference in the resulting purchase comes from the type of the retriever
    // and not from its data.
    explicit PlainRetriever(std::shared_ptr<IOfferDataRetriever> inner) : inner_(std::move(inner)) {}
    std::string GetFeatureInstanceId() override { return inner_->GetFeatureInstanceId(); }
    std::int32_t GetOfferIndex() override { return inner_->GetOfferIndex(); }
    OfferTypeEnum GetPurchaseType() override { return inner_->GetPurchaseType(); }
    std::string GetCommaSeparatedRewardList() override { return inner_->GetCommaSeparatedRewardList(); }
    std::string GetOfferType() override { return inner_->GetOfferType(); }
    std::string GetAnalyticsId() override { return inner_->GetAnalyticsId(); }
    std::string GetLocation() override { return inner_->GetLocation(); }
    std::string GetIAPIdentifier() override { return inner_->GetIAPIdentifier(); }
    std::vector<OfferReward> GetRewards() override { return inner_->GetRewards(); }
    std::int32_t GetCoinPrice() override { return inner_->GetCoinPrice(); }
    bool IsFree() override { return inner_->IsFree(); }

private:
    std::shared_ptr<IOfferDataRetriever> inner_;
};

class OfferPurchaseTest : public OffersFixture {
protected:
    // Lists and activates the offer "tiers" and returns it. Its tiers sit at fixed indexes the
    // tests rely on: 0 is t1 for 250 coins, 1 is t2 with the store product gems_small, 2 is t3,
    // free. The window opened 10 seconds ago and closes in an hour by the test clock.
    std::shared_ptr<IOffer> Activated() {
        const std::string rewards =
            R"([{"Type": "Inventory|Booster.Hammer", "Amount": 2}, {"Type": "Inventory.Coin", "Amount": 50}, {"Type": "Star", "Amount": 1}])";
        // Coins, store, free: one sub-offer of each price type.
        const std::string meta =
            Meta("ThreeOffers", {Tier("t1", 1, "250", rewards), Tier("t2", 0, "gems_small"), Tier("t3", 2)},
                 R"("purchaseCountConfig": {"Amount": 2})");
        const auto feature = ListOffer("tiers", meta, clock->now - 10, clock->now + 3600);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so can't be
        // used in a function that returns one. A failed activation is reported and the test goes
        // on.
        EXPECT_NE(Manager().ActivateFeature(Offers().offersHandler, *feature), nullptr);
        return Offer("tiers");
    }
    // The argument supplies only the tier; the owning offer is looked up again under the id
    // "tiers". Activated() must therefore have run first, and an offer with another id would be
    // paired with the wrong owner.
    std::shared_ptr<IOfferDataRetriever> SubOffer(IOffer& offer, int index) {
        return std::make_shared<OfferDataRetriever>(std::dynamic_pointer_cast<IOffer>(Offer("tiers")),
                                                    offer.GetOfferAtIndex(index));
    }
    // Built from the real converter and the real tracking id resolver, with Coins as the only
    // substitute, so the markers checked below are the ones the offers code itself makes.
    OfferPurchaseProvider provider{std::make_shared<OfferRewardToGameItemPackageConverter>(),
                                   std::make_shared<Coins>(), std::make_shared<OfferTrackingIdResolver>()};
};

// Walks the three tiers through one provider, then tries two retrievers that are not tiers: one
// that hides its tier and one that contradicts itself about being free.
TEST_F(OfferPurchaseTest, ThePackageIsTheRewardsInOrderThenTheMarkerAndTheKindFollowsIsFreeFirst) {
    const auto offer = Activated();
    const auto coins = provider.GetPurchase(*SubOffer(*offer, 0));
    // Has to stop the test on a mismatch, since the static_cast below is only valid when the
    // object really is a CoinPurchase. The store tier is guarded in the same way.
    ASSERT_EQ(coins->PurchaseTypeName(), "Coin");
    EXPECT_EQ(static_cast<const Client::ShopClient::CoinPurchase&>(*coins).CoinPrice, 250);
    // Split at the last "|", else at the last "."; no separator: no domain.
    const std::vector<GameItemAmount> expected = {
        {GameItemId("Inventory", "Booster.Hammer"), 2},
        {GameItemId("Inventory", "Coin"), 50},
        {KorvaneModules::GameItems::GameItemIdSerializer::Deserialize("Star"), 1},
        {GameItemId("offer", "tiers '-' t1"), 1}};
    // Order counts in this comparison. "Inventory|Booster.Hammer" contains both separators and the
    // bar wins, giving item "Booster.Hammer" in domain "Inventory"; "Inventory.Coin" has only the
    // dot and gives "Coin" in the same domain. The marker comes last with amount 1.
    EXPECT_EQ(coins->Items(), expected);
    EXPECT_EQ(coins->Items()[2].Id.DomainName(), "");

    const auto store = provider.GetPurchase(*SubOffer(*offer, 1));
    ASSERT_EQ(store->PurchaseTypeName(), "IAP");
    EXPECT_EQ(static_cast<const KorvaneModules::IAPPurchasing::IAPPurchase&>(*store).IAPIdentifier,
              "gems_small");
    // Checks just the last item: wherever the rewards end, the marker follows them, and it names
    // this tier, t2, and not the offer alone.
    EXPECT_EQ(store->Items().back(), GameItemAmount(GameItemId("offer", "tiers '-' t2"), 1));
    EXPECT_EQ(provider.GetPurchase(*SubOffer(*offer, 2))->PurchaseTypeName(), "Free");

    // A plain retriever's marker carries the feature instance id.
    PlainRetriever plain(SubOffer(*offer, 0));
    // Same tier and same data as the first purchase, yet the marker is "tiers" and not "tiers '-'
    // t1", because the tier's id can't be reached through the base interface.
    EXPECT_EQ(provider.GetPurchase(plain)->Items().back().Id.ItemName(), "tiers");

    // A sub-offer that says it is free is free whatever its purchase type.
    class FreeCoins final : public IOfferBaseDataRetriever {
    public:
        std::string GetFeatureInstanceId() override { return "f"; }
        std::int32_t GetOfferIndex() override { return 0; }
        OfferTypeEnum GetPurchaseType() override { return OfferTypeEnum::Coins; }
        std::string GetCommaSeparatedRewardList() override { return ""; }
        std::string GetOfferType() override { return "offer"; }
        std::string GetAnalyticsId() override { return "a"; }
        std::string GetLocation() override { return ""; }
        std::string GetIAPIdentifier() override { return ""; }
        std::vector<OfferReward> GetRewards() override { return {}; }
        std::int32_t GetCoinPrice() override { return 10; }
        bool IsFree() override { return true; }
    } freeCoins;
    // The retriever claims type Coins and a price of 10 but also IsFree. The result "Free" shows
    // that the flag is consulted before the type; the other way round this would cost 10 coins.
    EXPECT_EQ(provider.GetPurchase(freeCoins)->PurchaseTypeName(), "Free");
}

// The text depends on the type alone: each type reads its own source and ignores the other
// arguments, even when they hold usable values.
TEST_F(OfferPurchaseTest, PriceTexts) {
    // A text that differs from its key, so the free case passes only if the translation was really
    // looked up.
    translations.runtime->translations["FREE"] = "GRATIS";
    // The store knows one product, with its own price text.
    struct PricedCatalogue final : KorvaneModules::InAppPurchase::IProducts {
        Engine::Signal<>& StoreProductsUpdated() override { return updated; }
        bool HasStoreReadyProducts() const override { return true; }
        void UpdateFromStoreInfo(const KorvaneModules::InAppPurchase::Results::StoreInfos&) override {}
        void UpdateFromConfig(const KorvaneModules::InAppPurchase::Config::IAPConfig&) override {}
        std::shared_ptr<KorvaneModules::InAppPurchase::InAppProduct>
        GetProductFromIdentifier(const std::string& identifier) const override {
            // Null stands for a product the store doesn't know, which the formatter must turn into
            // an empty price text.
            if (identifier != "com.game.gems_small") return nullptr;
            KorvaneModules::InAppPurchase::Data::InAppProductKorvaneInfo info;
            info.Identifier = identifier;
            info.FormattedPrice = "1,99 EUR";
            return std::make_shared<KorvaneModules::InAppPurchase::InAppProduct>(info);
        }
        std::vector<std::shared_ptr<KorvaneModules::InAppPurchase::InAppProduct>>
        GetConfigDefinedProducts() const override {
            return {};
        }
        Engine::Signal<> updated;
    };
    PriceFormatter prices(std::make_shared<PricedCatalogue>());
    const std::string known = "com.game.gems_small";
    const std::string storeText = "1,99 EUR";
    struct Case {
        OfferTypeEnum type;
        std::string iap;
        std::int32_t coins;
        std::string text;
    };
    // The rows mix in values that must be ignored: coins with a known product, store with 250
    // coins, free with both. A coin price of -5 is printed as it is, neither clamped to zero nor
    // hidden.
    for (const Case& c : std::vector<Case>{{OfferTypeEnum::Coins, "", 250, "[C] 250"},
                                           {OfferTypeEnum::Coins, known, -5, "[C] -5"},
                                           {OfferTypeEnum::IAP, known, 250, storeText},
                                           {OfferTypeEnum::IAP, "com.unknown", 0, ""},
                                           {OfferTypeEnum::Free, known, 250, "GRATIS"}})
        EXPECT_EQ(prices.GetPrice(c.type, c.iap, c.coins), c.text)
            << static_cast<int>(c.type) << " " << c.iap;
}

// Runs whole purchases through the analytics decorator, the purchaser, the provider and the
// scripted shop, with the real marker consumer at the far end. The failing run comes first, while
// the pending list is still empty, so that its emptiness afterwards means something.
TEST_F(OfferPurchaseTest, ABoughtTierLeavesItsMarkerPendingAndAFailedOneLogsAnAbortAndLeavesNothing) {
    const auto offer = Activated();
    auto shop = std::make_shared<ScriptedShop>();
    // The manager belongs to the fixture. The empty deleter lets the factory take a shared_ptr
    // without this pointer destroying an object it doesn't own.
    std::shared_ptr<FM::FeatureManager> manager(&Manager(), [](auto*) {});
    shop->consumer = OfferGameItemConsumerFactory(manager).Create(Offers().offersHandler);
    // The decorator is the outer layer: it reports the start, lets the inner purchaser run, then
    // reports purchased or aborted according to the result.
    OfferPurchaserAnalyticsDecorator purchaser(
        std::make_shared<OfferPurchaser>(shop, std::make_shared<OfferPurchaseProvider>(provider)),
        Offers().analyticsReporter);
    // Gives each run its own result object, so a success can't leak into the next run. The tier
    // index picks the kind of purchase.
    auto run = [&](int index) {
        auto result = std::make_shared<Fibers::EnumeratorResult<CompletedPurchaseResult>>();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(purchaser.DoPurchase(SubOffer(*offer, index), result));
        // The shop answers only after a yield, so the fiber is stepped to its end before the
        // result is read.
        fiber.StepUntilTerminated();
        return result->value;
    };

    shop->succeeds = false;
    EXPECT_FALSE(run(1).Success);
    EXPECT_EQ(OfferEvents(), (std::vector<std::string>{"specialOfferBuyStarted", "specialOfferBuyAborted"}));
    EXPECT_TRUE(TypeData()->PendingPurchases->empty());

    shop->succeeds = true;
    // Drops the events of the failed run, so the list expected below holds the two successes
    // alone.
    recorded->events.clear();
    EXPECT_TRUE(run(0).Success);
    EXPECT_TRUE(run(0).Success);
    EXPECT_EQ(OfferEvents(),
              (std::vector<std::string>{"specialOfferBuyStarted", "specialOfferBuyPurchased",
                                        "specialOfferBuyStarted", "specialOfferBuyPurchased"}));
    // The purchase context carries the retriever's analytics id.
    EXPECT_EQ(shop->tags.back(), SubOffer(*offer, 0)->GetAnalyticsId());
    // Two deliveries before consumption: two equal entries; one consumption takes one.
    EXPECT_EQ(*TypeData()->PendingPurchases, (std::vector<std::string>{"tiers '-' t1", "tiers '-' t1"}));
    // Consuming takes one entry and not every equal one. With two purchases of t1 waiting,
    // removing by value would lose the second.
    EXPECT_TRUE(offer->PendingPurchaseExists());
    offer->ConsumePendingPurchase();
    EXPECT_EQ(*TypeData()->PendingPurchases, (std::vector<std::string>{"tiers '-' t1"}));
}

// A marker can arrive when there is nowhere to store it. The consumer then reports the loss in the
// log, but still answers true, and it offers no items of its own.
TEST_F(OfferPurchaseTest, TheMarkerConsumerWithoutTypeDataLogsAnErrorAndStillTakesTheItem) {
    TestSupport::LogCapture logs;
    // No manager to hold the type data (it went with a restart).
    OffersGameItemsConsumer consumer(nullptr, Offers().offersHandler);
    EXPECT_EQ(consumer.DomainId(), "offer");
    EXPECT_TRUE(consumer.TryConsumeGameItem(GameItemAmount(GameItemId("offer", "x"), 1), "shop"));
    EXPECT_TRUE(consumer.GetAllGameItems().empty());
    // Exactly one error, and an ASSERT, because the next check indexes the first entry.
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_NE(logs.Errors()[0].find("No offers type data"), std::string::npos);
}

} // namespace

} // namespace OfferPurchaseTest
