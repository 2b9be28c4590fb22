// The popup flow of one offer over the real offers: scripted showings stand in for the view, each
// either buying one sub-offer (as the view's purchase leaves the offer) or closing.

#include "liveops/offers/canvas/OfferFlow.h"

#include "core/fibers/Fiber.h"
#include "liveops/offers/OfferActivation.h"
#include "tests/liveops/offers/OffersFixture.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>

namespace OfferFlowTest {

namespace {

using namespace OffersTesting;
using KorvaneModules::OffersForCanvas::IRewardAnimator;
using KorvaneModules::OffersForCanvas::OfferFlow;
using KorvaneModules::OffersForCanvas::OfferPurchaseRewardsDTO;
// Sub-offer indices start at 0, so -1 can't collide with a tier to buy.
constexpr int Close = -1;

// Plays one showing without a view: it buys the sub-offer at the given index, or closes when given
// Close.
class ScriptedShowing final : public IOfferViewController {
public:
    ScriptedShowing(std::shared_ptr<IOffer> offer, int buy) : offer_(std::move(offer)), buy_(buy) {}
    // The outcome travels through the shared result, which is filled before the routine ends. A
    // closing leaves it as the caller created it.
    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<PurchaseResults>> result) override {
        if (buy_ != Close) {
            const SubOfferPtr sub = offer_->GetOfferAtIndex(buy_);
            // Both steps are needed to leave the offer as a real purchase does: the status marks
            // the sub-offer, and GiveOffer records it with the offer.
            sub->OfferStatus()->MarkAsPurchased();
            offer_->GiveOffer(*sub);
            result->value.Purchased = true;
            // Every tier that isn't Free counts here, so one paid with coins is reported as IsIap
            // too.
            result->value.IsIap = sub->GetType() != OfferTypeEnum::Free;
            result->value.Rewards = sub->GetRewards();
        }
        co_return;
    }

private:
    std::shared_ptr<IOffer> offer_;
    int buy_;
};

// Hands the flow one scripted showing per request and counts them, closings included. Once the
// script is used up each further showing closes, so a flow that asks too often ends with a wrong
// count instead of looping.
class Showings final : public IOfferControllerFactory {
public:
    // The tests build OfferFlow themselves and don't ask the factory for one.
    std::shared_ptr<IOfferFlow> CreateFlow() override { return nullptr; }
    std::shared_ptr<IOfferViewController> CreateViewController(OfferPtr offer) override {
        const int buy = script.empty() ? Close : script.front();
        if (!script.empty()) script.pop_front();
        ++shown;
        return std::make_shared<ScriptedShowing>(std::dynamic_pointer_cast<IOffer>(offer), buy);
    }
    std::deque<int> script;
    int shown = 0;
};

// Keeps a copy of each reward set it is asked to animate and finishes at once, so the flow never
// waits on it.
class Animations final : public IRewardAnimator {
public:
    Fibers::Routine AnimateClaimingRewards(OfferPurchaseRewardsDTO data) override {
        played.push_back(data);
        co_return;
    }
    std::vector<OfferPurchaseRewardsDTO> played;
};

class OfferFlowTest : public OffersFixture {
protected:
    // Lists and activates an offer with one paid tier and two free ones. Their Star amounts are 1,
    // 2 and 3, so an animated amount identifies its tier.
    std::shared_ptr<IOffer> ThreeTiers() {
        const std::string meta =
            Meta("ThreeOffers", {Tier("t1", 1, "250", R"([{"Type": "Star", "Amount": 1}])"),
                                 Tier("t2", 2, "", R"([{"Type": "Star", "Amount": 2}])"),
                                 Tier("t3", 2, "", R"([{"Type": "Star", "Amount": 3}])")});
        ListOffer("tiers", meta, clock->now - 10, clock->now + 3600);
        Offers().offerActivation->EnsureOfferIsActivated(Offer("tiers"));
        EXPECT_TRUE(Offer("tiers")->IsActivated());
        return Offer("tiers");
    }
    void Run(const std::shared_ptr<IOffer>& offer, std::string location = "HomeScreen") {
        // The old stamp differs from the clock, so finding clock->now afterwards proves that the
        // flow restarted the cool-down.
        TypeData()->GlobalCooldownTimestamp = 1; // long ago
        // The test drives this fiber itself; StepUntilTerminated carries the flow to its end
        // before any check runs.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(flow.Run(offer, FlowStartedReason::UserClick, std::move(location)));
        fiber.StepUntilTerminated();
    }
    int FlowsStarted() const {
        const auto events = OfferEvents();
        return static_cast<int>(std::count(events.begin(), events.end(), "specialOfferFlowStarted"));
    }

    // Members are initialised in order of declaration, so showings and animations must stand
    // before flow, which takes both in its initialiser.
    std::shared_ptr<Showings> showings = std::make_shared<Showings>();
    std::shared_ptr<Animations> animations = std::make_shared<Animations>();
    OfferFlow flow{showings, Offers().analyticsReporter, animations, Offers().offerActivation,
                   Offers().offersGlobalCoolDownRegistry};
};

TEST_F(OfferFlowTest, BuyingOneOfThreeAnimatesItAndShowsAFreshViewAClosureKeepsTheOfferActive) {
    const auto offer = ThreeTiers();
    // The first showing buys tier 0. Two tiers remain, so the flow asks for a new view, and that
    // one closes: two showings but one animation.
    showings->script = {0, Close};
    Run(offer, "OutOfLives");
    EXPECT_EQ(showings->shown, 2);
    ASSERT_EQ(animations->played.size(), 1u);
    ASSERT_EQ(animations->played[0].Rewards.size(), 1u);
    EXPECT_EQ(animations->played[0].Rewards[0].Amount, 1);
    EXPECT_TRUE(animations->played[0].IsIap) << "a coin tier";
    EXPECT_TRUE(flow.AnyPurchaseMade);
    EXPECT_TRUE(Offer("tiers")->IsActivated());
    EXPECT_TRUE(Offer("tiers")->HasBeenShown());
    EXPECT_EQ(offer->GetLocation(), "OutOfLives");
    EXPECT_EQ(TypeData()->GlobalCooldownTimestamp, clock->now) << "the type's cool-down restarts";
    EXPECT_EQ(FlowsStarted(), 1);
}

TEST_F(OfferFlowTest, BuyingTheLastTierEndsTheOfferWithItsRewardGiven) {
    const auto offer = ThreeTiers();
    // The script is exactly as long as the offer. After the third purchase nothing is left to
    // sell, so a fourth view would show up as a count of 4.
    showings->script = {0, 1, 2};
    Run(offer);
    EXPECT_EQ(showings->shown, 3);
    ASSERT_EQ(animations->played.size(), 3u);
    EXPECT_FALSE(animations->played[1].IsIap) << "a free tier";
    EXPECT_FALSE(Offer("tiers")->IsActivated());
    EXPECT_TRUE(Manager().IsFeatureDeactivated("tiers"));
}

TEST_F(OfferFlowTest, ClosingAtOnceStillRestartsTheCoolDownAndMarksTheOfferShown) {
    const auto offer = ThreeTiers();
    // The script is empty, so the first showing closes without buying.
    Run(offer, "");
    EXPECT_EQ(showings->shown, 1);
    EXPECT_TRUE(animations->played.empty());
    EXPECT_FALSE(flow.AnyPurchaseMade);
    EXPECT_TRUE(Offer("tiers")->IsActivated());
    EXPECT_TRUE(Offer("tiers")->HasBeenShown());
    EXPECT_EQ(TypeData()->GlobalCooldownTimestamp, clock->now);
    EXPECT_EQ(FlowsStarted(), 1);
}

TEST_F(OfferFlowTest, AnOfferWithEverythingBoughtShowsNoViewAndEndsAfterTheReport) {
    const auto offer = ThreeTiers();
    // Buys everything before the flow starts, with the same two steps as a scripted showing. The
    // offer is still active then, so its end below is the flow's doing.
    for (const SubOfferPtr& sub : offer->GetOffers()) {
        sub->OfferStatus()->MarkAsPurchased();
        offer->GiveOffer(*sub);
    }
    ASSERT_FALSE(offer->HasMoreOffers());
    Run(offer);
    EXPECT_EQ(showings->shown, 0);
    // The start is reported even though no view opens.
    EXPECT_EQ(FlowsStarted(), 1);
    EXPECT_FALSE(Offer("tiers")->IsActivated());
    EXPECT_TRUE(Manager().IsFeatureDeactivated("tiers"));
}

} // namespace

} // namespace OfferFlowTest
