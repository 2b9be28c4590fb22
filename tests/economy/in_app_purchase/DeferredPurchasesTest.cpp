/*
 * Follows purchases that the store reports outside a running purchase session, from delivery
 * through the device cache to the observers that grant them. A delivered purchase is cached first
 * and handed out only when boot is complete, the products are confirmed and the purchaser is idle;
 * it leaves the cache once an observer has granted it. The journal of the store world records
 * grants and reports in order, and a reboot keeps what is on the device. The second fixture works
 * on the stored records directly, including records that cannot be read.
 */
#include "core/json/JsonSerializer.h"
#include "tests/economy/in_app_purchase/StoreWorld.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace DeferredPurchasesTest {

namespace IAP = KorvaneModules::InAppPurchase;

namespace {

using namespace InAppStoreTests;
using IAP::Data::PurchaseStatus;
using Answer = TestSupport::ScriptedStore::PurchaseAnswer;
using ::testing::ElementsAre;
using Level = TestSupport::LogCapture::Level;

// Keeps only the grant and report lines, in journal order, so that a test can compare the whole
// sequence without being disturbed by other entries.
std::vector<std::string> Grants(const Journal& journal) {
    std::vector<std::string> lines;
    for (const auto& line : journal.lines)
        if (line.starts_with("granted ") || line.starts_with("deferred ")) lines.push_back(line);
    return lines;
}

// Lists the cached transaction ids in the order the cache returns them; the tests rely on that
// being the order of arrival.
std::vector<std::string> CachedIds(const IAP::IUnprocessedPurchases& unprocessed) {
    std::vector<std::string> ids;
    for (const auto& purchase : unprocessed.GetAll())
        ids.push_back(purchase.TransactionId());
    return ids;
}

class DeferredPurchasesTest : public ::testing::Test {
protected:
    void Boot() { world.lifeCycle->BootWasCompleted(); }
    StoreWorld world;
};

TEST_F(DeferredPurchasesTest,
       AnInterruptedPurchaseIsCachedAcrossRestartsAndHandedOutOnceBootAndProductsAreReady) {
    world.UpdateProducts();
    Boot();
    // The hanging answer keeps the session open, so frames are stepped by count below instead of
    // being run to the end.
    world.backEnd->Answer(Answer{.hang = true});
    world.StartPurchase("small");
    for (int i = 0; i < 10; ++i)
        world.frames.Step();
    ASSERT_TRUE(world.purchaser->IsProcessing());

    // The game is closed while the player pays; at the next start the store delivers it.
    world.Reboot();
    // The active mark was stored when the purchase began, so it survives the restart even though
    // the session itself is lost.
    EXPECT_TRUE(world.activePurchases->HasActivePurchase(Full("small")));
    world.backEnd->Deliver(Full("small"), "paid-1");
    EXPECT_THAT(CachedIds(*world.unprocessed), ElementsAre("paid-1"));

    // Closed again before boot completed: the cache is on the device.
    world.Reboot();
    EXPECT_THAT(CachedIds(*world.unprocessed), ElementsAre("paid-1"));
    Boot();
    EXPECT_TRUE(Grants(*world.journal).empty()) << "the products are not confirmed yet";
    // Boot is already complete, so confirming the products fulfils the last condition and this
    // call itself triggers the hand-out.
    world.UpdateProducts();
    // The grant comes before the report, and the trailing number counts the observers that granted
    // the purchase: 1 here, 0 when none could.
    EXPECT_THAT(Grants(*world.journal), ElementsAre("granted paid-1", "deferred paid-1 1"));
    EXPECT_TRUE(world.journal->Has("unvalidated paid-1 "));
    EXPECT_FALSE(world.activePurchases->HasActivePurchase(Full("small")));
    EXPECT_TRUE(world.unprocessed->GetAll().empty());

    world.Reboot();
    // Clearing the old lines makes sure that any grant found below was made after this restart.
    world.journal->lines.clear();
    Boot();
    world.UpdateProducts();
    EXPECT_TRUE(Grants(*world.journal).empty()) << "handed out once";
}

TEST_F(DeferredPurchasesTest, ACachedPurchaseGoesOutAtBootWhenTheProductsAreAlreadyConfirmed) {
    world.UpdateProducts();
    // The products are confirmed but boot is not complete, so the delivery must wait in the cache.
    // This is the reverse of the order in the test above.
    world.backEnd->Deliver(Full("small"), "early");
    EXPECT_TRUE(Grants(*world.journal).empty());
    Boot();
    EXPECT_THAT(Grants(*world.journal), ElementsAre("granted early", "deferred early 1"));

    world.journal->lines.clear();
    // With every condition already met, a delivery is handed out within the call, without a
    // further signal or frame.
    world.backEnd->Deliver(Full("large"), "later");
    EXPECT_THAT(Grants(*world.journal), ElementsAre("granted later", "deferred later 1"))
        << "at once, after boot";
}

TEST_F(DeferredPurchasesTest, APurchaseReportedDuringAnotherSessionGoesOutWhenThatSessionSettles) {
    world.UpdateProducts();
    Boot();
    world.backEnd->Answer(Answer{.transactionId = "own", .hang = true});
    world.StartPurchase("large");
    for (int i = 0; i < 10; ++i)
        world.frames.Step();
    // The cache tells purchases apart by transaction id and not by product: both ids for small are
    // kept, while the repeated "pending-2" is dropped. Three deliveries therefore leave two
    // entries.
    world.backEnd->Deliver(Full("small"), "pending-1");
    world.backEnd->Deliver(Full("small"), "pending-2");
    world.backEnd->Deliver(Full("small"), "pending-2");
    EXPECT_TRUE(Grants(*world.journal).empty()) << "held while the purchaser runs";
    EXPECT_THAT(CachedIds(*world.unprocessed), ElementsAre("pending-1", "pending-2"));

    // Lets the hanging purchase finish; once the session has settled, the purchases held back
    // meanwhile are handed out in their order of arrival.
    world.backEnd->Release();
    world.frames.RunToEnd();
    // Both purchases of one product go out; the session's own report is dropped.
    EXPECT_THAT(Grants(*world.journal), ElementsAre("granted pending-1", "deferred pending-1 1",
                                                    "granted pending-2", "deferred pending-2 1"));
    EXPECT_TRUE(world.unprocessed->GetAll().empty());

    // The store repeating its report of the settled purchase later is no new purchase.
    world.backEnd->Deliver(Full("large"), "own");
    // Still the four lines of the two pending purchases. The id "own" belongs to a settled
    // session, so its late repeat is neither granted nor cached.
    EXPECT_EQ(Grants(*world.journal).size(), 4u);
    EXPECT_TRUE(world.unprocessed->GetAll().empty());
}

TEST_F(DeferredPurchasesTest, APurchaseNoObserverCanGrantStaysCachedForTheNextHandOut) {
    world.UpdateProducts();
    Boot();
    // The observer stays registered but cannot grant, which is a different case from having no
    // observer at all.
    world.granter->able = false;
    TestSupport::LogCapture log;
    world.backEnd->Deliver(Full("small"), "orphan");
    // The attempt is reported with a count of 0 and logged as one error, yet the purchase stays
    // cached, because removing it would lose something the player has paid for.
    EXPECT_THAT(Grants(*world.journal), ElementsAre("deferred orphan 0"));
    EXPECT_THAT(CachedIds(*world.unprocessed), ElementsAre("orphan"));
    EXPECT_EQ(log.Count(Level::Error), 1);

    world.granter->able = true;
    // Raising the signal starts another hand-out over the cache; no new delivery from the store is
    // needed.
    world.updater->StoreProductsUpdated().Raise();
    EXPECT_THAT(Grants(*world.journal),
                ElementsAre("deferred orphan 0", "granted orphan", "deferred orphan 1"));
    EXPECT_TRUE(world.unprocessed->GetAll().empty());
}

TEST_F(DeferredPurchasesTest, PurchasesOfUnknownOrInactiveProductsAreKeptNotIgnored) {
    world.UpdateProducts();
    Boot();
    TestSupport::LogCapture log;
    // Not started on this device (no active purchase), but paid: handed out all the same.
    ASSERT_FALSE(world.activePurchases->HasActivePurchase(Full("large")));
    world.backEnd->Deliver(Full("large"), "elsewhere");
    EXPECT_THAT(Grants(*world.journal), ElementsAre("granted elsewhere", "deferred elsewhere 1"));

    // A product the catalogue does not hold cannot be granted now; it waits for the next one.
    world.backEnd->Deliver(Full("retired"), "old");
    // An unknown product is logged as an error and gets no "deferred" line, since no observer was
    // asked.
    EXPECT_EQ(log.Count(Level::Error), 1);
    EXPECT_THAT(CachedIds(*world.unprocessed), ElementsAre("old"));
    world.updater->StoreProductsUpdated().Raise();
    // A further hand-out with the same catalogue must leave the purchase in the cache. The two
    // lines counted below both belong to "elsewhere".
    EXPECT_THAT(CachedIds(*world.unprocessed), ElementsAre("old"));
    EXPECT_EQ(Grants(*world.journal).size(), 2u);
}

// An empty id is treated like any other id, so a second purchase with an empty id counts as a
// duplicate even for another product. The first one, for small, is kept, and clearing the cache
// also makes the empty id acceptable again.
TEST_F(DeferredPurchasesTest, AnEmptyTransactionIdBlocksTheNextEmptyOneUntilTheCacheIsCleared) {
    world.backEnd->Deliver(Full("small"), "");
    world.backEnd->Deliver(Full("large"), "");
    ASSERT_EQ(world.unprocessed->GetAll().size(), 1u);
    EXPECT_EQ(world.unprocessed->GetAll()[0].ProductIdentifier, Full("small"));
    world.unprocessed->Clear();
    world.backEnd->Deliver(Full("large"), "");
    EXPECT_EQ(world.unprocessed->GetAll().size(), 1u);
}

TEST_F(DeferredPurchasesTest, BootWithoutAnyObserverIsAnError) {
    // Needs a world of its own, whose notifier is replaced by one on which no observer has been
    // registered.
    StoreWorld bare;
    bare.notifier =
        std::make_shared<IAP::DeferredPurchaseNotifier>(bare.activePurchases, bare.reporter, bare.unprocessed,
                                                        bare.products, *bare.scheduler, *bare.lifeCycle);
    // Caught by hand because both the type and the exact message matter; reaching the line after
    // the call means nothing was thrown.
    try {
        bare.lifeCycle->BootWasCompleted();
        ADD_FAILURE() << "no error";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "No Deferred IAP Observer is registered, please add one or more through the "
                               "IDeferredPurchaseNotifier.Regiser().");
    }
}

// ---- device records ----------------------------------------------------------------------------

class DeviceRecordsTest : public ::testing::Test {
protected:
    // Builds the full key of a device record, so the tests can read and damage the very entries
    // the classes use.
    static std::string Name(const char* key) { return std::string(IAP::Data::DeviceRecordsDomain) + key; }
    Prefs prefs;
};

TEST_F(DeviceRecordsTest, StoredPurchasesReadBackWithTheSevenTextsOfAnyStore) {
    {
        // The inner scope destroys both objects before the restart, so what is read afterwards can
        // only come from the stored records.
        IAP::UnprocessedPurchases unprocessed;
        unprocessed.Add(IAP::Data::PurchaseEventData(
            "com.x.iap.small", "session-1", std::make_shared<TestSupport::ScriptedTransaction>("t1", "small"),
            PurchaseStatus::Succeeded, "ec-9"));
        IAP::ActivePurchases active;
        // Adding the same product twice and removing it once must leave it inactive: the marks
        // behave as a set, not as a counter.
        active.Add("com.x.iap.small");
        active.Add("com.x.iap.small");
        active.Add("com.x.iap.large");
        active.Remove("com.x.iap.small");
    }
    prefs.Restart();
    IAP::UnprocessedPurchases unprocessed;
    auto all = unprocessed.GetAll();
    ASSERT_EQ(all.size(), 1u);
    const auto& purchase = all[0];
    EXPECT_EQ(purchase.ProductIdentifier, "com.x.iap.small");
    EXPECT_EQ(purchase.SessionId, "session-1");
    EXPECT_EQ(purchase.Status, PurchaseStatus::Succeeded);
    EXPECT_EQ(purchase.EconomyChangeId, "ec-9");
    const auto& t = *purchase.TransactionData;
    // The transaction's own product id, "small", is stored apart from the purchase's full
    // identifier and must not be overwritten by it.
    EXPECT_EQ(t.ProductId(), "small");
    EXPECT_EQ(t.Id(), "t1");
    EXPECT_EQ(t.Receipt(), "receipt-t1");
    EXPECT_EQ(t.Signature(), "signature-t1");
    EXPECT_EQ(t.OrderId(), "order-t1");
    EXPECT_EQ(t.Info(), "info-t1");
    // Reads back as absent and not as an empty text, a difference that callers can see.
    EXPECT_EQ(t.JwsRepresentation(), std::nullopt);
    EXPECT_TRUE(unprocessed.HasPurchase("t1"));

    IAP::ActivePurchases active;
    EXPECT_FALSE(active.HasActivePurchase("com.x.iap.small"));
    EXPECT_TRUE(active.HasActivePurchase("com.x.iap.large"));
    // Compares the literal text, so a change to the stored format that would strand existing
    // records fails here.
    EXPECT_EQ(KorvanePlayerPrefs::GetSignedString(Name("CurrentActivePurchases"), ""),
              R"({"CurrentActivePurchases":["com.x.iap.large"]})");
}

TEST_F(DeviceRecordsTest, AnUnreadableRecordIsKeptAsideOnceAndStartsEmpty) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> store;
    };
    // The three cases fail at different stages. The first is written with the plain setter and so
    // lacks a valid signature, the second is signed but is JSON cut short, and the third is
    // signed, valid JSON that holds an array where an object is expected.
    const std::vector<Case> cases = {
        {"tampered",
         [](const std::string& name) {
             KorvanePlayerPrefs::SetString(name, R"({"Purchases":[]})"
                                                 "edited");
         }},
        {"not JSON",
         [](const std::string& name) { KorvanePlayerPrefs::SetSignedString(name, "{\"Purchases\":[{"); }},
        {"no such record",
         [](const std::string& name) { KorvanePlayerPrefs::SetSignedString(name, "[1,2,3]"); }},
    };
    const std::string name = Name("CachedUnprocessedPurchases");
    for (const Case& c : cases) {
        // Both keys are cleared for each case, because a copy left by the previous one would stop
        // the new text from being kept aside.
        KorvanePlayerPrefs::DeleteKey(name);
        KorvanePlayerPrefs::DeleteKey(name + ".KeptAside");
        c.store(name);
        // Read with the plain getter, so the comparison covers the exact stored text whatever its
        // signature.
        const std::string stored = KorvanePlayerPrefs::GetString(name);
        TestSupport::LogCapture log;
        {
            IAP::UnprocessedPurchases unprocessed;
            EXPECT_TRUE(unprocessed.GetAll().empty()) << c.what;
            // Adding after the failed load writes a new record under the same key, so the
            // unreadable text survives only in the copy under the other key.
            unprocessed.Add(IAP::Data::PurchaseEventData(
                "p", "", std::make_shared<TestSupport::ScriptedTransaction>("new"), PurchaseStatus::Succeeded,
                ""));
        }
        // The single error comes from the failed load; the query and the Add that follow must not
        // log another.
        EXPECT_EQ(log.Count(Level::Error), 1) << c.what;
        EXPECT_EQ(KorvanePlayerPrefs::GetString(name + ".KeptAside"), stored) << c.what;

        // A second bad load keeps the first copy.
        KorvanePlayerPrefs::SetString(name, "garbage");
        // Construction alone loads the record, and no other call is needed. The copy must still
        // hold the first text and not "garbage", since the earliest one may contain real
        // purchases.
        IAP::UnprocessedPurchases again;
        EXPECT_EQ(KorvanePlayerPrefs::GetString(name + ".KeptAside"), stored) << c.what;
    }
}

} // namespace

} // namespace DeferredPurchasesTest
