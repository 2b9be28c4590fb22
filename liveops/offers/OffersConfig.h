#pragma once

#include "core/json/Record.h"
#include "liveops/feature_manager/FeatureDataClasses.h"
#include "liveops/feature_manager/FeatureManagerRecords.h"
#include "liveops/offers/OfferListRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The offers feature's configuration module and the player's state per offer instance and for the
// feature type as a whole.
namespace KorvaneModules::Offers {

struct OfferBucketsConfig {
    // Offers matching no bucket run in a common bucket without limit.
    bool RunOffersWithoutBucket = true;
    std::optional<std::vector<BucketConfig>> BucketConfigs = std::vector<BucketConfig>();
};

// The configuration module "Offers".
struct OffersConfig {
    static constexpr const char* ConfigurationKey = "Offers";

    // Seconds that showing one offer holds back the others that use the global cool-down.
    std::int32_t GlobalCooldown = 0;
    std::int32_t MinimumLevel = 0;
    // A final prize shown this often is no longer chosen.
    std::int32_t MaxPrizeShownCount = 0;
    std::shared_ptr<OfferBucketsConfig> BucketsConfig = std::make_shared<OfferBucketsConfig>();
    std::shared_ptr<FeatureManager::DataClasses::FeatureNotificationSettings> FeatureNotificationSettings;
};

// The player's state in one activated offer.
struct OffersInstanceCustomData final : FeatureManager::DataClasses::FeatureInstanceCustomData {
    // Analytics ids of the sub-offers bought.
    std::optional<std::vector<std::string>> PurchasedOffers = std::vector<std::string>();
    std::shared_ptr<Offers::FinalPrize> FinalPrize;
    bool FinalPrizeReceived = false;
    std::int32_t PurchasesLeft = 0;
    bool HasBeenShown = false;
    // Unix seconds, kept 32-bit in the stored form; compute with them in 64 bits.
    std::int32_t DidShowTimeStamp = 0;
};

// The player's state of the feature type "offer", which outlives its instances.
struct OffersTypeCustomData final : FeatureManager::DataClasses::FeatureTypeCustomData {
    std::optional<std::vector<PrizeShown>> PrizesShown;
    std::optional<std::vector<PendingReward>> PendingRewards = std::vector<PendingReward>();
    // Unix seconds of the last offer shown, kept 32-bit in the stored form.
    std::int32_t GlobalCooldownTimestamp = 0;
    // Store purchases delivered and not yet taken up by the offer: a feature instance id (a buy-all)
    // or the purchased-offer id of one sub-offer.
    std::optional<std::vector<std::string>> PendingPurchases = std::vector<std::string>();

    // An id already held is added again.
    void AddPendingPurchase(const std::string& id);
    bool HasPendingPurchase(const std::string& id) const;
    // Its first occurrence.
    void RemovePendingPurchase(const std::string& id);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<OfferBucketsConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OffersConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OffersInstanceCustomData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<OffersTypeCustomData>& r);

} // namespace KorvaneModules::Offers
