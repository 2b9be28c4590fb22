/*
 * Checks how an offer behaves once it is activated: tier unlocking, repeat purchases, the final
 * prize, free tiers, locations, time left, pending purchases and price texts. Most tests list an
 * offer, activate it directly through the manager, then give tiers and consume purchases and read
 * the outcome from the offer or from its saved state. Tier statuses are derived from the recorded
 * purchases, so after a GiveOffer the tests call UpdateOfferStatus before reading them. Offers in
 * the same test need distinct ids, because the saved state is looked up by id.
 */
#include "core/localization/L.h"
#include "liveops/offers/SubOffers.h"
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>

namespace OfferModelTest {

namespace {

using namespace OffersTesting;
using KorvaneModules::OffersForCanvas::HomeScreenLocationCustomSettings;
using KorvaneModules::OffersForCanvas::OutOfLivesLocationCustomSettings;
using KorvaneModules::OffersForCanvas::OutOfMovesLocationCustomSettings;

class OfferModelTest : public OffersFixture {
protected:
    // An activated three-tier offer.
    std::shared_ptr<IOffer> Activated(const std::string& metaData, const std::string& id = "tiers") {
        // Activates through the manager and so skips the triggers and the one-per-trigger limit,
        // which lets a test hold several active offers.
        const auto feature = ListOffer(id, metaData, clock->now - 10, clock->now + 3600);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns one.
        EXPECT_NE(Manager().ActivateFeature(Offers().offersHandler, *feature), nullptr);
        return Offer(id);
    }
    // Takes a snapshot of the statuses in tier order without refreshing them first.
    static std::vector<OfferState> States(IOffer& offer) {
        std::vector<OfferState> states;
        for (const auto& s : offer.GetOffers())
            states.push_back(s->OfferStatus()->GetState());
        return states;
    }
    // One coin tier, one store tier and one free tier, with two purchases of the whole set
    // allowed.
    std::string ThreeTiers(const std::string& overview = "") {
        std::string meta =
            Meta("ThreeOffers", {Tier("t1", 1, "100"), Tier("t2", 0, "gems_small"), Tier("t3", 2)},
                 R"("purchaseCountConfig": {"Amount": 2})");
        const std::string plain = R"("analyticsId": "an")";
        // Swaps the analytics id text in the generated JSON for the given overview keys, so the
        // replacement should carry the id itself. If Meta stopped writing exactly this text, find
        // would return npos and replace would throw.
        if (!overview.empty()) meta.replace(meta.find(plain), plain.size(), overview);
        return meta;
    }
};

TEST_F(OfferModelTest, TiersUnlockOneAfterTheOtherUnlessAllAreOpenFromTheStart) {
    const auto offer = Activated(ThreeTiers());
    offer->UpdateOfferStatus();
    EXPECT_EQ(States(*offer), (std::vector{OfferState::Active, OfferState::Locked, OfferState::Locked}));
    offer->GiveOffer(*offer->GetOfferAtIndex(0));
    // The first tier is given a second time on purpose: a repeat must not add another entry, so
    // the count stays 1.
    offer->GiveOffer(*offer->GetOfferAtIndex(0));
    EXPECT_EQ(offer->GetPurchasedOffersCount(), 1);
    // Purchases are saved as offer id, quoted separator and tier id, the same form pending
    // purchases use.
    EXPECT_EQ(State("tiers")->PurchasedOffers->front(), "tiers '-' t1");
    offer->UpdateOfferStatus();
    EXPECT_EQ(States(*offer), (std::vector{OfferState::Purchased, OfferState::Active, OfferState::Locked}));
    EXPECT_TRUE(offer->HasMoreOffers());
    EXPECT_EQ(offer->GetFirstActiveOffer()->GetAnalyticsId(), "t2");
    EXPECT_EQ(offer->GetLastPurchasedOffer()->GetAnalyticsId(), "t1");

    const auto open = Activated(ThreeTiers(R"("analyticsId": "an", "allAvailableFromStart": true)"), "open");
    open->GiveOffer(*open->GetOfferAtIndex(0));
    open->UpdateOfferStatus();
    EXPECT_EQ(States(*open), (std::vector{OfferState::Purchased, OfferState::Active, OfferState::Active}));
    // The second tier has not been bought, but with all tiers open the third can be taken ahead of
    // it.
    open->GiveOfferAtIndex(2);
    EXPECT_TRUE(open->IsOfferPurchased(*open->GetOfferAtIndex(2)));
    // Three tiers have the indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(open->GetOfferAtIndex(3), System::ArgumentOutOfRangeException);
}

TEST_F(OfferModelTest, ACompletePurchaseResetsTheOfferUntilThePurchasesAreUsedUp) {
    const auto offer = Activated(ThreeTiers());
    EXPECT_EQ(offer->GetPurchasesLeft(), 2);
    for (int i = 0; i < 3; ++i)
        offer->GiveOffer(*offer->GetOfferAtIndex(i));
    // All three tiers were given, so this completes one purchase: 2 left becomes 1, the recorded
    // tiers are cleared and the first tier is active again without a separate status update.
    offer->ConsumePurchaseLeft();
    EXPECT_EQ(offer->GetPurchasesLeft(), 1);
    EXPECT_EQ(offer->GetPurchasedOffersCount(), 0);
    EXPECT_EQ(States(*offer)[0], OfferState::Active);
    for (int i = 0; i < 3; ++i)
        offer->GiveOffer(*offer->GetOfferAtIndex(i));
    // The last purchase takes the count from 1 to 0. This time the three recorded tiers stay,
    // since there is no further round to reset for.
    offer->ConsumePurchaseLeft();
    EXPECT_EQ(offer->GetPurchasesLeft(), 0);
    EXPECT_EQ(offer->GetPurchasedOffersCount(), 3);

    const auto unlimited =
        Activated(Meta("OneOffer", {Tier("gold", 1, "100")},
                       R"("purchaseCountConfig": {"Amount": 1, "UnlimitedPurchases": true})"),
                  "forever");
    // With an amount of 1, a limited offer would be used up after the first round. Here the count
    // stays at 1 and the tier is cleared for buying again in each of three rounds.
    for (int round = 0; round < 3; ++round) {
        unlimited->GiveOffer(*unlimited->GetOfferAtIndex(0));
        unlimited->ConsumePurchaseLeft();
        EXPECT_EQ(unlimited->GetPurchasesLeft(), 1);
        EXPECT_EQ(unlimited->GetPurchasedOffersCount(), 0);
    }
}

TEST_F(OfferModelTest, TheLastTierCarriesTheFinalPrizeWithoutChangingItsOwnRewards) {
    prizes->known = {"chest"};
    const auto offer =
        Activated(Meta("ThreeOffersPlusPrize", {Tier("t1", 1, "100"), Tier("t2", 1, "200"), Tier("t3", 2)},
                       R"("template": {"prize": {"finalPrizes": [{"identifier": "chest"}]}})"));
    // While more than one tier is open, the offer reports the current tier's single reward and
    // leaves the prize out.
    EXPECT_EQ(offer->GetOfferRewards().size(), 1u);
    offer->GiveOffer(*offer->GetOfferAtIndex(0));
    offer->GiveOffer(*offer->GetOfferAtIndex(1));
    offer->UpdateOfferStatus();
    // Asks twice because the prize has to be added to a copy. Appended to the tier's own list, it
    // would make the second call return three rewards.
    for (int call = 0; call < 2; ++call) {
        const auto rewards = offer->GetOfferRewards();
        ASSERT_EQ(rewards.size(), 2u);
        EXPECT_EQ(rewards[1].ItemId, "chest");
        EXPECT_EQ(rewards[1].Amount, 1);
    }
    // Whichever tier is asked for once one is left.
    EXPECT_EQ(offer->GetRewardsAsGameItemsForOfferAtIndex(0).size(), 2u);
    // The last tier itself still has its one configured reward after all the calls above.
    EXPECT_EQ(offer->GetOfferAtIndex(2)->GetRewards().size(), 1u);
}

TEST_F(OfferModelTest, FreeCountIsTheLeadingRunOfFreeTiersNotBought) {
    const auto ff = Activated(Meta("ThreeOffers", {Tier("a", 2), Tier("b", 2), Tier("c", 1, "5")}), "ff");
    ff->UpdateOfferStatus();
    // Counting starts at the first tier and stops at the first one with a price: free, free, paid
    // gives 2.
    EXPECT_EQ(ff->GetFreeCount(), 2);
    EXPECT_FALSE(ff->IsFree());
    const auto cf = Activated(Meta("ThreeOffers", {Tier("a", 1, "5"), Tier("b", 2), Tier("c", 2)}), "cf");
    // The two free tiers come after a paid one, so they do not count and the result is 0.
    EXPECT_EQ(cf->GetFreeCount(), 0);
    const auto all = Activated(Meta("OneOffer", {Tier("a", 2)}), "all");
    EXPECT_TRUE(all->IsFree());
    EXPECT_EQ(all->GetFreeCount(), 1);
}

TEST_F(OfferModelTest, LocationsAndPersonalisation) {
    const auto plain = Activated(OneCoinTier(), "plain");
    // An offer without configured locations falls back to "MapIdle", and that is then the one it
    // supports.
    EXPECT_EQ(plain->GetLocation(), "MapIdle");
    EXPECT_TRUE(plain->IsLocationSupported(std::string("MapIdle")));
    EXPECT_FALSE(plain->IsLocationSupported(std::nullopt));
    EXPECT_FALSE(plain->IsLocationSupported(std::string("HomeScreen")));
    // Setting a location does not check it against the supported ones: "HomeScreen" was refused a
    // moment ago and is still taken over.
    plain->SetLocation(std::string("HomeScreen"));
    EXPECT_EQ(plain->GetLocation(), "HomeScreen");

    const auto placed = Activated(
        Meta(
            "OneOffer", {Tier("gold", 1, "100")},
            R"("template": {"locations": [{"_type_": "HomeScreenLocationCustomSettings"}, {"_type_": "Nowhere"}, {"_type_": "OutOfLivesLocationCustomSettings"}]})"),
        "smartoffer_placed");
    // Configured locations replace the default, so "MapIdle" is no longer supported.
    EXPECT_FALSE(placed->IsLocationSupported(std::string("MapIdle")));
    EXPECT_TRUE(placed->IsLocationSupported(std::string("OutOfLives")));
    EXPECT_NE(placed->GetLocationSettings<HomeScreenLocationCustomSettings>(), nullptr);
    EXPECT_EQ(placed->GetLocationSettings<OutOfMovesLocationCustomSettings>(), nullptr);
    // Settings are found by their exact type; asking for the common base class finds none,
    // although derived settings are present.
    EXPECT_EQ(placed->GetLocationSettings(typeid(OfferLocationCustomSettings)), nullptr);
    EXPECT_TRUE(placed->IsPersonalised());
    // The marker counts at the start of the id, not in the middle.
    EXPECT_FALSE(Activated(OneCoinTier(), "my_smartoffer_1")->IsPersonalised());
}

TEST_F(OfferModelTest, ShowingStampsTheServerTimeAndMarksOnce) {
    const auto offer = Activated(OneCoinTier());
    const int saves = settings->saves;
    EXPECT_EQ(offer->GetLastShowingTimeStamp(), 0);
    clock->now += 42;
    offer->SetLastShowingTimeStamp();
    EXPECT_EQ(offer->GetLastShowingTimeStamp(), clock->now);
    offer->MarkAsShown();
    offer->MarkAsShown();
    EXPECT_TRUE(offer->HasBeenShown());
    // One save comes from the time stamp and one from the first MarkAsShown. The second call finds
    // the mark already set and saves nothing.
    EXPECT_EQ(settings->saves, saves + 2);
    EXPECT_EQ(offer->GetTimeLeft(),
              L::FormatSecondsAsColumnSeparated(offer->GetSecondsLeftForFeature(), "Ended",
                                                TimeFormatOptions::UnifiedTimerFormatting));
    // An offer that is not activated has no state and no time.
    const auto scheduled = Offer("nothing");
    EXPECT_EQ(scheduled->GetTimeLeft(), "Ended");
    scheduled->SetLastShowingTimeStamp();
    EXPECT_EQ(scheduled->GetPurchasedOffersCount(), 0);
    EXPECT_FALSE(scheduled->IsActivated());
}

// Past its duration an offer in its last chance is still on sale: its time left is what is left of
// the window, and only then, or without a window, "Ended".
TEST_F(OfferModelTest, InItsLastChanceTheTimeLeftIsTheWindows) {
    // Formats the expected text the same way the offer does, so the checks below compare seconds
    // and do not depend on the wording of the timer.
    const auto timer = [](std::int32_t seconds) {
        return L::FormatSecondsAsColumnSeparated(seconds, "Ended", TimeFormatOptions::UnifiedTimerFormatting);
    };
    ListOffer("late",
              OneCoinTier(R"("LastChance": {"LastChanceAvailable": true, "LastChanceDuration": 3600})"),
              clock->now - 100, clock->now + 600);
    // Same window and duration as "late" but with the last chance switched off, so any difference
    // between the two comes from that flag.
    ListOffer("gone",
              OneCoinTier(R"("LastChance": {"LastChanceAvailable": false, "LastChanceDuration": 3600})"),
              clock->now - 100, clock->now + 600);
    Offers().offerActivation->EnsureOfferIsActivated(Offer("late"));
    Offers().offerActivation->EnsureOfferIsActivated(Offer("gone"));
    const auto late = Offer("late");
    const auto gone = Offer("gone");
    EXPECT_EQ(late->GetTimeLeft(), timer(late->GetSecondsLeftForFeature()));
    // Ten minutes after the end: fifty minutes of the window are left.
    clock->now += 1200;
    // Confirms that the regular time has run out, so the 3000 seconds below (3600 minus the 600
    // since the end) can come from the last chance alone.
    ASSERT_LT(late->GetSecondsLeftForFeature(), 1);
    EXPECT_EQ(late->GetTimeLeft(), timer(3000));
    EXPECT_EQ(gone->GetTimeLeft(), "Ended");
    clock->now += 3000;
    // The clock is now at +4200, exactly 600 plus 3600. The window counts as closed at that very
    // second.
    EXPECT_EQ(late->GetTimeLeft(), "Ended") << "the window closed";
}

TEST_F(OfferModelTest, PendingPurchasesOfTheOfferAndOfItsTiers) {
    const auto offer = Activated(ThreeTiers());
    EXPECT_FALSE(offer->PendingPurchaseExists());
    TypeData()->AddPendingPurchase("tiers '-' t2");
    // An entry for a single tier is enough to make the whole offer pending, and the tier it names
    // can be looked up.
    EXPECT_TRUE(offer->PendingPurchaseExists());
    EXPECT_EQ(offer->GetPendingPurchaseOffer()->GetAnalyticsId(), "t2");
    TypeData()->AddPendingPurchase("tiers");
    EXPECT_TRUE(offer->PendingPurchaseForAllExists());
    // Two entries are pending, and one call does not clear both: the entry for the whole offer
    // goes first, and the tier's is gone after the second call.
    offer->ConsumePendingPurchase();
    EXPECT_FALSE(offer->PendingPurchaseForAllExists());
    offer->ConsumePendingPurchase();
    EXPECT_FALSE(offer->PendingPurchaseExists());
}

TEST_F(OfferModelTest, SubOfferPricesIdsAndTexts) {
    // The tiers cover a store product, a coin price with two rewards, and hand-written JSON whose
    // price "12x" is not a number and whose reward list is empty.
    const auto offer = Activated(Meta(
        "ThreeOffers",
        {Tier("iap", 0, "gems_small"),
         Tier("coins", 1, "50", R"([{"Type": "Coin", "Amount": 3}, {"Type": "Booster_Bomb", "Amount": 1}])"),
         R"({"_type_": "OfferConfig", "analyticsId": "odd", "offerType": 1, "coinPrice": "12x", "reward": []})"}));
    const auto iap = offer->GetOfferAtIndex(0);
    const auto coins = offer->GetOfferAtIndex(1);
    EXPECT_EQ(iap->GetCoinPrice(), 0);
    EXPECT_EQ(coins->GetCoinPrice(), 50);
    // A price that does not parse as a whole gives -1, which keeps it apart from the 0 of a tier
    // that has no coin price.
    EXPECT_EQ(offer->GetOfferAtIndex(2)->GetCoinPrice(), -1);
    EXPECT_EQ(iap->GetFullIAPIdentifier(),
              KorvaneModules::InAppPurchase::Data::InAppProductKorvaneInfo::IdentifierPrefix() +
                  "gems_small");
    // The full identifier is built from a prefix and the product id. A coin tier has no store
    // product and yields an empty string, not the bare prefix.
    EXPECT_EQ(coins->GetFullIAPIdentifier(), "");
    EXPECT_EQ(coins->GetCommaSeparatedRewardList(), "3xCoin,1xBooster_Bomb");
    EXPECT_EQ(offer->GetOfferAtIndex(2)->GetCommaSeparatedRewardList(), "");
    OfferDataRetriever third(offer, offer->GetOfferAtIndex(2));
    // The number in the analytics id is the zero-based position, so the third tier is "Tier2". The
    // offer id uses the tier's own analytics id instead.
    EXPECT_EQ(third.GetAnalyticsId(), "ConsecutiveOffer-an-Tier2");
    EXPECT_EQ(third.GetOfferId(), "tiers '-' odd");
}

// The state lookup must not depend on the meta data being present, because the saved state of an
// activated offer outlives its cache entry.
TEST_F(OfferModelTest, TheStateGetterFindsAnInstanceTheFilteredListsHide) {
    const auto feature = ListOffer("hidden", OneCoinTier(), clock->now - 10, clock->now + 3600);
    ASSERT_NE(Manager().ActivateFeature(Offers().offersHandler, *feature), nullptr);
    // The meta data is dropped from the cache: the filtered lists no longer show the instance.
    cache->Remove("hidden");
    EXPECT_TRUE(Manager().GetActivatedFeatures(Offers().offersHandler).empty());
    EXPECT_NE(State("hidden"), nullptr);
}

} // namespace

} // namespace OfferModelTest
