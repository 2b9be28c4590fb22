/*
 * Checks how configured products and the store's answers are merged into one list, and how the
 * updater keeps asking the store until that list is ready. Configuration decides which products
 * exist and in what order; a store answer confirms some of them and supplies their texts and
 * prices. The updater runs as a fiber that requests the configured ids, pauses through a shared
 * timeout and retries. Frames, store and timeout read one fake clock, so the pauses can be counted
 * exactly.
 */
#include "economy/in_app_purchase/Products.h"

#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/ProductUpdater.h"
#include "economy/in_app_purchase/Timeout.h"
#include "tests/economy/in_app_purchase/StoreTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/economy/ScriptedStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ProductsTest {

namespace {

using namespace KorvaneModules::InAppPurchase;
using namespace InAppStoreTests;
using Data::InAppProductKorvaneInfo;
using Data::ProductStoreInfo;

// Builds one product of a store answer. The raw price and the formatted price are independent: the
// raw one stays "0.99" unless given, even beside a formatted "$5", and readiness is tested through
// the formatted text.
std::shared_ptr<const Data::IProductStoreInfo>
StoreInfo(std::string id, std::string title, std::string formattedPrice, std::string price = "0.99") {
    return std::make_shared<ProductStoreInfo>(std::move(id), std::move(title), "store description",
                                              std::move(price), "$", "USD", std::move(formattedPrice));
}

TEST(InAppProductTest, TheStoreTextsWinOnlyWhereTheStoreGaveThem) {
    InAppProduct product(Info("coins"));
    product.KorvaneInfo.Description = "configured description";
    EXPECT_EQ(product.Identifier(), Full("coins"));
    EXPECT_EQ(product.Title(), "Title coins");
    EXPECT_EQ(product.FormattedPrice(), "0.99 configured");
    EXPECT_EQ(product.GetParsedLocalPrice(), 0);
    EXPECT_EQ(product.GetCurrencyCode(), "");

    // A store answer without texts must not blank the product: id, title and price fall back to
    // the configuration.
    product.AddStoreInfo(StoreInfo("", "", ""));
    EXPECT_EQ(product.Identifier(), Full("coins"));
    EXPECT_EQ(product.Title(), "Title coins");
    EXPECT_EQ(product.FormattedPrice(), "0.99 configured");

    // The raw price differs from the shown one on purpose, to prove that the parsed price of 1.49
    // is not read from "US$0.99".
    product.AddStoreInfo(StoreInfo("store.coins", "Coins!", "US$0.99", "1.49"));
    EXPECT_EQ(product.Identifier(), "store.coins");
    EXPECT_EQ(product.Title(), "Coins!");
    EXPECT_EQ(product.ToString(), "Coins!");
    EXPECT_EQ(product.FormattedPrice(), "US$0.99");
    // The description does not follow the store: the answer carried "store description", yet the
    // configured text stays.
    EXPECT_EQ(product.Description(), "configured description");
    EXPECT_DOUBLE_EQ(product.GetParsedLocalPrice(), 1.49);
    EXPECT_EQ(product.GetCurrencyCode(), "USD");

    // A price that is not wholly a number gives 0, not the 1 that a parse stopping at the comma
    // would give.
    product.AddStoreInfo(StoreInfo("store.coins", "Coins!", "US$0.99", "1,49 €"));
    EXPECT_EQ(product.GetParsedLocalPrice(), 0);
}

TEST(InAppProductTest, AmountsPricesAndKinds) {
    InAppProduct product(Info("coins", 19.99, 500));
    // 19.99 has no exact binary form, so cutting off the fraction after multiplying by 100 could
    // give 1998; the result has to be 1999.
    EXPECT_EQ(product.GetIntConvertedKorvaneInfoPrice(), 1999);
    product.KorvaneInfo.Price = 0.99;
    EXPECT_EQ(product.GetIntConvertedKorvaneInfoPrice(), 99);
    // In hundredths this is far beyond the range of an int, and the conversion answers 0 instead
    // of overflowing.
    product.KorvaneInfo.Price = 1e30;
    EXPECT_EQ(product.GetIntConvertedKorvaneInfoPrice(), 0);

    EXPECT_EQ(product.Amount(), 500);
    // While a sale is set its amount replaces the configured one, here 750 instead of 500.
    product.KorvaneInfo.OnSale =
        std::make_shared<Data::InAppProductSaleInfo>(Data::InAppProductSaleInfo{750, 30});
    EXPECT_EQ(product.Amount(), 750);

    EXPECT_TRUE(product.Consumable());
    product.KorvaneInfo.ProductType = "";
    EXPECT_TRUE(product.Consumable());
    product.KorvaneInfo.ProductType = InAppProductKorvaneInfo::CONSUMABLE;
    EXPECT_TRUE(product.Consumable());
    product.KorvaneInfo.ProductType = InAppProductKorvaneInfo::NON_CONSUMABLE;
    EXPECT_FALSE(product.Consumable());
    product.KorvaneInfo.ProductType = InAppProductKorvaneInfo::AUTO_RENEWAL_SUBSCRIPTION;
    EXPECT_FALSE(product.Consumable());

    InAppProductKorvaneInfo unnamed;
    EXPECT_EQ(unnamed.FullIdentifier(), "");
    unnamed.Identifier = "";
    EXPECT_EQ(unnamed.FullIdentifier(), "");
}

// The store name is compared with the plain end of the bundle id, but the whole last part is
// dropped. "com.maker.xgoogle" ends with "google" and so becomes "com.maker.iap.", while "google"
// has no part before it and is kept whole.
TEST(InAppProductTest, TheProductIdPrefixDropsAStorePartTestedOnThePlainEnding) {
    struct Case {
        const char* bundle;
        const char* store;
        const char* prefix;
    };
    for (const Case& c : {
             Case{"com.maker.game.google", "google", "com.maker.game.iap."},
             Case{"com.maker.xgoogle", "google", "com.maker.iap."},
             Case{"com.maker.game", "google", "com.maker.game.iap."},
             Case{"com.maker.game.google", "", "com.maker.game.google.iap."},
             Case{"google", "google", "google.iap."},
         }) {
        EXPECT_EQ(InAppProductKorvaneInfo::GetIdentifierPrefix(c.bundle, c.store), c.prefix) << c.bundle;
    }
    // The prefix without arguments depends on the running build's own bundle id, so just its
    // ending can be checked.
    EXPECT_TRUE(InAppProductKorvaneInfo::IdentifierPrefix().ends_with(".iap."));
}

// A timeout of 3 s is still running at exactly 3000 ms and has ended at 3001 ms. One that was not
// started counts as ended, so nobody waits on it.
TEST(TimeoutTest, NeverStartedIsTimedOutAndTheEndIsStrict) {
    auto clock = std::make_shared<System::FakeClock>();
    Utils::Timeout timeout(std::make_shared<TestSupport::FakeKorvaneDateTime>(clock));
    EXPECT_TRUE(timeout.TimedOut());
    timeout.CountDownSeconds(3);
    EXPECT_FALSE(timeout.TimedOut());
    clock->Advance(System::TimeSpan::FromMilliseconds(3000));
    EXPECT_FALSE(timeout.TimedOut());
    clock->Advance(System::TimeSpan::FromMilliseconds(1));
    EXPECT_TRUE(timeout.TimedOut());
}

class ProductsTest : public ::testing::Test {
protected:
    ProductsTest() {
        raised = products.StoreProductsUpdated().Subscribe([this] { ++updates; });
    }
    Products products;
    int updates = 0;
    // Declared last and therefore destroyed first, before the counter its handler writes to.
    Engine::Subscription raised;
};

TEST_F(ProductsTest, ConfigurationKeepsTheObjectsSkipsEntriesWithoutIdsAndLetsTheLaterOfTwoEntriesStand) {
    products.UpdateFromConfig(Configured({Info("small"), Info("large")}));
    products.UpdateFromStoreInfo({StoreInfo(Full("small"), "Small", "$1")});
    auto small = products.GetProductFromIdentifier(Full("small"));
    ASSERT_NE(small, nullptr);

    // An empty configuration is ignored: both products stay.
    products.UpdateFromConfig(Configured({}));
    EXPECT_EQ(products.GetConfigDefinedProducts().size(), 2u);

    TestSupport::LogCapture log;
    auto changed = Info("small", 4.99, 900);
    // Four entries leave two products: small with the values of its later entry, and medium. The
    // entry without an id is skipped, and large is gone because it is no longer listed.
    products.UpdateFromConfig(Configured({changed, Info(""), Info("small", 9.99, 1), Info("medium")}));
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 1) << "the entry without an id";
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Warning), 1) << "the repeated id";
    auto configured = products.GetConfigDefinedProducts();
    ASSERT_EQ(configured.size(), 2u);
    // Identity matters to code that holds the pointer: it sees the new amount and price without
    // another lookup, and the store's confirmation stays with the object.
    EXPECT_EQ(configured[0], small) << "the same object, kept in its place";
    EXPECT_EQ(configured[1]->Identifier(), Full("medium"));
    EXPECT_EQ(small->Amount(), 1) << "the later entry of an id is in force";
    EXPECT_EQ(products.GetProductFromIdentifier(Full("small"))->KorvaneInfo.Price, 9.99);
    EXPECT_EQ(updates, 1) << "configuration changes raise nothing";
}

TEST_F(ProductsTest, ReadinessIsJudgedOnTheConfirmedProducts) {
    products.UpdateFromConfig(Configured({Info("small"), Info("large")}));
    EXPECT_FALSE(products.HasStoreReadyProducts());

    // An answer that names no configured product changes nothing and raises no event.
    products.UpdateFromStoreInfo({StoreInfo("unknown", "?", "$1")});
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(products.HasStoreReadyProducts());

    products.UpdateFromStoreInfo({StoreInfo(Full("small"), "Small", "")});
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(products.HasStoreReadyProducts()) << "a confirmed product without a store price";

    products.UpdateFromStoreInfo({StoreInfo(Full("small"), "Small", "$1")});
    EXPECT_TRUE(products.HasStoreReadyProducts());
    EXPECT_EQ(products.GetProductFromIdentifier(Full("large")), nullptr) << "configured, not confirmed";

    // Each answer replaces the confirmed set instead of adding to it, so small drops out as soon
    // as an answer lists large alone.
    products.UpdateFromStoreInfo({StoreInfo(Full("large"), "Large", "$5")});
    EXPECT_EQ(products.GetProductFromIdentifier(Full("small")), nullptr) << "no longer confirmed";
    EXPECT_NE(products.GetProductFromIdentifier(Full("large")), nullptr);

    TestSupport::LogCapture log;
    products.UpdateFromStoreInfo(
        {StoreInfo(Full("large"), "Large", "$5"), StoreInfo(Full("large"), "Other", "$9")});
    // Of two store entries with one id the first stands, the reverse of the rule for configuration
    // entries.
    EXPECT_EQ(products.GetProductFromIdentifier(Full("large"))->Title(), "Large");
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 1);
}

class ProductUpdaterTest : public ::testing::Test {
protected:
    ProductUpdaterTest() {
        productList->UpdateFromConfig(Configured({Info("small"), Info("large")}));
        raised = updater->StoreProductsUpdated().Subscribe([this] { ++updates; });
    }
    ResultBox<Results::IResult> Box() {
        return std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<const Results::IResult>>>();
    }

    // Members are initialised in the order of declaration, and later ones are built from earlier
    // ones: the clock has to precede the frames and the store, the session id the store, and the
    // store and the list the updater.
    std::shared_ptr<System::FakeClock> clock = std::make_shared<System::FakeClock>();
    Frames frames{clock};
    std::shared_ptr<ActiveSessionId> sessionId = std::make_shared<ActiveSessionId>();
    std::shared_ptr<TestSupport::ScriptedStore> store =
        std::make_shared<TestSupport::ScriptedStore>(sessionId, clock);
    std::shared_ptr<Products> productList = std::make_shared<Products>();
    // The updater gets a single timeout, used both for the pause between requests and for a
    // caller's wait, so one can restart the other.
    std::shared_ptr<ProductUpdater> updater = std::make_shared<ProductUpdater>(
        store, productList,
        std::make_shared<Utils::Timeout>(std::make_shared<TestSupport::FakeKorvaneDateTime>(clock)));
    int updates = 0;
    Engine::Subscription raised;
};

TEST_F(ProductUpdaterTest, ARunAsksForTheConfiguredIdsEveryThreeSecondsUntilTheStoreConfirms) {
    // Known to the store but without a price, so the answers do not make the list ready and the
    // run keeps retrying.
    store->Knows(Full("small"), "");
    auto result = Box();
    frames.Start(updater->UpdateProducts(result));
    frames.StepFor(10);
    EXPECT_TRUE(updater->InProgress());
    EXPECT_EQ(store->productsRequests, 4) << "at 0, 3, 6 and 9 seconds";
    EXPECT_THAT(store->requestedIds.front(), ::testing::ElementsAre(Full("small"), Full("large")));
    EXPECT_EQ(updates, 0);

    // The unpriced entry is removed first, so that the next answer holds small once, with its
    // price.
    store->storeInfos.clear();
    store->Knows(Full("small"), "$1");
    ASSERT_TRUE(frames.RunToEnd());
    EXPECT_TRUE(result->value->Succeeded());
    EXPECT_EQ(result->value->Error(), "");
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(updater->InProgress());

    // "large" was never confirmed: a later run asks once more, and ends on the first answer.
    frames.Start(updater->UpdateProducts(result));
    ASSERT_TRUE(frames.RunToEnd());
    // Four requests before the price was known, a fifth at 12 s that ended the first run, and one
    // from the later run.
    EXPECT_EQ(store->productsRequests, 6);
    EXPECT_EQ(updates, 2);
}

// A product configured after the store answered is asked for once, though the confirmed ones are
// ready; with every configured product confirmed a run asks nothing.
TEST_F(ProductUpdaterTest, AProductConfiguredLaterIsAskedForOnceAndThenNoMore) {
    store->Knows(Full("small"), "$1");
    store->Knows(Full("large"), "$5");
    auto result = Box();
    frames.Start(updater->UpdateProducts(result));
    ASSERT_TRUE(frames.RunToEnd());
    EXPECT_EQ(store->productsRequests, 1);
    frames.Start(updater->UpdateProducts(result));
    ASSERT_TRUE(frames.RunToEnd());
    EXPECT_EQ(store->productsRequests, 1) << "every configured product is confirmed";

    productList->UpdateFromConfig(Configured({Info("small"), Info("large"), Info("mega")}));
    store->Knows(Full("mega"), "$9");
    frames.Start(updater->UpdateProducts(result));
    ASSERT_TRUE(frames.RunToEnd());
    EXPECT_EQ(store->productsRequests, 2);
    // The confirmed ids are sent again with the new one. As an answer replaces the confirmed set,
    // asking for mega alone would lose small and large.
    EXPECT_THAT(store->requestedIds.back(),
                ::testing::ElementsAre(Full("small"), Full("large"), Full("mega")));
    ASSERT_NE(productList->GetProductFromIdentifier(Full("mega")), nullptr);
    EXPECT_EQ(productList->GetProductFromIdentifier(Full("mega"))->FormattedPrice(), "$9");
    // The first and third runs raised the event; the second asked nothing and raised nothing.
    EXPECT_EQ(updates, 2);
}

TEST_F(ProductUpdaterTest, ATerminatedRunLeavesNoProgressFlag) {
    store->productsFail = true;
    frames.Start(updater->UpdateProducts(Box()));
    frames.StepFor(1);
    EXPECT_TRUE(updater->InProgress());
    // Cuts the run off in the middle of its retry pause. The flag has to clear on this path too,
    // or the updater would look busy for good.
    frames.fiber.Terminate();
    EXPECT_FALSE(updater->InProgress());
}

TEST_F(ProductUpdaterTest, APurchaseWaitStartsARunOrAnswersAtOnceWhenReady) {
    store->Knows(Full("small"), "$1");
    auto result = Box();
    frames.Start(updater->EnsureStoreProductsIsReceived(15, result));
    ASSERT_TRUE(frames.RunToEnd());
    EXPECT_TRUE(result->value->Succeeded());
    EXPECT_EQ(store->productsRequests, 1);

    // Captures the second wait alone, which has to answer from the list without another request.
    TestSupport::LogCapture log;
    frames.Start(updater->EnsureStoreProductsIsReceived(15, result));
    ASSERT_TRUE(frames.RunToEnd());
    EXPECT_TRUE(log.Logged("IAPFlow: Products already available - Returning immediately"));
    EXPECT_EQ(store->productsRequests, 1);
}

TEST_F(ProductUpdaterTest, AFailingStoreMakesTheWaitEndWithTheTimeOutText) {
    store->productsFail = true;
    auto result = Box();
    const auto start = clock->UtcNow();
    frames.Start(updater->EnsureStoreProductsIsReceived(15, result));
    ASSERT_TRUE(frames.RunToEnd());
    EXPECT_FALSE(result->value->Succeeded());
    EXPECT_EQ(result->value->Error(),
              "Timed out. Failed to request product data from In App Purchase provider.");
    // The run's 3 s pause restarted the one timer, so the wait ended well before 15 s.
    EXPECT_LT((clock->UtcNow() - start).TotalSeconds(), 4);
    EXPECT_TRUE(updater->InProgress()) << "the started run goes on retrying";

    // The run lives apart from the fiber that waited for it, so it is still retrying here, and a
    // new wait fails in its first step instead of joining it.
    frames.Start(updater->EnsureStoreProductsIsReceived(15, result));
    frames.Step();
    EXPECT_TRUE(frames.fiber.IsTerminated()) << "a run in progress is not waited for";
    EXPECT_FALSE(result->value->Succeeded());

    store->productsFail = false;
    store->Knows(Full("large"), "$5");
    // 4 s is longer than the 3 s pause, so one more request falls inside it. Large alone, with a
    // price, is enough to make the list ready and end the run.
    frames.StepFor(4);
    EXPECT_FALSE(updater->InProgress());
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(productList->HasStoreReadyProducts());
}

} // namespace

} // namespace ProductsTest
