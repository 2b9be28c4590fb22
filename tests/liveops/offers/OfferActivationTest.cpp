/*
 * Drives offer activation and deactivation through the fixture and checks what they leave in the
 * saved state and the event record. Tests list offers with a window relative to the fixture clock,
 * then either raise a trigger (boot completion, foreground, provider update) or call
 * offerActivation directly. Results are read back from the manager's activated features, the
 * recorded events and the type data. All of these are fixture members that keep their contents
 * between steps, so the order of clock moves, triggers and event clearing inside a test matters.
 */
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>

namespace OfferActivationTest {

namespace {

using namespace OffersTesting;

class OfferActivationTest : public OffersFixture {
protected:
    // Sorted, so that comparisons with a literal list do not depend on the order in which the
    // manager returns its instances.
    std::vector<std::string> ActivatedIds() {
        std::vector<std::string> ids;
        for (const auto& instance : Manager().GetActivatedFeatures(Offers().offersHandler))
            ids.push_back(instance->Id());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // One tier for 10 coins followed by two tiers of type 2, which cost nothing and carry one
    // reward apiece. Buying the first therefore leaves two free tiers owed.
    std::string TwoTiersPaidThenFree(const std::string& extra = "") {
        return Meta("ThreeOffers",
                    {Tier("paid", 1, "10"), Tier("gift", 2, "", R"([{"Type": "Coin", "Amount": 25}])"),
                     Tier("more", 2, "", R"([{"Type": "Life", "Amount": 1}])")},
                    extra);
    }
};

// All three offers are valid at the same moment, so the count after a trigger shows how many it
// let through: 0 before boot, then 1, 2 and 3 after boot, foreground and provider update.
TEST_F(OfferActivationTest, EachTriggerActivatesAtMostOneOffer) {
    ListOffer("a", OneCoinTier(), clock->now - 10, clock->now + 3600);
    ListOffer("b", OneCoinTier(), clock->now - 10, clock->now + 3600);
    ListOffer("c", OneCoinTier(), clock->now - 10, clock->now + 3600);
    Offers();
    EXPECT_TRUE(ActivatedIds().empty()) << "nothing before boot completes";
    lifeCycle->BootWasCompleted();
    EXPECT_EQ(ActivatedIds().size(), 1u);
    lifeCycle->foreground.Raise();
    EXPECT_EQ(ActivatedIds().size(), 2u);
    provider->updated.Raise();
    EXPECT_EQ(ActivatedIds(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(OfferEvents(), (std::vector<std::string>(3, "specialOfferActivated")));
    // Every activated offer counts in the common bucket.
    const auto common =
        std::dynamic_pointer_cast<OfferBucket>(Offers().offerBucketRegistry->GetAllBuckets().back());
    // No other bucket is registered in this test, so the last entry of GetAllBuckets() is the
    // common one. The cast is needed because CountedOffers() is read from the concrete class.
    EXPECT_EQ(common->CountedOffers().size(), 3u);
}

TEST_F(OfferActivationTest, ExpiredOffersGoFirstWithTheirOwedFreeTiersKept) {
    ListOffer("old1", TwoTiersPaidThenFree(), clock->now - 100, clock->now + 100);
    ListOffer("old2", OneCoinTier(), clock->now - 100, clock->now + 100);
    Offers().offerActivation->EnsureOfferIsActivated(Offer("old1"));
    Offers().offerActivation->EnsureOfferIsActivated(Offer("old2"));
    // Giving the coin tier makes old1's two remaining free tiers something the player is owed.
    // old2 gets no purchase, so it must leave nothing behind.
    Offer("old1")->GiveOffer(*Offer("old1")->GetOfferAtIndex(0));
    ListOffer("new1", OneCoinTier(), clock->now - 100, clock->now + 9000);
    ListOffer("new2", OneCoinTier(), clock->now - 100, clock->now + 9000);
    // Drops the events of the two setup activations; the comparison below then sees just what the
    // boot trigger causes.
    recorded->events.clear();
    // The old offers end at +100, so at +101 both have expired, while the new ones run until
    // +9000.
    clock->now += 101;
    lifeCycle->BootWasCompleted();
    // A single trigger clears out both expired offers before it activates one new offer. The limit
    // of one applies to activations, not to deactivations.
    EXPECT_EQ(OfferEvents(), (std::vector<std::string>{"specialOfferDeactivated", "specialOfferDeactivated",
                                                       "specialOfferActivated"}));
    EXPECT_EQ(ActivatedIds().size(), 1u);
    const auto& pending = *TypeData()->PendingRewards;
    // Stops the test on a wrong size, because the next lines index the list. The identifiers are
    // the offer id and the tier id joined by a hyphen.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].Identifier, "old1-gift");
    EXPECT_EQ(pending[1].Identifier, "old1-more");
    // A deactivated offer is never activated again.
    EXPECT_FALSE(Offer("old1")->CanActivate());
}

// The offer ends at +100 and its last chance adds 600 seconds, so the window closes at +700. The
// first check at +200 falls inside it, the second at +800 lies past it.
TEST_F(OfferActivationTest, ALastChanceHoldsTheOfferUntilItsWindowCloses) {
    ListOffer("late",
              OneCoinTier(R"("LastChance": {"LastChanceAvailable": true, "LastChanceDuration": 600})"),
              clock->now - 100, clock->now + 100);
    Offers().offerActivation->EnsureOfferIsActivated(Offer("late"));
    clock->now += 200;
    lifeCycle->BootWasCompleted();
    EXPECT_EQ(ActivatedIds(), std::vector<std::string>{"late"});
    clock->now += 600;
    lifeCycle->foreground.Raise();
    EXPECT_TRUE(ActivatedIds().empty());
}

TEST_F(OfferActivationTest, RewardGivenEndsTheOfferOnlyWhenItsPurchasesAreUsedUp) {
    ListOffer("twice", OneCoinTier(R"("purchaseCountConfig": {"Amount": 2})"), clock->now - 10,
              clock->now + 3600);
    Offers().offerActivation->EnsureOfferIsActivated(Offer("twice"));
    const auto offer = Offer("twice");
    offer->GiveOffer(*offer->GetOfferAtIndex(0));
    // GiveOffer records the tier and ConsumePurchaseLeft then takes one of the two purchases.
    // Deactivation for RewardGiven looks at what is left: 1 keeps the offer, 0 in the second round
    // ends it.
    offer->ConsumePurchaseLeft();
    Offers().offerActivation->DeactivateOffer("twice", DeactivationReason::RewardGiven);
    EXPECT_EQ(ActivatedIds(), std::vector<std::string>{"twice"});
    offer->GiveOffer(*offer->GetOfferAtIndex(0));
    offer->ConsumePurchaseLeft();
    Offers().offerActivation->DeactivateOffer("twice", DeactivationReason::RewardGiven);
    EXPECT_TRUE(ActivatedIds().empty());
    // An id that is not activated is ignored without an event.
    recorded->events.clear();
    Offers().offerActivation->DeactivateOffer("twice", DeactivationReason::RewardGiven);
    Offers().offerActivation->DeactivateOffer("never", DeactivationReason::Expiration);
    EXPECT_TRUE(OfferEvents().empty());
}

TEST_F(OfferActivationTest, DeactivationDropsTheOffersPendingPurchases) {
    ListOffer("bought", TwoTiersPaidThenFree(), clock->now - 10, clock->now + 3600);
    ListOffer("other", OneCoinTier(), clock->now - 10, clock->now + 3600);
    Offers().offerActivation->EnsureOfferIsActivated(Offer("bought"));
    // A pending purchase is stored either as the bare offer id or as the offer id, the separator
    // '-' in quotes with spaces, and the tier id. Deactivation has to drop both forms.
    TypeData()->AddPendingPurchase("bought");
    TypeData()->AddPendingPurchase("bought '-' paid");
    TypeData()->AddPendingPurchase("other '-' gold");
    // Shares the leading text "bought" but not the separator, so a plain prefix match would
    // wrongly remove it.
    TypeData()->AddPendingPurchase("bought-lookalike");
    Offers().offerActivation->DeactivateOffer("bought", DeactivationReason::Expiration);
    EXPECT_EQ(*TypeData()->PendingPurchases,
              (std::vector<std::string>{"other '-' gold", "bought-lookalike"}));
    // The dead offer is no longer found by its pending purchase; the other one still is.
    const auto selector = Offers().offerSelectorFactory->CreateOfferSelector(Offers().availableOffers);
    OfferDTO request;
    // This option looks an offer up by its stored pending purchase. "other" was not activated
    // here, yet its tier entry is enough to find it.
    request.SelectorOption = OfferSelectorOptions::OfferWithDeferredPurchase;
    const auto found = selector->GetOffer(request);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->FeatureInstanceId(), "other");
}

TEST_F(OfferActivationTest, TheFinalPrizeIsFixedAtActivationAndAPooledOneCountedAsShown) {
    prizes->known = {"chest", "crown", "cape"};
    // With nothing shown yet, the first of the three pool entries, "chest", is picked and its
    // count becomes 1.
    offersConfig->MaxPrizeShownCount = 2;
    const std::string pool =
        R"("template": {"prize": {"finalPrizes": [{"identifier": "chest"}, {"identifier": "crown"}, {"identifier": "cape"}]}})";
    ListOffer("pooled",
              Meta("ThreeOffersPlusPrize", {Tier("t1", 1, "1"), Tier("t2", 1, "2"), Tier("t3", 2)}, pool),
              clock->now - 10, clock->now + 3600);
    TypeData();
    lifeCycle->BootWasCompleted();
    ASSERT_NE(State("pooled"), nullptr);
    ASSERT_NE(State("pooled")->FinalPrize, nullptr);
    EXPECT_EQ(State("pooled")->FinalPrize->Identifier, "chest");
    ASSERT_EQ(TypeData()->PrizesShown->size(), 1u);
    EXPECT_EQ((*TypeData()->PrizesShown)[0].PrizeShownCount, 1);
    EXPECT_EQ(OfferEvents(),
              (std::vector<std::string>{"specialOfferActivated", "consecutiveOfferPrizeInfo"}));
    // Fixed: later rotation does not move it.
    (*TypeData()->PrizesShown)[0].PrizeShownCount = 9;
    // The count was just set to 9, far over the limit of 2. The prize still reads "chest" because
    // it comes from the activated state and is not chosen again.
    EXPECT_EQ(Offer("pooled")->GetPrizeIdentifier(), "chest");

    // One configured prize: set, but not counted.
    ListOffer("single",
              Meta("OneOfferPlusPrize", {Tier("t1", 1, "1")},
                   R"("template": {"prize": {"finalPrizes": [{"identifier": "cape"}]}})"),
              clock->now - 10, clock->now + 3600);
    // "pooled" is already active, so this trigger goes to "single". The list of shown prizes stays
    // at one entry, since there was no pool to rotate through.
    provider->updated.Raise();
    EXPECT_EQ(State("single")->FinalPrize->Identifier, "cape");
    EXPECT_EQ(TypeData()->PrizesShown->size(), 1u);
}

TEST_F(OfferActivationTest, MetaDataThatFailsToConvertSkipsTheFeatureAndKeepsTheState) {
    ListOffer("good", OneCoinTier(), clock->now - 10, clock->now + 3600);
    Offers().offerActivation->EnsureOfferIsActivated(Offer("good"));
    // A marker in the saved state: if the failed conversion reset or replaced the state, the 77
    // would be lost.
    State("good")->DidShowTimeStamp = 77;
    // "offers" must be a list of sub-offers.
    ListOffer("broken",
              R"({"overview": {"offerTemplate": "OneOffer"}, "offers": "nope", "purchaseCountConfig": 5})",
              clock->now - 10, clock->now + 3600);
    // Both triggers walk over the broken offer. Neither may throw, and neither may disturb the
    // offer that is already active.
    EXPECT_NO_THROW(provider->updated.Raise());
    EXPECT_NO_THROW(lifeCycle->BootWasCompleted());
    EXPECT_EQ(ActivatedIds(), std::vector<std::string>{"good"});
    EXPECT_EQ(State("good")->DidShowTimeStamp, 77);
    EXPECT_TRUE(ConsoleHas("GetFeatureInstanceMetaData Failed to deserialize feature data"));
}

TEST_F(OfferActivationTest, StoredMetaDataAtVersionOneIsUpgradedAndTheStateSurvivesARestart) {
    // The trailing 1 is the version stored with the meta data. Its reward is written as type
    // "Coin", which the upgrade has to turn into the item id checked at the end.
    ListOffer("v1", Meta("OneOffer", {Tier("gold", 1, "100", R"([{"Type": "Coin", "Amount": 100}])")}),
              clock->now - 10, clock->now + 3600, 1);
    Offers();
    lifeCycle->BootWasCompleted();
    ASSERT_EQ(ActivatedIds(), std::vector<std::string>{"v1"});
    State("v1")->DidShowTimeStamp = 1234;
    Offer("v1")->GiveOffer(*Offer("v1")->GetOfferAtIndex(0));

    // A new run over the same saved state and meta-data cache: registering the handler brings the
    // stored table up to version 3.
    offers.reset();
    // Both objects are dropped so that the next Offers() call builds them anew, while the saved
    // state and the cache stay with the fixture.
    manager.reset();
    Offers();
    lifeCycle->BootWasCompleted();
    ASSERT_EQ(ActivatedIds(), std::vector<std::string>{"v1"});
    // The time stamp and the purchase made before the restart must both come through the upgrade,
    // not just the activation itself.
    EXPECT_EQ(State("v1")->DidShowTimeStamp, 1234);
    EXPECT_EQ(Offer("v1")->GetPurchasedOffersCount(), 1);
    EXPECT_EQ(Offer("v1")->GetOfferAtIndex(0)->GetRewards()[0].ItemId, "Inventory|Coin");
}

TEST_F(OfferActivationTest, InvalidOffersAreReportedAndRetriedOnRefresh) {
    assets->available = false;
    ListOffer("waiting", OneCoinTier(), clock->now - 10, clock->now + 3600);
    Offers();
    lifeCycle->BootWasCompleted();
    EXPECT_TRUE(ActivatedIds().empty());
    ASSERT_FALSE(logger->lines.empty());
    EXPECT_EQ(logger->lines.back(),
              "error:[Offers] Invalid offer detected. Id: waiting, Type: offer, ValidationInfo: "
              "Assets not downloaded");
    // Remembers the number of log lines, so that the refresh can be shown to add no further report
    // once the assets are there.
    const std::size_t reports = logger->lines.size();
    assets->available = true;
    refresher->refresh.Raise();
    EXPECT_EQ(logger->lines.size(), reports);
    lifeCycle->foreground.Raise();
    EXPECT_EQ(ActivatedIds(), std::vector<std::string>{"waiting"});
}

} // namespace

} // namespace OfferActivationTest
