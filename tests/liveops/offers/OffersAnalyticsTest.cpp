/*
 * Checks what the offers code reports: the names and parameters of its analytics events, the texts
 * used for enum values, and the log output. The tests bring an offer into a known state, clear the
 * events recorded so far, trigger reports and read the parameters back by position and name. One
 * test compares the event classes with the generated catalogue, so that neither list can gain or
 * lose a row alone.
 */
#include "liveops/offers/SubOffers.h"
#include "services/analytics_catalogue/CachedEventTypes.h"
#include "tests/liveops/offers/OffersFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>

namespace OffersAnalyticsTest {

namespace JSON = KorvaneModules::JSON;

namespace {

using namespace OffersTesting;

class OffersAnalyticsTest : public OffersFixture {
protected:
    static JSON::Value Str(const std::string& text) { return JSON::Value(text); }
    // Indexes an event's parameters by name. An event that doesn't exist throws through at(),
    // while a name that doesn't exist gives a default value from the map's operator[] and so shows
    // up as a failed comparison.
    std::map<std::string, JSON::Value> Parameters(std::size_t index) {
        std::map<std::string, JSON::Value> parameters;
        for (const auto& p : recorded->events.at(index)->Parameters())
            parameters[p.name] = p.value;
        return parameters;
    }
    std::shared_ptr<IOffer> Activated() {
        ListOffer("tiers",
                  Meta("ThreeOffers", {Tier("t1", 1, "100", R"([{"Type": "Coin", "Amount": 3}])"),
                                       Tier("t2", 0, "gems_small"), Tier("t3", 2)}),
                  clock->now - 10, clock->now + 3600);
        Offers().offerActivation->EnsureOfferIsActivated(Offer("tiers"));
        // Activation reports events of its own. Clearing them makes index 0 the first event the
        // test itself causes.
        recorded->events.clear();
        return Offer("tiers");
    }
};

// Sends two events about one tier and one about the whole offer, because the analytics id depends
// on which of them is being reported.
TEST_F(OffersAnalyticsTest, EveryEventCarriesTheFiveSharedParameters) {
    const auto offer = Activated();
    offer->SetLocation(std::string("HomeScreen"));
    // Set before reporting, since the events carry the cooldown as it stands when they are logged.
    TypeData()->GlobalCooldownTimestamp = 1'700'000'000;
    auto& reporter = *Offers().analyticsReporter;
    OfferDataRetriever coinTier(offer, offer->GetOfferAtIndex(0));
    reporter.LogOfferFlowStarted(coinTier, FlowStartedReason::UserClick);
    reporter.LogOfferBuyPurchased(coinTier, "tx-1");
    reporter.LogOfferActivated(*offer);
    // Guards the fixed indexes used below.
    ASSERT_EQ(recorded->events.size(), 3u);

    auto flow = Parameters(0);
    EXPECT_EQ(recorded->events[0]->EventName(), "specialOfferFlowStarted");
    EXPECT_EQ(flow["FeatureInstanceId"], Str("tiers"));
    EXPECT_EQ(flow["SpecialOfferType"], Str("offer"));
    EXPECT_EQ(flow["AnalyticsId"], Str("ConsecutiveOffer-an-Tier0"));
    EXPECT_EQ(flow["Location"], Str("HomeScreen"));
    // The expected text is made with the same DateTime conversion, so the test checks which moment
    // is sent without fixing its format.
    EXPECT_EQ(flow["GlobalCooldownTimestamp"],
              Str(System::DateTime::FromUnixTimeSeconds(1'700'000'000).ToString()));
    EXPECT_EQ(flow["FlowStartedReason"], Str("UserClick"));

    auto bought = Parameters(1);
    EXPECT_EQ(bought["PurchaseType"], Str("Coins"));
    EXPECT_EQ(bought["CoinPrice"], JSON::Value(std::int32_t(100)));
    // A coin purchase has no store product, but the parameter is still sent, as an empty text.
    EXPECT_EQ(bought["IAPIdentifier"], Str(""));
    // Amount, then "x", then type: 3 of "Coin" becomes "3xCoin".
    EXPECT_EQ(bought["Rewards"], Str("3xCoin"));
    EXPECT_EQ(bought["OfferIndex"], JSON::Value(std::int32_t(0)));
    EXPECT_EQ(bought["DeferredPurchase"], JSON::Value(false));
    EXPECT_EQ(bought["TransactionId"], Str("tx-1"));

    // Reported for the whole offer, the id is the plain "an"; for the tier it was
    // "ConsecutiveOffer-an-Tier0".
    EXPECT_EQ(Parameters(2)["AnalyticsId"], Str("an"));
    EXPECT_EQ(Parameters(2)["Location"], Str("HomeScreen"));
}

// Deactivation is asked for by id alone. The event keeps the offer's id and the cooldown, but
// analytics id and location are sent empty.
TEST_F(OffersAnalyticsTest, DeactivationSendsItsReasonByNameWithoutLocation) {
    Activated();
    TypeData()->GlobalCooldownTimestamp = 5;
    Offers().offerActivation->DeactivateOffer("tiers", DeactivationReason::Expiration);
    ASSERT_EQ(OfferEvents(), std::vector<std::string>{"specialOfferDeactivated"});
    std::size_t index = 0;
    // Looks the event up by name instead of assuming it is the first one recorded. The loop has no
    // bound of its own and relies on the ASSERT above having found the event.
    while (recorded->events[index]->EventName() != "specialOfferDeactivated")
        ++index;
    auto p = Parameters(index);
    EXPECT_EQ(p["DeactivationReason"], Str("Expiration"));
    EXPECT_EQ(p["AnalyticsId"], Str(""));
    EXPECT_EQ(p["Location"], Str(""));
    EXPECT_EQ(p["GlobalCooldownTimestamp"], Str(System::DateTime::FromUnixTimeSeconds(5).ToString()));
}

// These texts end up in the events, so renaming an enum value must not change them unnoticed.
// STREQ compares the characters; EXPECT_EQ would compare pointers.
TEST_F(OffersAnalyticsTest, ReasonsAndPriceTypesGoByName) {
    EXPECT_STREQ(ToString(DeactivationReason::Expiration), "Expiration");
    EXPECT_STREQ(ToString(DeactivationReason::RewardGiven), "RewardGiven");
    EXPECT_STREQ(ToString(DeactivationReason::Debug), "Debug");
    EXPECT_STREQ(ToString(FlowStartedReason::Automatic), "Automatic");
    EXPECT_STREQ(ToString(OfferTypeEnum::IAP), "IAP");
    EXPECT_STREQ(ToString(OfferTypeEnum::Free), "Free");
}

// Follows one prize offer before and after a tier is bought. The tier part of the analytics id is
// the index of the last tier bought, so it moves as the player does.
TEST_F(OffersAnalyticsTest, PrizeInfoNamesThePrizesPlaceInItsPoolAndTheLastTierBought) {
    prizes->known = {"a", "b", "c"};
    offersConfig->MaxPrizeShownCount = 3;
    TypeData();
    ListOffer(
        "prized",
        Meta(
            "ThreeOffersPlusPrize", {Tier("t1", 1, "1"), Tier("t2", 1, "2"), Tier("t3", 2)},
            R"("template": {"prize": {"finalPrizes": [{"identifier": "a"}, {"identifier": "b"}, {"identifier": "c"}]}})"),
        clock->now - 10, clock->now + 3600);
    // Prize "a" has been shown once and the others not at all, so "b" is chosen. Its position
    // counts from zero, hence 1 below.
    TypeData()->PrizesShown = std::vector<PrizeShown>{{"a", 1}};
    const auto offer = Offer("prized");
    Offers().offerActivation->EnsureOfferIsActivated(offer);
    recorded->events.clear();
    auto& reporter = *Offers().analyticsReporter;
    reporter.LogOfferPrizeInfo(*Offer("prized"));
    auto p = Parameters(0);
    EXPECT_EQ(p["PrizeId"], Str("b"));
    EXPECT_EQ(p["PrizePosition"], JSON::Value(std::int32_t(1)));
    // Nothing bought yet counts as index -1, which gives "Tier-1": the dash is a minus sign, not a
    // separator.
    EXPECT_EQ(p["AnalyticsId"], Str("an-Tier-1"));
    // Giving the tier at index 1 changes the end of the id from -1 to 1.
    Offer("prized")->GiveOffer(*Offer("prized")->GetOfferAtIndex(1));
    reporter.LogOfferPrizeInfo(*Offer("prized"));
    EXPECT_EQ(Parameters(1)["AnalyticsId"], Str("an-Tier1"));
    // Without a prize, nothing.
    ListOffer("plain", OneCoinTier(), clock->now - 10, clock->now + 3600);
    reporter.LogOfferPrizeInfo(*Offer("plain"));
    // Still the two events from the prize offer, so the plain one added none.
    EXPECT_EQ(recorded->events.size(), 2u);
}

// Comparing whole maps works in both directions: a class without a row, a row without a class and
// a differing event name all fail.
TEST_F(OffersAnalyticsTest, TheEventClassesAreTheCataloguesRows) {
    const std::map<std::string, std::string> ours = {
        {"OfferActivatedEvent", OfferActivatedEvent::Name},
        {"OfferBuyAbortedEvent", OfferBuyAbortedEvent::Name},
        {"OfferBuyPurchasedEvent", OfferBuyPurchasedEvent::Name},
        {"OfferBuyStartedEvent", OfferBuyStartedEvent::Name},
        {"OfferDeactivatedEvent", OfferDeactivatedEvent::Name},
        {"OfferFlowStartedEvent", OfferFlowStartedEvent::Name},
        {"OfferLimitReachedEvent", OfferLimitReachedEvent::Name},
        {"OfferPrizeInfoEvent", OfferPrizeInfoEvent::Name},
        {"OfferRejectedEvent", OfferRejectedEvent::Name},
    };
    std::map<std::string, std::string> rows;
    // The catalogue also covers other namespaces, so only the rows of the offers one are
    // collected.
    for (const auto& type :
         KorvaneModules::KorvaneAnalyticsModule::Generated::CachedEventTypes::GetEventTypes())
        if (type.Namespace == "KorvaneModules.Offers")
            rows[std::string(type.ClassName)] = std::string(type.EventName);
    EXPECT_EQ(rows, ours);
}

// The plain logger drops all three levels. The second logger then shows that the same capture does
// hear messages, so the emptiness before it is meaningful.
TEST_F(OffersAnalyticsTest, TheDefaultLoggerWritesNothing) {
    TestSupport::LogCapture log;
    OffersLogger logger;
    logger.Error("lost");
    logger.Warning("lost");
    logger.Log("lost");
    // Has to be checked before the second logger writes, because both use one capture.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(log.Console().empty());
    OffersLoggerForBuildsWithCheats loud;
    loud.Error("heard");
    EXPECT_TRUE(log.Logged("Offers: heard"));
}

} // namespace

} // namespace OffersAnalyticsTest
