/*
 * Pins down which offer is chosen when several are listed at once. The tests list offers through
 * the fixture, build a selector over the same available offers, and ask it with requests that vary
 * by option bits, id, location and cooldown. Pending purchases, show times and the cooldown are
 * set directly in the saved state, and time passes by moving the fixture's clock. The last test
 * asks a separate selector for offers that have ended but still have their last-chance window.
 */
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>

namespace OfferSelectionTest {

namespace {

using namespace OffersTesting;

class OfferSelectionTest : public OffersFixture {
protected:
    // Inserts the priority by character position and not by parsing. Offset 14 has to be a place
    // in the text from OneCoinTier where a JSON member can start, so a change to how that text
    // begins also needs a change here.
    std::string WithPriority(int priority, const std::string& extra = "") {
        std::string meta = OneCoinTier(extra);
        return meta.replace(14, 0, R"("priority": )" + std::to_string(priority) + ", ");
    }
    // The defaults describe the plain request: no particular id, cooldown respected, any location.
    // SetUpSelector() must have run, since selector is null until then.
    OfferPtr Select(OfferSelectorOptions option, std::optional<std::string> id = std::nullopt,
                    bool ignoreCooldown = false, std::optional<std::string> location = std::nullopt) {
        OfferDTO request;
        request.SelectorOption = option;
        request.FeatureInstanceId = std::move(id);
        request.IgnoreCooldown = ignoreCooldown;
        request.Location = std::move(location);
        return selector->GetOffer(request);
    }
    void SetUpSelector() {
        selector = Offers().offerSelectorFactory->CreateOfferSelector(Offers().availableOffers);
    }
    // Turns "no offer" into a printable word, which means no offer in these tests may use the id
    // "none".
    std::string IdOf(const OfferPtr& offer) { return offer ? offer->FeatureInstanceId() : "none"; }

    std::shared_ptr<IOfferSelector> selector;
};

// Three offers with priorities 5, 10 and 1, none of them activated. The option bits decide which
// finders take part, and an id narrows the choice before priority does.
TEST_F(OfferSelectionTest, FindersRunInTheirFixedOrder) {
    ListOffer("low", WithPriority(5), clock->now - 10, clock->now + 3600);
    ListOffer("high", WithPriority(10), clock->now - 10, clock->now + 3600);
    ListOffer("pending", WithPriority(1), clock->now - 10, clock->now + 3600);
    SetUpSelector();
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::None)), "none");
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::ActivatableOffer)), "high");
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::ActivatableOffer, std::string("low"))), "low");
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::ActivatedOffer)), "none");
    // The lowest priority gets the pending purchase, so its win under All can only come from the
    // pending finder running before the others.
    TypeData()->AddPendingPurchase("pending");
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::All)), "pending");
    // The same state without the pending bit: the purchase is ignored and priority 10 wins again.
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::ActivatableOffer | OfferSelectorOptions::ActivatedOffer)),
              "high");
    // An unknown id yields nothing; it doesn't fall back to the best other offer.
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::ActivatableOffer, std::string("unknown"))), "none");
}

// Both offers are active, so the order is settled by show time: 900 is earlier than 1000 and
// "second" wins, although "first" was listed and activated first.
TEST_F(OfferSelectionTest, TheLeastRecentlyShownActiveOfferUnlessCoolingDown) {
    offersConfig->GlobalCooldown = 60;
    ListOffer("first", OneCoinTier(), clock->now - 10, clock->now + 3600);
    ListOffer("second", OneCoinTier(), clock->now - 10, clock->now + 3600);
    SetUpSelector();
    Offers().offerActivation->EnsureOfferIsActivated(Offer("first"));
    Offers().offerActivation->EnsureOfferIsActivated(Offer("second"));
    State("first")->DidShowTimeStamp = 1000;
    State("second")->DidShowTimeStamp = 900;
    // One second beyond the 60-second cooldown, so it no longer blocks anything.
    TypeData()->GlobalCooldownTimestamp = clock->now - 61;
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::ActivatedOffer)), "second");
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::ActivatedOffer, std::string("first"))), "first");
    // Puts the cooldown in force again. The next request finds nothing, and the one after it finds
    // "second" by ignoring the cooldown.
    Offers().offersGlobalCoolDownRegistry->Get("offer")->Reset();
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::ActivatedOffer)), "none");
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::ActivatedOffer, std::nullopt, true)), "second");
}

TEST_F(OfferSelectionTest, LocationsNarrowTheCandidates) {
    ListOffer("map", OneCoinTier(), clock->now - 10, clock->now + 3600);
    ListOffer("home",
              OneCoinTier(R"("template": {"locations": [{"_type_": "HomeScreenLocationCustomSettings"}]})"),
              clock->now - 10, clock->now + 3600);
    SetUpSelector();
    LocationOffersGetter getter(Offers().availableOffers);
    // A missing location and an empty one both mean no filter, so both offers come back.
    EXPECT_EQ(getter.Get(std::nullopt).size(), 2u);
    EXPECT_EQ(getter.Get(std::string()).size(), 2u);
    EXPECT_EQ(getter.Get(std::string("HomeScreen")).size(), 1u);
    EXPECT_TRUE(getter.Get(std::string("OutOfMoves")).empty());
    // The selector must apply the same filter: "map" names no home screen in its data and drops
    // out, and a location neither offer supports gives no offer at all.
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::All, std::nullopt, false, std::string("HomeScreen"))),
              "home");
    EXPECT_EQ(IdOf(Select(OfferSelectorOptions::All, std::nullopt, false, std::string("OutOfMoves"))),
              "none");
}

// The two offers differ only in LastChanceAvailable, so the flag alone keeps "gone" out. Both have
// to be activated while they still run, before the clock moves.
TEST_F(OfferSelectionTest, LastChanceOffersAreThoseWhoseDurationEndedWithTheWindowOpen) {
    const std::string lastChance =
        R"("LastChance": {"LastChanceAvailable": true, "LastChanceDuration": 3600})";
    const std::string noLastChance =
        R"("LastChance": {"LastChanceAvailable": false, "LastChanceDuration": 3600})";
    ListOffer("late", OneCoinTier(lastChance), clock->now - 100, clock->now + 600);
    ListOffer("gone", OneCoinTier(noLastChance), clock->now - 100, clock->now + 600);
    Offers().offerActivation->EnsureOfferIsActivated(Offer("late"));
    Offers().offerActivation->EnsureOfferIsActivated(Offer("gone"));
    OfferLastChanceSelector lastChanceSelector(Offers().availableOffers, Offers().lastChanceForOffer);
    OfferDTO request;
    request.Location = std::string("MapIdle");
    EXPECT_EQ(lastChanceSelector.GetOffer(request), nullptr) << "still running";
    // Ten minutes after the end.
    clock->now += 1200;
    // The end lay 600 seconds ahead and the clock moved 1200, so 600 of the 3600 seconds of last
    // chance are used up.
    EXPECT_EQ(IdOf(lastChanceSelector.GetOffer(request)), "late");
    // Last-chance offers are not activatable ones, so asking only for those must find nothing even
    // with the window open.
    request.SelectorOption = OfferSelectorOptions::ActivatableOffer;
    EXPECT_EQ(lastChanceSelector.GetOffer(request), nullptr);
    request.SelectorOption = OfferSelectorOptions::All;
    // Now 4200 seconds after the end, 600 more than the window lasts.
    clock->now += 3600;
    EXPECT_EQ(lastChanceSelector.GetOffer(request), nullptr) << "window closed";
}

} // namespace

} // namespace OfferSelectionTest
