// The "offer" deep link and the placements' popup controller over the real offers: a scripted
// flow stands in for the popup views.

#include "liveops/offers/OffersDeepLinking.h"

#include "core/fibers/Fiber.h"
#include "liveops/offers/OfferPopupController.h"
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>

namespace OffersDeepLinkingTest {

namespace {

using namespace OffersTesting;
using KorvaneModules::DeepLinkingThroughPlacements::DeepLinkPlacementQueue;
using KorvaneModules::DeepLinks::DeepLink;
using KorvaneModules::DeepLinks::DeepLinkHandlersRegistry;

// One request to show an offer, kept as plain values so it can be checked after the flow and its
// fiber are gone.
struct Shown {
    std::string id;
    FlowStartedReason reason;
    std::string location;
};

class ScriptedFlow final : public IOfferFlow {
public:
    // The list is borrowed, not owned. It belongs to Flows, which must outlive the flows it
    // creates.
    explicit ScriptedFlow(std::vector<Shown>* shown) : shown_(shown) {}
    // Notes the request and finishes without yielding, so to its caller the popup opens and closes
    // at once.
    Fibers::Routine Run(OfferPtr offer, FlowStartedReason reason, std::string location) override {
        shown_->push_back({offer->FeatureInstanceId(), reason, location});
        co_return;
    }

private:
    std::vector<Shown>* shown_;
};

class Flows final : public IOfferControllerFactory {
public:
    // Every flow writes to the same list, so shown holds the requests of the whole test in order.
    std::shared_ptr<IOfferFlow> CreateFlow() override { return std::make_shared<ScriptedFlow>(&shown); }
    std::shared_ptr<IOfferViewController> CreateViewController(OfferPtr) override { return nullptr; }
    std::vector<Shown> shown;
};

class OffersDeepLinkingTest : public OffersFixture {
protected:
    // Connects the link handler, the queue and the flows. It must run before Dispatch, which
    // expects a handler to be registered, and the composer is a member so that it lasts for the
    // whole test.
    void Compose() {
        composer = std::make_unique<OffersDeepLinkingSystemComposer>(
            handlers, queue, lifeCycle, Offers().offerSelectorFactory, Offers().availableOffers,
            Offers().offerActivation, flows);
    }
    // Goes through the registry as a real link would, finding the handler by the link's domain. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void Dispatch(const std::string& url) {
        const DeepLink link(url);
        ASSERT_TRUE(handlers->DoesHandlerExist(link.GetDomain())) << url;
        handlers->GetHandler(link.GetDomain())->Handle(link);
    }
    // One "DeepLink" placement pass: the oldest runnable; true when it breaks the pass.
    bool RunPlacement() {
        // An empty queue is not an offer shown, so the pass isn't broken.
        if (queue->IsEmpty()) return false;
        const auto runnable = queue->Pop();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(runnable->Run());
        fiber.StepUntilTerminated();
        // Asked only after the runnable has finished, when its answer can reflect what it did.
        return runnable->ShouldBreak();
    }
    // Drives a routine to its end by hand, without a frame loop. The routine is moved into the
    // fiber, so the caller can't use it again.
    static void Run(Fibers::Routine routine) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(routine));
        fiber.StepUntilTerminated();
    }
    std::string HomeOffer() {
        return OneCoinTier(R"("template": {"locations": [{"_type_": "HomeScreenLocationCustomSettings"}]})");
    }

    std::shared_ptr<DeepLinkHandlersRegistry> handlers = std::make_shared<DeepLinkHandlersRegistry>();
    std::shared_ptr<DeepLinkPlacementQueue> queue = std::make_shared<DeepLinkPlacementQueue>();
    std::shared_ptr<Flows> flows = std::make_shared<Flows>();
    std::unique_ptr<OffersDeepLinkingSystemComposer> composer;
};

// Two offers that differ only in id, so showing "b" proves the link's id was used. The cooldown is
// running the whole time and blocks none of the three showings.
TEST_F(OffersDeepLinkingTest, ALinkActivatesTheNamedOfferAndShowsItOnTheHomeScreenDespiteTheCoolDown) {
    offersConfig->GlobalCooldown = 600;
    ListOffer("a", HomeOffer(), clock->now - 10, clock->now + 3600);
    ListOffer("b", HomeOffer(), clock->now - 10, clock->now + 3600);
    Compose();
    lifeCycle->BootWasCompleted();
    TypeData()->GlobalCooldownTimestamp = clock->now; // cooling down from now on
    // Makes sure the activation seen later is the link's doing.
    ASSERT_FALSE(Offer("b")->IsActivated());

    Dispatch("korvanebrisevale://offer?offerId=b");
    ASSERT_FALSE(queue->IsEmpty());
    EXPECT_TRUE(RunPlacement()) << "the deep-link placement stops after an offer";
    ASSERT_EQ(flows->shown.size(), 1u);
    EXPECT_EQ(flows->shown[0].id, "b");
    EXPECT_EQ(flows->shown[0].reason, FlowStartedReason::Automatic);
    EXPECT_EQ(flows->shown[0].location, "HomeScreen");
    EXPECT_TRUE(Offer("b")->IsActivated());

    // Two links for the same offer queue two runnables; the second shows it again.
    Dispatch("korvanebrisevale://offer?offerId=b");
    Dispatch("korvanebrisevale://offer?offerId=b");
    RunPlacement();
    RunPlacement();
    // One showing from the first link and two from the pair: equal links in the queue are not
    // merged, and an offer already active can be shown again.
    EXPECT_EQ(flows->shown.size(), 3u);
}

// Two stages with different strictness: the handler only asks whether there is an id, and the
// runnable later looks for that exact id.
TEST_F(OffersDeepLinkingTest, ALinkIsQueuedForAnyNonEmptyOfferIdAndOpensOnlyAnExactMatch) {
    ListOffer("offer-1", HomeOffer(), clock->now - 10, clock->now + 3600);
    Compose();
    lifeCycle->BootWasCompleted();
    // No id, an empty one, the key in the wrong letter case and a different key are all dropped
    // before the queue.
    for (const char* url : {"korvanebrisevale://offer",
                            "korvanebrisevale://offer?offerId=", "korvanebrisevale://offer?offerid=offer-1",
                            "korvanebrisevale://offer?id=offer-1"}) {
        SCOPED_TRACE(url);
        Dispatch(url);
        EXPECT_TRUE(queue->IsEmpty());
    }
    // An id that names no offer exactly is queued all the same: its pass breaks and shows nothing.
    for (const char* url :
         {"korvanebrisevale://offer?offerId=offer", "korvanebrisevale://offer?offerId=offer-1x",
          "korvanebrisevale://offer?offerId=OFFER-1"}) {
        SCOPED_TRACE(url);
        Dispatch(url);
        ASSERT_FALSE(queue->IsEmpty());
        EXPECT_TRUE(RunPlacement());
        EXPECT_TRUE(flows->shown.empty());
    }
    Dispatch("korvanebrisevale://OFFER?offerId=offer-1"); // hosts ignore letter case
    ASSERT_FALSE(queue->IsEmpty());
    RunPlacement();
    ASSERT_EQ(flows->shown.size(), 1u);
    EXPECT_EQ(flows->shown[0].id, "offer-1");
}

// A link that arrives before its offer is listed is kept until the placement runs.
TEST_F(OffersDeepLinkingTest, ALinkHandledBeforeItsOfferIsListedOpensItOnceListed) {
    Compose();
    lifeCycle->BootWasCompleted();
    Dispatch("korvanebrisevale://offer?offerId=late");
    ASSERT_FALSE(queue->IsEmpty());
    // The offer appears between handling and running. This works because the queue holds the id
    // and the lookup waits for the pass.
    ListOffer("late", HomeOffer(), clock->now - 10, clock->now + 3600);
    EXPECT_TRUE(RunPlacement());
    ASSERT_EQ(flows->shown.size(), 1u);
    EXPECT_EQ(flows->shown[0].id, "late");
}

// Start-up is deliberately never reported as complete here. The link is used up by its pass
// without showing or activating the offer.
TEST_F(OffersDeepLinkingTest, BeforeStartUpCompletesAQueuedLinkShowsNothing) {
    ListOffer("a", HomeOffer(), clock->now - 10, clock->now + 3600);
    Compose();
    Dispatch("korvanebrisevale://offer?offerId=a");
    EXPECT_TRUE(RunPlacement()) << "the placement still breaks its pass";
    EXPECT_TRUE(flows->shown.empty());
    EXPECT_FALSE(Offer("a")->IsActivated());
}

// The offer exists and the id matches, but it lists only the out-of-moves location. Links open
// offers on the home screen, so this one is turned down.
TEST_F(OffersDeepLinkingTest, AnOfferNotSupportedOnTheHomeScreenIsNotShown) {
    ListOffer("map",
              OneCoinTier(R"("template": {"locations": [{"_type_": "OutOfMovesLocationCustomSettings"}]})"),
              clock->now - 10, clock->now + 3600);
    Compose();
    lifeCycle->BootWasCompleted();
    Dispatch("korvanebrisevale://offer?offerId=map");
    EXPECT_TRUE(RunPlacement());
    EXPECT_TRUE(flows->shown.empty());
}

// Uses the popup controller directly, without links. The request asks for everything, and the same
// request is sent before and after activation, so activation is the only difference.
TEST_F(OffersDeepLinkingTest, ThePopupControllerShowsOnlyActivatedOrDeferredOffersWhateverItIsAsked) {
    ListOffer("a", HomeOffer(), clock->now - 10, clock->now + 3600);
    OfferPopupController popup(Offers().offerSelectorFactory->CreateOfferSelector(Offers().availableOffers),
                               flows);
    int started = 0;
    // The subscription is held in a variable for the whole test, and the counter is captured by
    // reference, so it must live as long.
    auto subscription = popup.PopupFlowStarted().Subscribe([&] { ++started; });
    OfferDTO request;
    request.SelectorOption = OfferSelectorOptions::All;
    request.Location = "HomeScreen";
    Run(popup.Run(request));
    // Neither the signal nor the flow may fire when there is nothing to show, so listeners never
    // hear of a popup that doesn't open.
    EXPECT_EQ(started, 0) << "activatable but not active: nothing to show";
    EXPECT_TRUE(flows->shown.empty());

    Offers().offerActivation->EnsureOfferIsActivated(Offer("a"));
    Run(popup.Run(request));
    EXPECT_EQ(started, 1);
    ASSERT_EQ(flows->shown.size(), 1u);
    EXPECT_EQ(flows->shown[0].id, "a");
    EXPECT_EQ(flows->shown[0].location, "HomeScreen");
}

} // namespace

} // namespace OffersDeepLinkingTest
