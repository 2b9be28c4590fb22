/*
 * Runs purchases from start to result against a scripted store side, with stepped frames and a
 * fake clock in place of real time. A usual test fetches the products first, scripts the store's
 * next answer, starts a purchase and steps frames until its result box is filled, then compares
 * the status with the store's confirmed and unconfirmed counts. The store side outlives a reboot
 * of the world, so an order left unconfirmed comes back when the products are next fetched. The
 * recovery tests also switch the connection off and on and count how often purchases are fetched.
 */
#include "tests/economy/in_app_purchase/StoreWorld.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace EngineStoreTest {

namespace IAP = KorvaneModules::InAppPurchase;

namespace {

using namespace InAppStoreTests;
using IAP::Data::PurchaseStatus;
using Outcome = Sdk::Store::PurchaseScript::Outcome;
using Reason = Sdk::Store::PurchaseFailureReason;
using ::testing::ElementsAre;

// Keeps the journal lines that record a grant and drops the rest. A purchase answered to its own
// session writes no such line, so the count tells how many orders were delivered outside a
// purchase.
std::vector<std::string> Grants(const Journal& journal) {
    std::vector<std::string> lines;
    for (const auto& line : journal.lines)
        if (line.starts_with("granted ")) lines.push_back(line);
    return lines;
}

class EngineStoreTest : public ::testing::Test {
protected:
    // Follows the pointer on each call, because a test may put another store side into the world;
    // a reference kept from before would still mean the replaced one.
    Sdk::Store::StoreSide& Side() { return *world.storeSide; }
    StoreWorld world{true};
};

TEST_F(EngineStoreTest, APaidPurchaseSucceedsWithItsGooglePlayReceiptAndIsConfirmed) {
    // The parsed price comes from the store's answer, so the products are fetched before anything
    // is read or bought. No script is set: the store's default answer is a paid order.
    world.UpdateProducts();
    ASSERT_TRUE(world.products->HasStoreReadyProducts());
    EXPECT_EQ(world.Product("large")->FormattedPrice(), "$4.99");
    EXPECT_DOUBLE_EQ(world.Product("large")->GetParsedLocalPrice(), 4.99);

    const auto result = world.Buy("small");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), PurchaseStatus::Succeeded);
    // The transaction carries the full product id, while its own id and the order id are two
    // separate values, one beginning with "token-" and the other with "GPA.".
    EXPECT_EQ(result->TransactionData()->ProductId(), Full("small"));
    EXPECT_TRUE(result->TransactionData()->Id()->starts_with("token-"));
    EXPECT_TRUE(result->TransactionData()->OrderId()->starts_with("GPA."));
    // Confirming moves the order out of the unconfirmed ones. An order left there would come back
    // after the next start.
    EXPECT_EQ(Side().ConfirmedCount(), 1);
    EXPECT_EQ(Side().UnconfirmedCount(), 0);
    EXPECT_FALSE(world.service->IsProcessingPurchase());
    EXPECT_TRUE(Grants(*world.journal).empty()) << "a purchase of its session is not handed out again";
}

struct FailureCase {
    const char* name;
    Sdk::Store::PurchaseScript script;
    PurchaseStatus status;
    // The script's details win over the name of the reason: ExistingPurchasePending with "busy"
    // gives "busy", while PaymentDeclined without details gives "PaymentDeclined". An unreadable
    // receipt has a text of its own.
    std::string error;
};

// All cases share one world, so each purchase after the first also shows that the failure before
// it left the service free to start another.
TEST_F(EngineStoreTest, StoreFailuresMapToTheirStatusesAndMessages) {
    const std::vector<FailureCase> cases = {
        {"cancel online",
         {.outcome = Outcome::UserCancelled, .details = "The user backed out"},
         PurchaseStatus::Cancelled,
         "The user backed out"},
        {"declined",
         {.outcome = Outcome::Failed, .reason = Reason::PaymentDeclined},
         PurchaseStatus::Failed,
         "PaymentDeclined"},
        {"pending elsewhere",
         {.outcome = Outcome::Failed, .reason = Reason::ExistingPurchasePending, .details = "busy"},
         PurchaseStatus::AnotherPurchaseInProgress,
         "busy"},
        {"unknown online",
         {.outcome = Outcome::Failed, .reason = Reason::Unknown},
         PurchaseStatus::Failed,
         "Unknown"},
        {"malformed receipt",
         {.outcome = Outcome::MalformedReceipt},
         PurchaseStatus::Failed,
         "The store's receipt for this order could not be read."},
        {"empty receipt",
         {.outcome = Outcome::EmptyReceipt},
         PurchaseStatus::Failed,
         "The store's receipt for this order could not be read."},
    };
    world.UpdateProducts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A script serves one purchase and is then used up, which is why the unscripted purchase
        // after the loop is paid.
        Side().Script(c.script);
        const auto result = world.Buy("small");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Status(), c.status);
        EXPECT_EQ(result->Error(), c.error);
        EXPECT_FALSE(world.service->IsProcessingPurchase());
    }
    EXPECT_EQ(Side().ConfirmedCount(), 0) << "an order whose receipt cannot be read is never confirmed";
    // The failures were that purchase's only: the next one is paid.
    EXPECT_EQ(world.Buy("small")->Status(), PurchaseStatus::Succeeded);
}

// A player who cancels at the store's sheet is told of in one warning line, not in an error block
// of the order's details; a failed payment is still an error.
TEST_F(EngineStoreTest, ACancelledPurchaseIsOneWarningLine) {
    world.UpdateProducts();
    {
        // The inner block ends this capture before the second one starts, so the cancel's warning
        // and the decline's error are counted apart.
        TestSupport::LogCapture log;
        Side().Script({.outcome = Outcome::UserCancelled, .details = "The user backed out"});
        ASSERT_EQ(world.Buy("small")->Status(), PurchaseStatus::Cancelled);
        // Asserted, not just expected, because front() on an empty list is undefined.
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_THAT(log.Warnings().front(), ::testing::StartsWith("Fail event received - Session: "));
        EXPECT_THAT(log.Warnings().front(),
                    ::testing::EndsWith("Product: " + Full("small") +
                                        ", Status: Cancelled, Msg: The user backed out"));
        EXPECT_TRUE(log.Errors().empty());
    }
    TestSupport::LogCapture log;
    Side().Script({.outcome = Outcome::Failed, .reason = Reason::PaymentDeclined});
    ASSERT_EQ(world.Buy("small")->Status(), PurchaseStatus::Failed);
    EXPECT_EQ(log.Errors().size(), 1u) << "a declined payment's order details";
}

TEST_F(EngineStoreTest, ADeferredPurchaseWaitsAndSucceedsWhenTheStorePaysIt) {
    world.UpdateProducts();
    // A deferred order is neither paid nor failed: over thirty frames, 3 s of fake time at 0.1 s a
    // frame, the result box stays empty and the service stays busy.
    Side().Script({.outcome = Outcome::Deferred});
    // StartPurchase hands back the result box while the purchase is still open, so the waiting
    // state can be examined; Buy returns the finished result.
    auto result = world.StartPurchase("large");
    for (int i = 0; i < 30; ++i)
        world.frames.Step();
    EXPECT_FALSE(result->value);
    EXPECT_TRUE(world.service->IsProcessingPurchase());

    Side().CompleteDeferred();
    ASSERT_TRUE(world.frames.RunToEnd());
    ASSERT_TRUE(result->value);
    EXPECT_EQ(result->value->Status(), PurchaseStatus::Succeeded);
    EXPECT_EQ(Side().ConfirmedCount(), 1);
}

TEST_F(EngineStoreTest, APurchasePaidBeforeAKillIsDeliveredOnceAfterTheNextStart) {
    world.UpdateProducts();
    world.lifeCycle->BootWasCompleted();
    // The store takes the payment but its answer is lost, so after ten frames the order exists
    // unconfirmed, which is the state a killed app leaves behind.
    Side().Script({.lose = true});
    world.StartPurchase("small");
    for (int i = 0; i < 10; ++i)
        world.frames.Step();
    ASSERT_EQ(Side().UnconfirmedCount(), 1);

    world.Reboot();
    world.UpdateProducts(); // the products fetched, the store's orders come back
    EXPECT_TRUE(Grants(*world.journal).empty()) << "held until boot completes";
    world.lifeCycle->BootWasCompleted();
    EXPECT_EQ(Grants(*world.journal).size(), 1u);
    EXPECT_EQ(Side().ConfirmedCount(), 1);

    world.Reboot();
    // Emptied so that the line of the first delivery cannot be counted as a second one.
    world.journal->lines.clear();
    world.UpdateProducts();
    world.lifeCycle->BootWasCompleted();
    EXPECT_TRUE(Grants(*world.journal).empty()) << "a confirmed order is not delivered again";
}

TEST_F(EngineStoreTest, AReleaseBuildHasNoStoreAndGrantsNothing) {
    // Replaced before the reboot, so that the services built by the reboot meet a store that is
    // unavailable.
    world.storeSide = std::make_shared<Sdk::Store::StoreSide>(false);
    world.Reboot();
    TestSupport::LogCapture log;
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<const IAP::Results::IResult>>>();
    world.frames.Start(world.initializer->WaitForStoreInitialization(15, box));
    ASSERT_TRUE(world.frames.RunToEnd());
    ASSERT_TRUE(box->value);
    EXPECT_FALSE(box->value->Succeeded());
    // A failed start reaches the caller as a failed result with the cause in its text, not as an
    // exception.
    EXPECT_EQ(box->value->Error(), "Initialization task faulted: Billing is unavailable on this device.");

    // Straight to the service, as a purchase past a failed start would reach it.
    std::string failure;
    // The handler writes to failure by reference. The string is declared first and so outlives the
    // subscription.
    auto sub = world.service->OnPurchaseFailedEvent().Subscribe(
        [&](const IAP::PurchaseFailResult& f) { failure = f.Message; });
    // No frame is stepped between this call and the checks, so the failure event has to be raised
    // inside Purchase itself.
    world.service->Purchase(world.Product("small"));
    EXPECT_EQ(failure, "The store is not available in this build.");
    EXPECT_FALSE(world.service->IsProcessingPurchase());
    EXPECT_EQ(Side().UnconfirmedCount(), 0);
    EXPECT_EQ(Side().ConfirmedCount(), 0);

    // And through the store core: the purchase ends failed at its start, nothing granted.
    const auto result = world.Buy("small");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), PurchaseStatus::Failed);
    EXPECT_TRUE(Grants(*world.journal).empty());
    EXPECT_EQ(Side().ConfirmedCount(), 0);
}

TEST_F(EngineStoreTest, InitializationAnswersAtOnceWhenReadyAndTimesOutWhenTheStoreNeverConnects) {
    auto box = [] {
        return std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<const IAP::Results::IResult>>>();
    };
    // Never connects: 1.5 s of frames of 0.1 s.
    Side().HoldConnect();
    auto waiting = box();
    world.frames.Start(world.initializer->WaitForStoreInitialization(1.5f, waiting));
    int frames = 0;
    // The cap of 100 frames turns a wait that does not end into a failed check instead of a
    // hanging test.
    while (!world.frames.fiber.IsTerminated() && frames < 100) {
        world.frames.Step();
        ++frames;
    }
    ASSERT_TRUE(waiting->value);
    EXPECT_EQ(waiting->value->Error(), "Initialization timed out.");
    // 1.5 s at 0.1 s a frame makes 15 frames; the upper bound leaves three more for starting and
    // ending the wait.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 18);

    // A second start while the first still connects: already initialised, success at once.
    TestSupport::LogCapture log;
    auto again = box();
    world.frames.Start(world.initializer->WaitForStoreInitialization(15, again));
    world.frames.Step();
    ASSERT_TRUE(again->value) << "answered in the step that asks the service";
    // The connection is still held back, so success here means that initialisation was already
    // begun, not that the store is connected.
    EXPECT_TRUE(again->value->Succeeded());
    EXPECT_TRUE(log.Logged("[EngineIAPService] Already initialized, skipping."));
}

TEST_F(EngineStoreTest, ProductTypesAndFailureReasonsFollowTheirTables) {
    using Type = Sdk::Store::ProductType;
    EXPECT_EQ(IAP::EngineIAPService::GetProductTypeFrom("Consumable"), Type::Consumable);
    EXPECT_EQ(IAP::EngineIAPService::GetProductTypeFrom("Non-Consumable"), Type::NonConsumable);
    EXPECT_EQ(IAP::EngineIAPService::GetProductTypeFrom("Auto-Renewable Subscription"), Type::Subscription);
    EXPECT_EQ(IAP::EngineIAPService::GetProductTypeFrom(""), Type::Consumable);
    // The whole configured spelling has to match. "Subscription" alone is not in the table and
    // falls back to Consumable, unlike "Auto-Renewable Subscription".
    EXPECT_EQ(IAP::EngineIAPService::GetProductTypeFrom("Subscription"), Type::Consumable);

    world.products->UpdateFromConfig(Configured({Info("small"), Info("large")}));
    // Set before the fetch, because the type goes to the store with the product. The fetched types
    // then follow the configured order, small before large.
    world.Product("large")->KorvaneInfo.ProductType = "Non-Consumable";
    world.UpdateProducts();
    EXPECT_THAT(Side().FetchedTypes(), ElementsAre(Type::Consumable, Type::NonConsumable));
}

TEST_F(EngineStoreTest, OrdersOutsideThePurchaseAreDeliveredOrLeftAsTheirDataAllows) {
    world.UpdateProducts();
    world.lifeCycle->BootWasCompleted();
    // Paid elsewhere: delivered with no session and confirmed.
    Side().AddUnconfirmedOrder(Full("small"));
    // The reboot and the next fetch bring the waiting order back. The listener is subscribed
    // between the two, or its event would be missed.
    world.Reboot();
    std::vector<std::string> sessions;
    auto sub = world.listener->PurchaseSucceededEvent().Subscribe(
        [&](const IAP::Data::PurchaseEventData& e) { sessions.push_back(e.SessionId); });
    world.UpdateProducts();
    EXPECT_THAT(sessions, ElementsAre(""));
    EXPECT_EQ(Side().ConfirmedCount(), 1);

    // A pending order that names no product fails the purchase in progress and is not confirmed.
    Side().Script({.outcome = Outcome::NoProducts});
    const auto result = world.Buy("small");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status(), PurchaseStatus::Failed);
    // Still the one confirmation of the earlier order; the order without products added none.
    EXPECT_EQ(Side().ConfirmedCount(), 1);
}

TEST_F(EngineStoreTest,
       AnotherProductsOrderDuringAPurchaseIsDeliveredAsUnconsumedAndTheRunningPurchaseStillEnds) {
    world.UpdateProducts();
    world.lifeCycle->BootWasCompleted();
    // The store keeps its answer back until AnswerHeld, which leaves time for the other order to
    // arrive in the middle of the purchase.
    Side().Script({.hold = true});
    auto result = world.StartPurchase("small");
    ASSERT_TRUE(world.frames.StepUntil([&] { return Side().PurchaseCalls() == 1; }));
    Side().AddUnconfirmedOrder(Full("large"));
    world.storeSide->Disconnect("connection reset"); // a purchase is active: purchases are fetched
    // The first fetch came with the products, the second from the disconnect.
    EXPECT_EQ(Side().FetchPurchasesCalls(), 2);
    EXPECT_FALSE(world.service->IsProcessingPurchase())
        << "an unrelated order clears the purchase in progress";
    EXPECT_FALSE(result->value) << "another product's success does not answer this session";

    // The session still waits for its own product's answer although the service's flag is already
    // cleared, so the late answer ends it as a success.
    Side().AnswerHeld();
    ASSERT_TRUE(world.frames.RunToEnd());
    ASSERT_TRUE(result->value);
    EXPECT_EQ(result->value->Status(), PurchaseStatus::Succeeded);
    // One confirmation for the large order and one for the small.
    EXPECT_EQ(Side().ConfirmedCount(), 2);
}

// One way a purchase can fail, what the network does around it, and the status the buyer must see
// once recovery has ended or was not begun.
struct RecoveryCase {
    const char* name;
    Sdk::Store::PurchaseScript script;
    bool paidAnyway;       // the store holds the order although it reported the failure
    double offlineSeconds; // < 0: online all along; a large value: the network never returns
    PurchaseStatus status;
};

// Each case builds its own world, since orders, fetch counts and the clock would otherwise carry
// over from one case to the next.
TEST(EngineStoreRecoveryTest, RecoveryWaitsForTheNetworkFetchesOnceAndSucceedsOrGivesUp) {
    const std::vector<RecoveryCase> cases = {
        {"cancel offline, back after 10 s, paid",
         {.outcome = Outcome::UserCancelled},
         true,
         10,
         PurchaseStatus::Succeeded},
        {"cancel offline, never back",
         {.outcome = Outcome::UserCancelled},
         true,
         1000,
         PurchaseStatus::Cancelled},
        {"cancel offline, back, nothing comes",
         {.outcome = Outcome::UserCancelled},
         false,
         2,
         PurchaseStatus::Cancelled},
        {"duplicate online",
         {.outcome = Outcome::DuplicateTransaction},
         false,
         -1,
         PurchaseStatus::Succeeded},
        {"unknown offline, back, paid",
         {.outcome = Outcome::Failed, .reason = Reason::Unknown},
         true,
         3,
         PurchaseStatus::Succeeded},
        {"declined offline: no recovery",
         {.outcome = Outcome::Failed, .reason = Reason::PaymentDeclined},
         true,
         3,
         PurchaseStatus::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWorld world{true};
        auto& side = *world.storeSide;
        world.UpdateProducts();
        world.lifeCycle->BootWasCompleted();
        // The product fetch has already fetched purchases, so only the difference from this count
        // belongs to the recovery.
        const int fetchesBefore = side.FetchPurchasesCalls();
        // Added after the products were fetched, so the order stays unseen until the recovery
        // fetches purchases.
        if (c.paidAnyway) side.AddUnconfirmedOrder(Full("small"));
        auto script = c.script;
        // Held so that the network can be dropped after the store was asked and before it answers.
        script.hold = true;
        side.Script(script);
        auto result = world.StartPurchase("small");
        ASSERT_TRUE(world.frames.StepUntil([&] { return side.PurchaseCalls() == 1; }));
        // The network drops as the store answers.
        world.connection->connected = c.offlineSeconds < 0;
        const auto started = world.clock->UtcNow();
        side.AnswerHeld();
        // A declined payment is final even when offline; every other case in the table goes
        // through recovery.
        const bool recovers = c.script.reason != Reason::PaymentDeclined;
        // Cases whose network returns in time, after 10, 2 or 3 s, are examined while still
        // offline. The online case (-1) and the one that stays offline (1000) go straight to the
        // end.
        if (c.offlineSeconds >= 0 && c.offlineSeconds < 100) {
            world.frames.StepFor(c.offlineSeconds);
            // While recovery runs the buyer has no result yet; the declined case already has one.
            EXPECT_EQ(!result->value, recovers);
            EXPECT_EQ(world.recovery->IsRecoveryInProgress(), recovers);
            world.connection->connected = true;
        }
        ASSERT_TRUE(world.frames.RunToEnd());
        ASSERT_TRUE(result->value);
        EXPECT_EQ(result->value->Status(), c.status);
        // One fetch once the network is there, whether or not it finds a paid order. No fetch for
        // a declined payment or when recovery gives up offline.
        EXPECT_EQ(side.FetchPurchasesCalls() - fetchesBefore, recovers && c.offlineSeconds < 100 ? 1 : 0);
        if (c.offlineSeconds >= 100) {
            const double waited = (world.clock->UtcNow() - started).TotalSeconds();
            // Recovery gives up after 30 s without a network, and the original cancellation then
            // becomes the result.
            EXPECT_GE(waited, 30);
            EXPECT_LT(waited, 31);
        }
        EXPECT_FALSE(world.recovery->IsRecoveryInProgress());
    }
}

TEST_F(EngineStoreTest, ASecondFailureDuringRecoveryIsIgnoredAndAResumeFetchesOnce) {
    TestSupport::LogCapture log;
    world.UpdateProducts();
    int fetches = 0;
    // Replaces the real fetch with a counter, so the handler is tested without the store
    // answering.
    world.recovery->SetFetchPurchasesAction([&] { ++fetches; });
    int first = 0, second = 0;
    world.connection->connected = false;
    world.recovery->StartNetworkRecovery(Full("small"), [&] { ++first; });
    // The second product's callback is dropped, not queued: only the first recovery reports that
    // it gave up.
    world.recovery->StartNetworkRecovery(Full("large"), [&] { ++second; });
    EXPECT_TRUE(log.Logged("[PurchaseRecoveryHandler::StartNetworkRecovery] Recovery already in progress"));
    // Just past the 30 s limit. The network stayed down, so the handler gives up without a fetch.
    world.frames.StepFor(31);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(fetches, 0);

    int noId = 0;
    world.recovery->StartNetworkRecovery("", [&] { ++noId; });
    EXPECT_EQ(noId, 1) << "no product to wait for: given up at once";

    // Resumes: only with a purchase in progress, once per resume.
    world.lifeCycle->ApplicationWillEnterForeground().Raise();
    EXPECT_EQ(fetches, 0);
    // From here until the completion notice, a resume or a lost store connection fetches at once,
    // even though the network is still marked as down.
    world.recovery->NotifyPurchaseStarted(Full("small"));
    world.lifeCycle->ApplicationWillEnterForeground().Raise();
    world.lifeCycle->ApplicationWillEnterForeground().Raise();
    EXPECT_EQ(fetches, 2);
    world.recovery->OnStoreDisconnected("lost");
    EXPECT_EQ(fetches, 3);
    // With the purchase over, a further disconnect leaves the count at 3.
    world.recovery->NotifyPurchaseCompleted();
    world.recovery->OnStoreDisconnected("lost");
    EXPECT_EQ(fetches, 3);
}

} // namespace

} // namespace EngineStoreTest
