/*
 * Keeps the list of pending store purchases in the offer type's state and maps the offers
 * configuration and player state to JSON. The three list methods work on an optional vector in
 * which an absent list counts as empty and only adding creates it. The DescribeJson functions tie
 * each member to its key in the stored or configured form.
 */
#include "liveops/offers/OffersConfig.h"

#include <algorithm>

namespace KorvaneModules::Offers {

void OffersTypeCustomData::AddPendingPurchase(const std::string& id) {
    // The list may be absent, so it is made before the first push.
    if (!PendingPurchases) PendingPurchases.emplace();
    PendingPurchases->push_back(id);
}

bool OffersTypeCustomData::HasPendingPurchase(const std::string& id) const {
    // The check for an absent list must come first; dereferencing an empty optional is undefined.
    return PendingPurchases &&
           std::find(PendingPurchases->begin(), PendingPurchases->end(), id) != PendingPurchases->end();
}

// Takes out one entry per call and keeps the order of the rest. With the list a, b, a, removing a
// leaves b, a, and HasPendingPurchase still answers true for a. An unknown id changes nothing.
void OffersTypeCustomData::RemovePendingPurchase(const std::string& id) {
    if (!PendingPurchases) return;
    const auto it = std::find(PendingPurchases->begin(), PendingPurchases->end(), id);
    if (it != PendingPurchases->end()) PendingPurchases->erase(it);
}

using KorvaneModules::FeatureManager::DataClasses::FeatureInstanceCustomData;
using KorvaneModules::FeatureManager::DataClasses::FeatureTypeCustomData;

void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferBucketsConfig>& r) {
    r.Name("KorvaneModules.Offers.OfferBucketsConfig")
        .Field("runOffersWithoutBucket", &OfferBucketsConfig::RunOffersWithoutBucket)
        .Field("bucketConfigs", &OfferBucketsConfig::BucketConfigs);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<OffersConfig>& r) {
    r.Name("KorvaneModules.Offers.OffersConfig")
        .Field("GlobalCooldown", &OffersConfig::GlobalCooldown)
        .Field("MinimumLevel", &OffersConfig::MinimumLevel)
        .Field("MaxPrizeShownCount", &OffersConfig::MaxPrizeShownCount)
        .Field("bucketsConfig", &OffersConfig::BucketsConfig)
        .Field("FeatureNotificationSettings", &OffersConfig::FeatureNotificationSettings);
}

// The short keys are the saved form of the player's state: renaming a member is free, but changing
// a key cuts off values already stored under it.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OffersInstanceCustomData>& r) {
    r.Name("KorvaneModules.Offers.OffersInstanceCustomData")
        .Field("purchasedOffers", &OffersInstanceCustomData::PurchasedOffers)
        .Field("finalPrize", &OffersInstanceCustomData::FinalPrize)
        .Field("fpr", &OffersInstanceCustomData::FinalPrizeReceived)
        .Field("pl", &OffersInstanceCustomData::PurchasesLeft)
        .Field("hbs", &OffersInstanceCustomData::HasBeenShown)
        .Field("DidShowTimeStamp", &OffersInstanceCustomData::DidShowTimeStamp)
        .Base<FeatureInstanceCustomData>();
}

// Base adds the fields common to all feature types to these four.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OffersTypeCustomData>& r) {
    r.Name("KorvaneModules.Offers.OffersTypeCustomData")
        .Field("ps", &OffersTypeCustomData::PrizesShown)
        .Field("pr", &OffersTypeCustomData::PendingRewards)
        .Field("gct", &OffersTypeCustomData::GlobalCooldownTimestamp)
        .Field("pendingPurchases", &OffersTypeCustomData::PendingPurchases)
        .Base<FeatureTypeCustomData>();
}

} // namespace KorvaneModules::Offers
