/*
 * Drives the purchase flow over a scripted store back end and checks the result, the journal of
 * outside calls and the guards left behind. Each fixture test starts from a StoreWorld whose
 * start-up product update has run and whose journal is empty, scripts the back end, then runs the
 * purchase frame by frame on a fake clock. Two plain tests at the end need no such world: they
 * check how initialization outcomes become results and how the paying flag is saved and merged.
 */
#include "tests/economy/in_app_purchase/StoreWorld.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace StoreTest {

namespace IAP = KorvaneModules::InAppPurchase;

namespace {

using namespace InAppStoreTests;
using IAP::Data::PurchaseStatus;
using Answer = TestSupport::ScriptedStore::PurchaseAnswer;
using ::testing::ElementsAre;

class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        world.UpdateProducts();
        // Subscribed only after the product update; the journal is cleared last so that exact
        // comparisons see nothing but the test's own calls.
        succeeded =
            world.store->PurchaseSucceededEvent().Subscribe([this](const IAP::Results::SucceededPurchase& p) {
                // std::to_string writes 0.99 as "0.990000", so the first four characters give
                // "0.99".
                world.journal->Add("event " + p.FullIdentifer + " " + std::to_string(p.Price).substr(0, 4) +
                                   " " + (p.SessionId.empty() ? "no session" : "session"));
            });
        world.journal->lines.clear();
    }
    // The session, the processing flag and the session id are kept by three different objects, so
    // one of them could stay set while the others are released.
    void ExpectIdle() {
        EXPECT_FALSE(world.store->IsSessionActive());
        EXPECT_FALSE(world.purchaser->IsProcessing());
        EXPECT_EQ(world.sessionId->SessionId(), "");
    }

    StoreWorld world;
    // Declared after world and therefore destroyed before it.
    Engine::Subscription succeeded;
};

TEST_F(StoreTest, AFirstPurchaseIsReportedAsFirstThenMarksThePayingUserAndRaisesTheEventInOrder) {
    TestSupport::LogCapture log;
    auto result = world.Buy("small");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Status(), PurchaseStatus::Succeeded);
    EXPECT_EQ(result->TransactionData()->Id(), "txn-1");
    // A filled id shows that a session was opened; the purchase refused by the flow in a later
    // test carries an empty one.
    EXPECT_EQ(result->SessionId().size(), 36u);
    // The whole list is compared, so an extra call fails as well as a wrong order. "first" must
    // come before "saved paying 1", and the event must be raised while the view is still up.
    // "ec-1" is the default economy change id of Buy.
    EXPECT_THAT(world.journal->lines,
                ElementsAre("view shown", "started " + Full("small"), "first txn-1", "succeeded txn-1",
                            "unvalidated txn-1 ec-1", "saved paying 1",
                            "event " + Full("small") + " 0.99 session", "view closed"));
    EXPECT_TRUE(world.user->IsPayingUser());
    EXPECT_FALSE(world.activePurchases->HasActivePurchase(Full("small")));
    EXPECT_TRUE(world.unprocessed->GetAll().empty())
        << "the session's own store report is dropped at settling";
    ExpectIdle();
    EXPECT_TRUE(log.Logged("IAPFlow: Product removed from active purchases - Product: " + Full("small") +
                           ", Status: Succeeded"));

    // Without this clear, the "saved paying 1" of the first purchase would still be in the journal
    // and fail the last check below.
    world.journal->lines.clear();
    EXPECT_EQ(world.Buy("large")->Status(), PurchaseStatus::Succeeded);
    EXPECT_FALSE(world.journal->Has("first txn-2"));
    EXPECT_TRUE(world.journal->Has("succeeded txn-2"));
    EXPECT_FALSE(world.journal->Has("saved paying 1")) << "already a paying user";
}

TEST_F(StoreTest, EachStoreOutcomeIsReportedByItsOwnRule) {
    // The journal field holds the expected lines without those of the progress view.
    struct Case {
        PurchaseStatus status;
        const char* error;
        std::vector<std::string> journal;
    };
    // The reporter joins a prefix and the error, so a cancellation with an empty error leaves
    // "cancelled " with its trailing space. A deferred purchase, like one already pending, is
    // journalled as started and nothing more.
    const std::vector<Case> cases = {
        {PurchaseStatus::Cancelled,
         "user cancelled",
         {"started " + Full("small"), "cancelled user cancelled"}},
        {PurchaseStatus::Cancelled, "", {"started " + Full("small"), "cancelled "}},
        {PurchaseStatus::Failed, "card declined", {"started " + Full("small"), "failed card declined"}},
        // Already pending at the store: the purchaser reports nothing.
        {PurchaseStatus::AnotherPurchaseInProgress, "pending", {"started " + Full("small")}},
        {PurchaseStatus::Deferred, "", {"started " + Full("small")}},
    };
    // All cases share one world, so each must leave the store idle, or the next purchase would be
    // refused instead of reaching its scripted answer.
    for (const Case& c : cases) {
        world.journal->lines.clear();
        world.backEnd->Answer(Answer{.status = c.status, .error = c.error});
        auto result = world.Buy("small");
        EXPECT_EQ(result->Status(), c.status);
        EXPECT_EQ(result->Error(), c.error);
        std::erase_if(world.journal->lines, [](const std::string& l) { return l.starts_with("view "); });
        EXPECT_EQ(world.journal->lines, c.journal) << IAP::Data::ToString(c.status);
        EXPECT_FALSE(world.user->IsPayingUser());
        EXPECT_FALSE(world.activePurchases->HasActivePurchase(Full("small")));
        ExpectIdle();
    }
}

TEST_F(StoreTest, AStoreThatCannotStartOrHasNoProductsFailsThePurchaseWithItsError) {
    // Set after the fixture's product update, so it is the purchase itself that meets the failing
    // initialization.
    world.backEnd->initialized = false;
    world.backEnd->initializationError = "Billing unavailable";
    auto result = world.Buy("small");
    EXPECT_EQ(result->Status(), PurchaseStatus::Failed);
    EXPECT_EQ(result->Error(), "Billing unavailable");
    EXPECT_EQ(result->SessionId().size(), 36u);
    EXPECT_TRUE(world.journal->Has("failed Billing unavailable"));
    // The purchase fails before anything is asked of the back end, yet it has a session id and is
    // reported as failed.
    EXPECT_EQ(world.backEnd->purchaseRequests, 0);

    world.backEnd->initializationError.reset();
    world.backEnd->initializationNeverAnswers = true;
    const auto start = world.clock->UtcNow();
    // Time passes only as frames are stepped: at 100 ms a frame, 15 seconds take 150 frames, well
    // inside the 2000 that RunToEnd allows.
    result = world.Buy("small");
    EXPECT_EQ(result->Error(), "Initialization timed out.");
    EXPECT_GE((world.clock->UtcNow() - start).TotalSeconds(), 15);
    EXPECT_FALSE(world.activePurchases->HasActivePurchase(Full("small")));
    ExpectIdle();
}

TEST_F(StoreTest, AStoreThatNeverConfirmsTheProductsTimesThePurchaseOut) {
    // The fixture's world has already run its product update, so this case needs a world that has
    // not. Product() can then fall back to the configured product.
    StoreWorld fresh;
    fresh.backEnd->productsFail = true;
    auto result = fresh.Buy("small");
    EXPECT_EQ(result->Status(), PurchaseStatus::Failed);
    EXPECT_EQ(result->Error(), "Timed out. Failed to request product data from In App Purchase provider.");
    EXPECT_TRUE(fresh.journal->Has(
        "failed Timed out. Failed to request product data from In App Purchase provider."));
    EXPECT_EQ(fresh.backEnd->purchaseRequests, 0);
    EXPECT_FALSE(fresh.store->IsSessionActive());
}

TEST_F(StoreTest, OfflineFailsWithoutAnalyticsAndLeavesTheActivePurchases) {
    world.connection->connected = false;
    auto result = world.Buy("small");
    EXPECT_EQ(result->Status(), PurchaseStatus::Failed);
    EXPECT_EQ(result->Error(), "No internet connection");
    EXPECT_EQ(world.backEnd->purchaseRequests, 0);
    // Unlike a failed initialization, being offline reaches the caller through the result alone
    // and leaves no failure in the journal.
    EXPECT_FALSE(world.journal->Has("failed No internet connection"));
    EXPECT_FALSE(world.activePurchases->HasActivePurchase(Full("small")));
    ExpectIdle();
}

TEST_F(StoreTest, ASecondPurchaseDuringASessionIsRefusedAtOnceWithoutViewOrAnalytics) {
    // The hanging answer keeps the first purchase open until Release, so the refusals below all
    // happen during a live session.
    world.backEnd->Answer(Answer{.hang = true});
    auto first = world.StartPurchase("small");
    // Ten frames, one second on the clock, take the flow past the view and into the purchaser; the
    // assertion stops the test if they do not.
    for (int i = 0; i < 10; ++i)
        world.frames.Step();
    ASSERT_TRUE(world.purchaser->IsProcessing());
    EXPECT_TRUE(world.activePurchases->HasActivePurchase(Full("small")));
    world.journal->lines.clear();

    auto second =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<const IAP::Results::IPurchaseResult>>>();
    // The first purchase occupies the world's own fiber, so the second runs on another that is
    // stepped by hand. Ending after a single step proves that the refusal waits for nothing.
    Fibers::Fiber other(Fibers::FiberBucket::Manual);
    other.Start(world.flows->CreatePurchaseFlow()->DoPurchase(world.Product("large"), second, "ec-2"));
    other.Step();
    ASSERT_TRUE(other.IsTerminated());
    EXPECT_EQ(second->value->Status(), PurchaseStatus::AnotherPurchaseInProgress);
    EXPECT_EQ(second->value->Error(), "In App Purchase already in progress.");
    EXPECT_EQ(second->value->SessionId(), "");

    TestSupport::LogCapture log;
    // Going to the store directly passes by the flow's own check. The log names the session that
    // is running, not a new one, next to the refused product.
    other.Start(world.store->Purchase(world.Product("large"), second, "ec-2"));
    other.Step();
    EXPECT_EQ(second->value->Status(), PurchaseStatus::AnotherPurchaseInProgress);
    EXPECT_TRUE(log.Logged("IAPFlow: Another purchase in progress - Session: " +
                           world.sessionId->SessionId() + ", Product: " + Full("large")));

    auto session = std::make_shared<IAP::Data::PurchaseSession>(world.Product("large"));
    // The purchaser has a guard of its own, reached here by skipping the store too. It answers
    // Failed instead of AnotherPurchaseInProgress and gives back the id of the session it was
    // handed.
    other.Start(world.purchaser->Purchase(session, second));
    other.Step();
    EXPECT_EQ(second->value->Status(), PurchaseStatus::Failed);
    EXPECT_EQ(second->value->Error(), "A purchase is already in progress.");
    EXPECT_EQ(second->value->SessionId(), session->Id());
    // The journal was cleared before the three refusals, so this covers them all.
    EXPECT_TRUE(world.journal->lines.empty());

    // Letting the held answer go shows that the refusals did not disturb the first purchase.
    world.backEnd->Release();
    world.frames.RunToEnd();
    EXPECT_EQ(first->value->Status(), PurchaseStatus::Succeeded);
    ExpectIdle();
}

TEST_F(StoreTest, TerminatingThePurchasingFiberLeavesNoGuardButKeepsTheProductActive) {
    world.backEnd->Answer(Answer{.hang = true});
    world.StartPurchase("small");
    for (int i = 0; i < 10; ++i)
        world.frames.Step();
    ASSERT_TRUE(world.store->IsSessionActive());
    ASSERT_TRUE(world.purchaser->IsProcessing());
    // The flow never reaches its own end here, so the guards must be released by ending the fiber.
    world.frames.fiber.Terminate();
    ExpectIdle();
    // The store may still deliver it: the interrupted purchase stays on record until then.
    EXPECT_TRUE(world.activePurchases->HasActivePurchase(Full("small")));
    // A further purchase going through shows that the guards are open in practice as well as in
    // their getters.
    EXPECT_EQ(world.Buy("large")->Status(), PurchaseStatus::Succeeded);
}

TEST_F(StoreTest, TheProgressViewStaysHalfASecondAtLeast) {
    // The store takes no frames to answer, so the half second has to come from the flow.
    world.backEnd->Answer(Answer{.frames = 0});
    const auto start = world.clock->UtcNow();
    world.Buy("small");
    EXPECT_GE((world.clock->UtcNow() - start).TotalSeconds(), 0.5);
    ASSERT_GE(world.journal->lines.size(), 2u);
    EXPECT_EQ(world.journal->lines[0], "view shown");
    EXPECT_EQ(world.journal->lines[1], "started " + Full("small")) << "the store starts once the view is up";
}

TEST(InAppResultsTest, InitializationOutcomesTurnIntoResults) {
    using namespace KorvaneModules::InAppPurchase::Results;
    auto ok = InitializeResultExtensions::ToIResult(std::make_shared<InitializationSucceededResult>());
    EXPECT_TRUE(ok->Succeeded());
    EXPECT_EQ(ok->Error(), "");
    auto failed =
        InitializeResultExtensions::ToIResult(std::make_shared<InitializationFailedResult>("no billing"));
    EXPECT_FALSE(failed->Succeeded());
    EXPECT_EQ(failed->Error(), "no billing");
    // A result type the conversion does not know; it must be refused in the same way as a null
    // pointer.
    class Other final : public IInitializationResult {};
    for (std::shared_ptr<const IInitializationResult> other :
         {std::shared_ptr<const IInitializationResult>(),
          std::shared_ptr<const IInitializationResult>(std::make_shared<Other>())}) {
        // Caught by hand so that the message can be compared as well as the type.
        try {
            InitializeResultExtensions::ToIResult(other);
            ADD_FAILURE() << "no error";
        } catch (const System::ArgumentException& e) {
            EXPECT_STREQ(e.what(), "Unknown result type");
        }
    }
}

TEST(InAppUserTest, ThePayingFlagIsSavedAndMergesByOr) {
    auto journal = std::make_shared<Journal>();
    auto settings = std::make_shared<MemorySettings>(journal);
    IAP::User user(settings);
    EXPECT_FALSE(user.IsPayingUser());
    user.MarkAsPayingUser();
    EXPECT_TRUE(settings->state->IsPayingUser);
    user.MarkAsNotPayingUser();
    EXPECT_FALSE(user.IsPayingUser());
    // Each mark saves at once, and the saved value is the new one.
    EXPECT_THAT(journal->lines, ElementsAre("saved paying 1", "saved paying 0"));

    // An empty cloud means that there is no cloud state, which is passed as a null pointer and not
    // as false.
    struct Case {
        bool mine, newest;
        std::optional<bool> cloud;
        bool merged;
    };
    // One true is enough: mine false, newest true and no cloud merge to true. Only the cases
    // without a true give false.
    for (const Case& c :
         {Case{true, false, false, true}, Case{false, false, true, true}, Case{false, true, {}, true},
          Case{false, false, false, false}, Case{false, false, {}, false}}) {
        IAP::Data::PersistableState state{c.mine}, newest{c.newest}, cloud{c.cloud.value_or(false)};
        state.MergeFromOther(&newest, c.cloud ? &cloud : nullptr);
        EXPECT_EQ(state.IsPayingUser, c.merged) << c.mine << c.newest << c.cloud.value_or(false);
    }
}

} // namespace

} // namespace StoreTest
