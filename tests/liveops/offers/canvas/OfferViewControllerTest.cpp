// One showing of the popup over the real offers and templates, with a scripted purchaser: the
// buttons are pressed while the showing waits, and what was bought comes back in the result.

#include "liveops/offers/canvas/OfferViewController.h"

#include "core/fibers/Fiber.h"
#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OfferPurchase.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>

namespace OfferViewControllerTest {

namespace {

using namespace OffersTesting;
using namespace KorvaneModules::OffersForCanvas;
using Results = IOfferViewController::PurchaseResults;

// Runs the view controller's routine on a hand-stepped fiber and checks what each showing buys,
// returns and leaves pending. A test passes button presses to the fixture's Show, which starts a
// showing, presses while the view waits and then runs the routine to its end. Purchases go to this
// scripted purchaser, which notes each request and succeeds or fails as told, while the offer
// itself keeps the count of tiers bought. Later tests run the factory's whole flow, or put pending
// purchases in the type data first, so that a showing hands them over without a view.
struct ScriptedPurchaser final : IOfferPurchaser {
    // The request is noted first, then the routine yields once, so a purchase takes more than one
    // step and the outcome is written only after it resumes. The shared pointers are taken by
    // value, which keeps the retriever and the result alive in the coroutine across that wait.
    Fibers::Routine
    DoPurchase(std::shared_ptr<IOfferBaseDataRetriever> retriever,
               std::shared_ptr<Fibers::EnumeratorResult<KorvaneModules::Purchasing::CompletedPurchaseResult>>
                   result) override {
        // Store identifier, then "#", then the tier's index: a coin tier has no identifier and
        // gives "#1", the buy-all gives "gems_all#0".
        asked.push_back(retriever->GetIAPIdentifier() + "#" + std::to_string(retriever->GetOfferIndex()));
        co_yield nullptr;
        result->value.Success = succeed;
    }
    // Read after the yield, so a test must set it before the purchase resumes.
    bool succeed = true;
    std::vector<std::string> asked;
};

class OfferViewControllerTest : public OffersFixture {
protected:
    OfferViewControllerTest() {
        RegisterOfferViewTemplates();
        templates->RegisterTemplate(std::make_shared<TemplateData>("ThreeOffers", 3, false));
        OfferViewBuilderServices services;
        services.assets = std::make_shared<AssetModel>();
        services.priceFormatter = std::make_shared<PriceFormatter>(store);
        builder = std::make_shared<OfferViewBuilder>(services);
        // The reward amounts 10, 2 and 3 differ, so an amount in a result tells which tier it came
        // from. Each tier passes a final true that the "steps" offer further down leaves out: here
        // tier 1 can be bought while tier 0 is still unclaimed, there it is locked.
        ListOffer("tiers",
                  Meta("ThreeOffers",
                       {Tier("t1", 2, "", R"([{"Type": "Coin", "Amount": 10}])", true),
                        Tier("t2", 1, "250", R"([{"Type": "Star", "Amount": 2}])", true),
                        Tier("t3", 0, "gems_big", R"([{"Type": "Star", "Amount": 3}])", true)},
                       R"("purchaseAllConfig": {"enabled": true, "iapIdentifier": "gems_all"})"),
                  clock->now - 10, clock->now + 3600);
        offer = Offer("tiers");
        Offers().offerActivation->EnsureOfferIsActivated(offer);
        offer->RefreshContent();
    }

    // Starts a showing, steps it once so the view waits, presses, then runs it out.
    Results Show(const std::function<void(OfferView&)>& press) {
        // The controller is declared before the fiber, so the fiber and the routine it runs are
        // destroyed first and never outlive the controller they use.
        OfferViewController controller(offer, builder, nullptr, purchaser, settings);
        auto result = std::make_shared<Fibers::EnumeratorResult<Results>>();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(controller.ShowView(result));
        fiber.Step();
        OfferView* view = nullptr;
        // The view is found by the name its instantiated template gets, since the controller does
        // not hand it out.
        if (auto* object = Engine::GameObject::Find("OfferViewThreeOffers(Clone)"))
            view = object->GetComponent<OfferView>();
        EXPECT_NE(view, nullptr);
        // EXPECT_NE does not stop the function, and ASSERT_NE cannot be used in one that returns a
        // value, so a missing view is guarded against here before the press.
        if (view != nullptr) press(*view);
        // The press must leave something that ends the showing, a purchase attempt or a dismissal,
        // or the routine would go on waiting.
        fiber.StepUntilTerminated();
        EXPECT_EQ(Engine::GameObject::Find("OfferViewThreeOffers(Clone)"), nullptr)
            << "the view is destroyed";
        return result->value;
    }
    // Fires the button's click event directly rather than through a pointer, so a test can also
    // press the button of a locked card. The index is not checked and must be that of an existing
    // tier.
    static void Buy(OfferView& view, int index) {
        view.Widgets()[static_cast<std::size_t>(index)]->purchaseButton->buyButton->onClick().Invoke();
    }
    // Counts on whatever the offer member points to now; the locked-tier test swaps in another
    // offer, and the count follows it.
    int Purchased() { return offer->GetPurchasedOffersCount(); }

    std::shared_ptr<OfferViewBuilder> builder;
    std::shared_ptr<ScriptedPurchaser> purchaser = std::make_shared<ScriptedPurchaser>();
    std::shared_ptr<IOffer> offer;
};

TEST_F(OfferViewControllerTest, ABuyPressedInTheFrameOfTheCloseIsBoughtAndCountsAsStoreUnlessFree) {
    Results coins = Show([](OfferView& view) {
        // Both presses happen before the fiber steps again, so the controller finds a dismissal
        // and a buy together, and the buy has to win although it came second.
        view.dismissButton->onClick().Invoke();
        Buy(view, 1);
    });
    EXPECT_TRUE(coins.Purchased);
    EXPECT_TRUE(coins.IsIap); // coins count as a paid purchase here
    ASSERT_EQ(coins.Rewards.size(), 1u);
    EXPECT_EQ(coins.Rewards[0].Amount, 2);
    EXPECT_EQ(purchaser->asked, (std::vector<std::string>{"#1"}));
    EXPECT_EQ(Purchased(), 1);

    // A second showing of the same offer, so the purchase count goes on from 1 to 2. The free tier
    // is bought but not reported as a store purchase.
    Results free = Show([](OfferView& view) { Buy(view, 0); });
    EXPECT_TRUE(free.Purchased);
    EXPECT_FALSE(free.IsIap);
    EXPECT_EQ(Purchased(), 2);
}

// Opened from the out-of-moves card, each tier's card lists the moves the purchase plays on with
// before its items; opened anywhere else, its items only.
TEST_F(OfferViewControllerTest, OutOfMovesEachCardListsThePlayOnMovesFirst) {
    auto playOn = std::make_shared<OfferPlayOnMoves>();
    OfferViewBuilderServices services;
    services.assets = std::make_shared<AssetModel>();
    services.priceFormatter = std::make_shared<PriceFormatter>(store);
    services.playOnMoves = playOn;
    OfferViewBuilder withMoves(services);
    // The builder holds the same playOn object in both passes, so changing its moves between them
    // shows that the number is read when a view is created, not when the builder is made.
    for (const std::int32_t moves : {0, 5}) {
        playOn->moves = moves;
        OfferView* view = withMoves.CreateView(offer);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->Widgets().size(), 3u);
        for (const auto& widget : view->Widgets()) {
            Engine::Transform* cells = widget->RewardLayoutPivot()->transform();
            // Each tier has a single reward: one cell with 0 moves, two with 5.
            ASSERT_EQ(cells->childCount(), moves > 0 ? 2 : 1) << moves;
            auto* first = cells->GetChild(0)->gameObject()->GetComponent<OfferRewardItem>();
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->gameObject()->name() == "PlayOnMoves", moves > 0);
            if (moves > 0) {
                EXPECT_EQ(first->amountLabel->text(), "+5\nmoves");
                // Two lines of words: the label spans the whole cell, not the amount's strip.
                auto* label = Engine::UI::RectTransform::Of(first->amountLabel->gameObject());
                auto* cell = Engine::UI::RectTransform::Of(first->gameObject());
                // No frame is stepped in this test, so the cell's rectangles are brought up to
                // date by hand before the corners are read.
                cell->SyncDown();
                const auto inner = label->GetWorldCorners();
                const auto outer = cell->GetWorldCorners();
                for (std::size_t i = 0; i < inner.size(); ++i) {
                    EXPECT_NEAR(inner[i].x, outer[i].x, 0.01f) << i;
                    EXPECT_NEAR(inner[i].y, outer[i].y, 0.01f) << i;
                }
            }
        }
        // Removed at once, because there is no later frame here in which a delayed destroy could
        // take effect before the next pass.
        Engine::Object::DestroyImmediate(view->gameObject());
    }
}

TEST_F(OfferViewControllerTest, AFailedPurchaseOrTheCloseGivesNothing) {
    purchaser->succeed = false;
    // The failed attempt ends the showing without touching the offer, so the same offer can be
    // shown again below. The single entry in asked is this attempt; the dismissal adds none.
    Results failed = Show([](OfferView& view) { Buy(view, 2); });
    EXPECT_FALSE(failed.Purchased);
    EXPECT_TRUE(failed.Rewards.empty());
    Results closed = Show([](OfferView& view) { view.dismissButton->onClick().Invoke(); });
    EXPECT_FALSE(closed.Purchased);
    EXPECT_EQ(Purchased(), 0);
    EXPECT_EQ(purchaser->asked.size(), 1u);
}

// Tiers that open one after another: a tier still locked behind an unclaimed one takes no buy,
// neither for coins nor in the store; once the tier before it is bought it sells.
TEST_F(OfferViewControllerTest, ALockedTierRefusesTheBuyUntilTheTierBeforeItIsBought) {
    // Replaces the fixture's offer, so Show and Purchased now work on this one.
    ListOffer("steps",
              Meta("ThreeOffers", {Tier("gift", 2, "", R"([{"Type": "Coin", "Amount": 50}])"),
                                   Tier("coins", 1, "300", R"([{"Type": "Star", "Amount": 2}])"),
                                   Tier("store", 0, "gems_big", R"([{"Type": "Star", "Amount": 3}])")}),
              clock->now - 10, clock->now + 3600);
    offer = Offer("steps");
    Offers().offerActivation->EnsureOfferIsActivated(offer);
    offer->RefreshContent();
    // Brings the tiers' states up to date after the refresh; the assertion below makes sure tier 1
    // really is locked before the refusals are tested.
    offer->UpdateOfferStatus();
    ASSERT_EQ(offer->GetOfferAtIndex(1)->OfferStatus()->GetState(), OfferState::Locked);

    // The refused buys leave the view waiting, so the dismissal is needed to end the showing.
    Results locked = Show([&](OfferView& view) {
        Buy(view, 1);
        Buy(view, 2);
        view.dismissButton->onClick().Invoke();
    });
    EXPECT_FALSE(locked.Purchased);
    // An empty list means the refusal comes before the purchaser is reached, not from a purchase
    // that failed.
    EXPECT_EQ(purchaser->asked, std::vector<std::string>{});
    EXPECT_EQ(Purchased(), 0);

    // Claiming the gift opens tier 1 for the next showing; the test does not update the offer's
    // status itself in between. The free tier goes through the purchaser too, hence "#0" in the
    // list.
    EXPECT_TRUE(Show([](OfferView& view) { Buy(view, 0); }).Purchased);
    Results coins = Show([](OfferView& view) { Buy(view, 1); });
    EXPECT_TRUE(coins.Purchased);
    EXPECT_EQ(purchaser->asked, (std::vector<std::string>{"#0", "#1"}));
    EXPECT_EQ(Purchased(), 2);
}

TEST_F(OfferViewControllerTest, BuyAllTakesEveryTierAsOneStorePurchase) {
    Results fresh = Show([](OfferView& view) { view.buyAllButton->onClick().Invoke(); });
    EXPECT_TRUE(fresh.Purchased);
    EXPECT_TRUE(fresh.IsIap);
    EXPECT_EQ(fresh.Rewards.size(), 3u);
    // One request under the buy-all's own identifier with index 0, not one per tier, though three
    // rewards come back and three tiers count as bought.
    EXPECT_EQ(purchaser->asked, (std::vector<std::string>{"gems_all#0"}));
    EXPECT_EQ(Purchased(), 3);
}

} // namespace

namespace {

// The whole popup through the factory's flow: the player buys the free tier, then closes.
TEST_F(OfferViewControllerTest, TheFactorysFlowShowsTheViewAgainAfterAPurchaseUntilItIsClosed) {
    OfferControllerServices services;
    services.builder = builder;
    services.purchaser = purchaser;
    services.userSettings = settings;
    services.analyticsReporter = Offers().analyticsReporter;
    services.offerActivation = Offers().offerActivation;
    services.globalCoolDownRegistry = Offers().offersGlobalCoolDownRegistry;
    auto factory = std::make_shared<OfferControllerFactory>(services);
    TypeData()->GlobalCooldownTimestamp = 1;

    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    const auto flow = factory->CreateFlow(); // the run's routine lives in it
    fiber.Start(flow->Run(offer, FlowStartedReason::UserClick, "HomeScreen"));
    // Looks the view up afresh on each call. The flow destroys one view and builds another, so a
    // pointer kept across a step could point at a view that is gone.
    auto shownView = [] {
        auto* object = Engine::GameObject::Find("OfferViewThreeOffers(Clone)");
        return object != nullptr ? object->GetComponent<OfferView>() : nullptr;
    };
    fiber.Step();
    ASSERT_NE(shownView(), nullptr);
    Buy(*shownView(), 0);
    // Steps until a view shows tier 0 as purchased, which tells the new view from the old one. The
    // null test comes first because there may be no view between the two, and the limit of 5 steps
    // keeps a failure from looping forever.
    for (int i = 0; i < 5 && (shownView() == nullptr ||
                              shownView()->Widgets()[0]->purchasedPivot->activeSelf() == false);
         ++i)
        fiber.Step();
    ASSERT_NE(shownView(), nullptr) << "shown anew for the two tiers left";
    EXPECT_TRUE(shownView()->Widgets()[0]->purchasedPivot->activeSelf());
    // The dismissal, unlike the purchase, ends the flow instead of bringing the view back.
    shownView()->dismissButton->onClick().Invoke();
    fiber.StepUntilTerminated();
    EXPECT_EQ(shownView(), nullptr);
    EXPECT_EQ(Purchased(), 1);
    EXPECT_TRUE(Offer("tiers")->HasBeenShown());
    EXPECT_TRUE(Offer("tiers")->IsActivated());
}

} // namespace

namespace {

// A purchase delivered while the app was away is handed over without a view. The store may have
// delivered the buy-all twice and a tier that is owned already: every entry goes in one hand-over
// and each tier's rewards are animated once.
TEST_F(OfferViewControllerTest, ADeferredHandOverClearsEveryEntryItSatisfiedAndAnimatesEachTierOnce) {
    const SubOfferPtr owned = offer->GetOfferAtIndex(0);
    // Tier 0 is owned before the hand-over, so its own entry and its share of the buy-all have
    // nothing left to give.
    offer->GiveOffer(*owned);
    auto typeData = TypeData();
    // The offer's own id stands for the buy-all, while GetOfferId names a single tier. That makes
    // four entries: the buy-all twice, the owned tier 0 and tier 1.
    typeData->AddPendingPurchase("tiers");
    typeData->AddPendingPurchase("tiers");
    typeData->AddPendingPurchase(offer->GetOfferId(*owned));
    typeData->AddPendingPurchase(offer->GetOfferId(*offer->GetOfferAtIndex(1)));
    ASSERT_TRUE(offer->PendingPurchaseExists());

    OfferViewController controller(offer, builder, nullptr, purchaser, settings);
    auto result = std::make_shared<Fibers::EnumeratorResult<Results>>();
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(controller.ShowView(result));
    fiber.StepUntilTerminated();
    EXPECT_EQ(Engine::GameObject::Find("OfferViewThreeOffers(Clone)"), nullptr) << "no view for a hand-over";
    EXPECT_TRUE(result->value.Purchased);
    EXPECT_TRUE(result->value.IsIap);
    std::vector<int> amounts;
    for (const auto& reward : result->value.Rewards)
        amounts.push_back(reward.Amount);
    EXPECT_EQ(amounts, (std::vector<int>{2, 3})) << "the owned tier's coins are not animated again";
    // One tier given beforehand plus the two handed over now.
    EXPECT_EQ(Purchased(), 3);
    EXPECT_FALSE(offer->PendingPurchaseExists());
    EXPECT_TRUE(typeData->PendingPurchases->empty());
    EXPECT_TRUE(purchaser->asked.empty()) << "nothing is bought again";
}

TEST_F(OfferViewControllerTest, ADeferredTierIsHandedOverAloneAndAnotherPendingTierWaitsForTheNextShowing) {
    auto typeData = TypeData();
    // Two single tiers are pending and no buy-all, so no entry covers the other.
    typeData->AddPendingPurchase(offer->GetOfferId(*offer->GetOfferAtIndex(1)));
    typeData->AddPendingPurchase(offer->GetOfferId(*offer->GetOfferAtIndex(2)));
    // Each call makes a new controller and fiber, so what carries over between the two showings is
    // the offer and its pending list alone.
    auto handOver = [&] {
        OfferViewController controller(offer, builder, nullptr, purchaser, settings);
        auto result = std::make_shared<Fibers::EnumeratorResult<Results>>();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(controller.ShowView(result));
        fiber.StepUntilTerminated();
        return result->value;
    };
    Results first = handOver();
    ASSERT_EQ(first.Rewards.size(), 1u);
    EXPECT_EQ(first.Rewards[0].Amount, 2);
    // Tier 2 is still pending after the first showing; the second one, whose amount is 3, clears
    // it.
    EXPECT_TRUE(offer->PendingPurchaseExists());
    Results second = handOver();
    ASSERT_EQ(second.Rewards.size(), 1u);
    EXPECT_EQ(second.Rewards[0].Amount, 3);
    EXPECT_FALSE(offer->PendingPurchaseExists());
    EXPECT_EQ(Purchased(), 2);
}

} // namespace

} // namespace OfferViewControllerTest
