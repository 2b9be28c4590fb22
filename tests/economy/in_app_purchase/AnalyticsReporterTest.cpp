/*
 * Checks what a purchase reporter sends to its three outlets: game analytics events, the partners'
 * stream and the revenue log. Each outlet is replaced by an object that records what arrives, and
 * the reporter is built over a catalogue of two configured products. The tests pass purchases in
 * and compare names, prices and receipts at the far end. Prices take two forms, whole cents in
 * events and revenue records and a currency amount for partners, and later store information
 * replaces the configured price.
 */
#include "economy/in_app_purchase/AnalyticsReporter.h"

#include "economy/in_app_purchase/Products.h"
#include "tests/economy/in_app_purchase/StoreTestSupport.h"
#include "tests/support/economy/ScriptedStore.h"

#include <gtest/gtest.h>

namespace AnalyticsReporterTest {

namespace {

namespace IAP = KorvaneModules::InAppPurchase;
using namespace InAppStoreTests;
using KorvaneModules::Analytics::InAppPurchaseDTO;

// The partners' stream as the game builds it, with one listener that keeps what reached it.
struct Partners final : KorvaneModules::Analytics::IExternalAnalyticsListener {
    // The pointer form of any_cast gives null for another type, and the assertion then leaves the
    // method, so a wrong payload fails the test instead of being dereferenced.
    void Track(const std::string& name, const std::any& value) override {
        const auto* purchase = std::any_cast<InAppPurchaseDTO>(&value);
        ASSERT_NE(purchase, nullptr) << name << " carries no purchase record";
        tracked.emplace_back(name, *purchase);
    }
    std::vector<std::pair<std::string, InAppPurchaseDTO>> tracked;
};
struct Revenue final : IAP::Analytics::IPurchaseAnalytics {
    void LogPurchase(const IAP::Analytics::AnalyticsTransaction& t) override { logged.push_back(t); }
    std::vector<IAP::Analytics::AnalyticsTransaction> logged;
};

struct ReporterWorld {
    ReporterWorld() {
        // Only small gets its currency changed to EUR, which lets a later USD value be recognised
        // as coming from the store. The order matters too: small is product 0 and tiny is product
        // 1.
        auto small = Info("small", 19.99);
        small.CurrencyCode = "EUR";
        products->UpdateFromConfig(Configured({small, Info("tiny", 0.99)}));
    }
    // Builds a succeeded purchase for any id, configured or not. The transaction is always "t1",
    // so separate calls yield equal receipts.
    IAP::Data::PurchaseEventData Paid(const std::string& id) {
        return IAP::Data::PurchaseEventData(
            Full(id), "session-1", std::make_shared<TestSupport::ScriptedTransaction>("t1", Full(id)),
            IAP::Data::PurchaseStatus::Succeeded, "ec-1");
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events)
            names.push_back(e->EventName());
        return names;
    }
    // An event index out of range throws, while a parameter that is not there gives a default
    // value and shows up as a failed comparison.
    KorvaneModules::JSON::Value Param(std::size_t event, const std::string& name) const {
        for (const auto& p : analytics->events.at(event)->Parameters())
            if (p.name == name) return p.value;
        return {};
    }
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<IAP::Products> products = std::make_shared<IAP::Products>();
    std::shared_ptr<Partners> partners = std::make_shared<Partners>();
    // The lambda runs while the members are being initialised and registers partners, which must
    // therefore be declared above it.
    std::shared_ptr<KorvaneModules::Analytics::ExternalAnalytics> stream = [this] {
        auto external = std::make_shared<KorvaneModules::Analytics::ExternalAnalytics>();
        external->RegisterListener(partners);
        return external;
    }();
    std::shared_ptr<Revenue> revenue = std::make_shared<Revenue>();
    // Declared last because it takes the members above. The final argument supplies a fixed time
    // text, so the timestamp can be compared exactly.
    IAP::Analytics::AnalyticsReporter reporter{"google",
                                               analytics,
                                               products,
                                               stream,
                                               revenue,
                                               {},
                                               [] { return std::string("2026-01-02T03:04:05Z"); }};
};

TEST(InAppAnalyticsReporterTest, PricesGoOutInWholeCentsRoundedToTheNearest) {
    ReporterWorld world;
    world.reporter.LogPurchaseStarted("s", *world.products->GetConfigDefinedProducts()[0]);
    world.reporter.LogPurchaseSucceeded("s", *world.products->GetConfigDefinedProducts()[1], "t9");
    ASSERT_EQ(world.Names(), (std::vector<std::string>{"purchaseStarted", "purchaseSucceeded"}));
    // As a double, 19.99 * 100 comes out just under 1999, so cutting off the fraction would report
    // 1998. Rounding to the nearest gives 1999, and 0.99 gives 99.
    EXPECT_EQ(world.Param(0, "price"), KorvaneModules::JSON::Value(1999));
    EXPECT_EQ(world.Param(1, "price"), KorvaneModules::JSON::Value(99));
    EXPECT_EQ(world.Param(1, "transactionId"), KorvaneModules::JSON::Value("t9"));
}

TEST(InAppAnalyticsReporterTest, AnUnknownProductIsReportedAloneAndNothingElseGoesOut) {
    ReporterWorld world;
    // Three different report calls with an unconfigured id must each give the same single event in
    // place of their usual one, since there is no product to take a price from.
    world.reporter.LogDeferredPurchase(world.Paid("unknown"), 1);
    world.reporter.LogUnvalidatedPurchase(world.Paid("unknown"));
    world.reporter.LogFirstPurchase(world.Paid("unknown"));
    EXPECT_EQ(world.Names(), (std::vector<std::string>(3, "purchaseSuccessfulUnknownIdentifier")));
    // The event carries the transaction's info text, so the payment can still be traced without a
    // product.
    EXPECT_EQ(world.Param(0, "transactionData"), KorvaneModules::JSON::Value("info-t1"));
    EXPECT_TRUE(world.partners->tracked.empty());
    EXPECT_TRUE(world.revenue->logged.empty());
}

TEST(InAppAnalyticsReporterTest,
     PartnersGetTheStorePriceWhenKnownElseTheConfiguredOneAndTheFirstPurchaseTheSameRecord) {
    ReporterWorld world;
    // No store information has arrived yet, so the partners get the configured 19.99 in EUR.
    world.reporter.LogUnvalidatedPurchase(world.Paid("small"));
    ASSERT_EQ(world.partners->tracked.size(), 1u);
    EXPECT_EQ(world.partners->tracked[0].first, "in_app_purchase");
    EXPECT_EQ(world.partners->tracked[0].second.CurrencyCode, "EUR");
    EXPECT_DOUBLE_EQ(world.partners->tracked[0].second.LocalPrice, 19.99);
    ASSERT_EQ(world.revenue->logged.size(), 1u);
    const auto& t = world.revenue->logged[0];
    // The revenue record holds cents, 1999, for the same purchase whose partner record holds
    // 19.99.
    EXPECT_EQ(t.Product.Price, 1999);
    EXPECT_EQ(t.PurchaseProvider, "google");
    EXPECT_EQ(t.EconomyChangeId, "ec-1");
    EXPECT_EQ(t.Receipt, "receipt-t1");
    EXPECT_EQ(t.TransactionTimeStamp, "2026-01-02T03:04:05Z");

    // The store's price arrives as the text "21.5" and has to be parsed; from here on it replaces
    // both the configured price and the configured currency.
    world.products->UpdateFromStoreInfo({std::make_shared<const IAP::Data::ProductStoreInfo>(
        Full("small"), "Coins", "", "21.5", "", "USD", "$21.50")});
    world.reporter.LogUnvalidatedPurchase(world.Paid("small"));
    world.reporter.LogFirstPurchase(world.Paid("small"));
    // One record from before the store update plus one from each of the two calls above. Indexes 1
    // and 2 are therefore the pair that must agree.
    ASSERT_EQ(world.partners->tracked.size(), 3u);
    EXPECT_EQ(world.partners->tracked[1].second.CurrencyCode, "USD");
    EXPECT_DOUBLE_EQ(world.partners->tracked[1].second.LocalPrice, 21.5);
    EXPECT_EQ(world.partners->tracked[2].first, "first_purchase");
    EXPECT_EQ(world.partners->tracked[2].second.TransactionReceipt,
              world.partners->tracked[1].second.TransactionReceipt);
    EXPECT_EQ(world.partners->tracked[2].second.LocalPrice, world.partners->tracked[1].second.LocalPrice);

    world.reporter.LogDeferredPurchase(world.Paid("small"), 2);
    ASSERT_EQ(world.Names().back(), "purchaseDeferred");
    // The event just added is the last one, and the count of 2 given to the call must appear in it
    // unchanged.
    EXPECT_EQ(world.Param(world.analytics->events.size() - 1, "numObservers"),
              KorvaneModules::JSON::Value(2));
}

} // namespace

} // namespace AnalyticsReporterTest
