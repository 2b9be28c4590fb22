/*
 * Runs the offers handler against the real offers package and pins down the data rules it keeps
 * for each offer and for the whole offer type. The cases reach it through the fixture's Offers(),
 * list features that are live around the test clock, and activate them through Manager() where an
 * instance is needed. Both merge tests hand the handler a fresh target with a local and a cloud
 * record, then read the outcome from that target. The remaining cases cover reminder texts and
 * their scheduling, the list of pending purchases and the bucket defaults.
 */
#include "core/localization/L.h"
#include "tests/liveops/offers/OffersFixture.h"

#include <gtest/gtest.h>

namespace OffersHandlerTest {

namespace FM = KorvaneModules::FeatureManager;

namespace {

using namespace OffersTesting;

class OffersHandlerTest : public OffersFixture {};

TEST_F(OffersHandlerTest, NamesTheTypeAndStartsEachInstanceWithItsPurchaseCount) {
    auto& handler = *Offers().offersHandler;
    EXPECT_EQ(handler.FeatureType(), "offer");
    EXPECT_TRUE(handler.AllowMultipleFeatureInstances());
    EXPECT_EQ(handler.MetaDataVersion(), 3);
    // No purchase count, a count of 0 or less, and a count of 2.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {OneCoinTier(), 1},
        {OneCoinTier(R"("purchaseCountConfig": {"Amount": 0})"), 0},
        {OneCoinTier(R"("purchaseCountConfig": {"Amount": -3})"), 0},
        {OneCoinTier(R"("purchaseCountConfig": {"Amount": 2})"), 2},
    };
    // The index makes each feature id distinct ("o0" to "o3"), so no case meets the data of
    // another.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto feature =
            ListOffer("o" + std::to_string(i), cases[i].first, clock->now - 10, clock->now + 3600);
        // The handler builds this data straight from the feature, without an activation. An amount
        // of -3 comes out as 0, so a negative count is never stored.
        EXPECT_EQ(handler.NewFeatureInstanceCustomData(*feature)->PurchasesLeft, cases[i].second)
            << cases[i].first;
    }
    // The type's data starts with a list that is present but empty. The dereference below relies
    // on that.
    const auto fresh = handler.NewFeatureTypeCustomData();
    EXPECT_EQ(fresh->GlobalCooldownTimestamp, 0);
    EXPECT_TRUE(fresh->PendingPurchases->empty());
}

TEST_F(OffersHandlerTest, InstanceMergeTakesTheCopyWithMorePurchasesThenTheLaterShowingThenTheCloud) {
    auto& handler = *Offers().offersHandler;
    // Builds one side of a merge. The prize flag drives three fields at once, and the cases pass
    // true for the local copy and false for the cloud one, so the merged record shows which side
    // it came from.
    const auto copy = [](std::vector<std::string> purchased, std::int32_t shown, std::int32_t left,
                         bool prize) {
        auto data = std::make_shared<OffersInstanceCustomData>();
        data->PurchasedOffers = std::move(purchased);
        data->DidShowTimeStamp = shown;
        data->PurchasesLeft = left;
        data->HasBeenShown = prize;
        data->FinalPrizeReceived = prize;
        // Every copy gets its own prize object. The later comparison of FinalPrize is therefore by
        // pointer and passes only if the merge hands over the winner's own object.
        data->FinalPrize = std::make_shared<FinalPrize>();
        data->FinalPrize->Identifier = prize ? "local" : "cloud";
        return data;
    };
    struct Case {
        std::shared_ptr<OffersInstanceCustomData> current, cloud;
        bool localWins;
    };
    // The rows walk down the tie rules. Two purchases beat one even with showing 100 against 900;
    // with one purchase each, showing 900 beats 100; with 100 on both sides the cloud copy is
    // taken.
    const std::vector<Case> cases = {
        // Two tiers paid here beat a later showing there: the tiers bought here are kept.
        {copy({"a", "b"}, 100, 3, true), copy({"a"}, 900, 1, false), true},
        {copy({"a"}, 900, 1, true), copy({"a", "b"}, 100, 3, false), false},
        {copy({"a"}, 900, 2, true), copy({"b"}, 100, 1, false), true},
        {copy({"a"}, 100, 2, true), copy({"b"}, 100, 1, false), false},
    };
    for (const auto& c : cases) {
        auto merged = std::make_shared<OffersInstanceCustomData>();
        // A marker set before the merge, which has to come through untouched: the merge fills in
        // the target's offer fields and leaves its version alone.
        merged->SerializedVersion = 7;
        handler.MergeFeatureInstanceStates(merged, c.current, c.cloud);
        const auto& winner = c.localWins ? c.current : c.cloud;
        EXPECT_EQ(merged->PurchasedOffers, winner->PurchasedOffers);
        EXPECT_EQ(merged->DidShowTimeStamp, winner->DidShowTimeStamp);
        EXPECT_EQ(merged->FinalPrize, winner->FinalPrize);
        // The local copy has both flags true and the cloud copy has both false, so the merged
        // flags must equal localWins.
        EXPECT_EQ(merged->HasBeenShown, c.localWins);
        EXPECT_EQ(merged->FinalPrizeReceived, c.localWins);
        // The purchases left don't follow the winner. In the first row the local copy wins with 3
        // left, yet the merged record gets 1, the smaller of 3 and 1.
        EXPECT_EQ(merged->PurchasesLeft, std::min(c.current->PurchasesLeft, c.cloud->PurchasesLeft));
        EXPECT_EQ(merged->SerializedVersion, 7);
    }
}

TEST_F(OffersHandlerTest, TypeMergeKeepsTheGreaterStampAndTheLongerListsWithTheirTieRules) {
    auto& handler = *Offers().offersHandler;
    // Fills each list with the given number of entries, all carrying the tag, so the front entry
    // tells which side a merged list came from.
    const auto copy = [](std::int32_t stamp, std::size_t purchases, std::size_t prizes, std::size_t rewards,
                         const std::string& tag) {
        auto data = std::make_shared<OffersTypeCustomData>();
        data->GlobalCooldownTimestamp = stamp;
        data->PendingPurchases = std::vector<std::string>(purchases, tag);
        data->PrizesShown = std::vector<PrizeShown>(prizes, PrizeShown{tag, 1});
        data->PendingRewards = std::vector<PendingReward>(rewards, PendingReward{tag, {}});
        return data;
    };
    auto merged = std::make_shared<OffersTypeCustomData>();
    // All lists have one entry on both sides, so only the tie rules decide: pending purchases go
    // to the cloud, while shown prizes and pending rewards stay local. The stamp is no tie, and 50
    // beats 40.
    handler.MergeFeatureTypeState(merged, copy(50, 1, 1, 1, "local"), copy(40, 1, 1, 1, "cloud"));
    EXPECT_EQ(merged->GlobalCooldownTimestamp, 50);
    EXPECT_EQ(merged->PendingPurchases->front(), "cloud");
    EXPECT_EQ(merged->PrizesShown->front().PrizeIdentifier, "local");
    EXPECT_EQ(merged->PendingRewards->front().Identifier, "local");

    merged = std::make_shared<OffersTypeCustomData>();
    // Each field is decided by itself, so one merge can mix both sides. Here the local purchases
    // win 2 to 1, while the cloud wins the prizes 2 to 1, the rewards 3 to 1 and the stamp 50 to
    // 40.
    handler.MergeFeatureTypeState(merged, copy(40, 2, 1, 1, "local"), copy(50, 1, 2, 3, "cloud"));
    EXPECT_EQ(merged->GlobalCooldownTimestamp, 50);
    EXPECT_EQ(merged->PendingPurchases->size(), 2u);
    EXPECT_EQ(merged->PendingPurchases->front(), "local");
    EXPECT_EQ(merged->PrizesShown->front().PrizeIdentifier, "cloud");
    EXPECT_EQ(merged->PendingRewards->size(), 3u);

    // A stored record without "ps" counts as an empty list.
    auto withoutPrizes = copy(0, 0, 0, 0, "x");
    // Removes the list itself, which is different from an empty one. The merge must cope with its
    // absence and take the cloud's single entry.
    withoutPrizes->PrizesShown.reset();
    merged = std::make_shared<OffersTypeCustomData>();
    handler.MergeFeatureTypeState(merged, withoutPrizes, copy(0, 0, 1, 0, "cloud"));
    EXPECT_EQ(merged->PrizesShown->size(), 1u);
}

TEST_F(OffersHandlerTest, ExpiryTextUsesTheSpansComponents) {
    auto& handler = *Offers().offersHandler;
    // The text takes its name from notificationDisplayName, not from the id "spring".
    const auto feature = ListOffer(
        "spring",
        R"({"overview": {"offerTemplate": "OneOffer", "notificationDisplayName": "Spring Sale"}, "offers": [)" +
            Tier("gold", 1, "100") + "]}",
        clock->now - 10, clock->now + 7200);
    // GetNotificationText needs an instance, which only an activation provides. The assertion
    // guards the dereferences in the loop.
    const auto instance = Manager().ActivateFeature(Offers().offersHandler, *feature);
    ASSERT_NE(instance, nullptr);
    // The hours component is used when it isn't zero, otherwise the minutes. 190 minutes are 3
    // hours and 10 minutes, giving "3 hours"; 1470 minutes are 1 day, 0 hours and 30 minutes,
    // giving "30 minutes". The unit stays plural for 1.
    const std::vector<std::pair<System::TimeSpan, std::string>> cases = {
        {System::TimeSpan::FromMinutes(45), "The Spring Sale will expire in 45 minutes!"},
        {System::TimeSpan::FromMinutes(190), "The Spring Sale will expire in 3 hours!"},
        {System::TimeSpan::FromMinutes(24 * 60 + 30), "The Spring Sale will expire in 30 minutes!"},
        {System::TimeSpan::FromHours(1), "The Spring Sale will expire in 1 hours!"},
    };
    for (const auto& [span, text] : cases)
        EXPECT_EQ(handler.GetNotificationText(span, *instance), text);
}

TEST_F(OffersHandlerTest, ActivationSchedulesTheConfiguredRemindersUnderTheirIds) {
    // The settings have to be in place before ActivateFeature, because the reminders are scheduled
    // during that call.
    offersConfig->FeatureNotificationSettings =
        std::make_shared<FM::DataClasses::FeatureNotificationSettings>();
    offersConfig->FeatureNotificationSettings->NotificationsEnabled = true;
    offersConfig->FeatureNotificationSettings->NotificationTimes =
        std::vector<std::int32_t>{3600, 600, 90000};
    // The offer has 7200 seconds left, so the reminders 3600 and 600 seconds before the end fit
    // and the one of 90000 doesn't. Each id is the feature id, "_expires_" and the seconds, in
    // configured order.
    const auto feature = ListOffer("spring", OneCoinTier(), clock->now - 10, clock->now + 7200);
    ASSERT_NE(Manager().ActivateFeature(Offers().offersHandler, *feature), nullptr);
    std::vector<std::string> ids;
    for (const auto& n : scheduler->scheduled)
        ids.push_back(n.Id.value_or(""));
    // The one longer than the time left is not scheduled.
    EXPECT_EQ(ids, (std::vector<std::string>{"spring_expires_3600", "spring_expires_600"}));

    // Without settings in the configuration, none.
    offersConfig->FeatureNotificationSettings.reset();
    // Drops the reminders of the first offer, so the final check sees only what the second
    // activation adds.
    scheduler->scheduled.clear();
    const auto other = ListOffer("summer", OneCoinTier(), clock->now - 10, clock->now + 7200);
    ASSERT_NE(Manager().ActivateFeature(Offers().offersHandler, *other), nullptr);
    EXPECT_TRUE(scheduler->scheduled.empty());
}

TEST_F(OffersHandlerTest, PendingPurchasesAreAListOfExactIds) {
    OffersTypeCustomData data;
    // Starts from a missing list: the lookup answers false, the removal does nothing and the first
    // add creates the list.
    data.PendingPurchases.reset();
    EXPECT_FALSE(data.HasPendingPurchase("a"));
    data.RemovePendingPurchase("a");
    data.AddPendingPurchase("a");
    data.AddPendingPurchase("a");
    data.AddPendingPurchase("b");
    EXPECT_TRUE(data.HasPendingPurchase("a"));
    EXPECT_FALSE(data.HasPendingPurchase("A"));
    // Duplicates are kept and a removal takes out just one of them, so a, a, b becomes a, b.
    data.RemovePendingPurchase("a");
    EXPECT_EQ(*data.PendingPurchases, (std::vector<std::string>{"a", "b"}));
}

TEST_F(OffersHandlerTest, TheCommonBucketIsLimitlessUnlikeANewOne) {
    // A newly constructed config holds 4, while the shared default bucket is limitless with -1.
    // Neither can stand in for the other.
    EXPECT_EQ(BucketConfig().MaxCapacity, 4);
    EXPECT_EQ(BucketConfig::Default().MaxCapacity, -1);
    EXPECT_EQ(BucketConfig::Default().BucketIdentifier, "Default");
    EXPECT_TRUE(BucketConfig::Default().Enabled);
}

} // namespace

} // namespace OffersHandlerTest
