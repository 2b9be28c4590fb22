/*
 * Holds the rules for bucket room and for the global cool-down. An offer is matched to a bucket by
 * the registry, and the bucket answers from the offers registered with it. Cool-down calls work on
 * a timestamp in the feature type's custom data, fetched afresh through the feature manager, so a
 * reset is seen by later queries for the same data.
 */
#include "liveops/offers/OfferEligibility.h"

#include "foundation/configuration/ConfigurationInterfaces.h"

#include <algorithm>

namespace KorvaneModules::Offers {

bool OfferBucket::HasReachedMaxCapacity() {
    const std::int32_t capacity = MaxCapacity();
    // With a capacity of 2, one registered offer leaves room and two fill the bucket.
    return capacity != BucketConfig::Unlimited && static_cast<std::int64_t>(offers_.size()) >= capacity;
}

void OfferBucket::RegisterOffer(const OfferPtr& offer) {
    // Repeats are judged by pointer, while removal goes by instance id and takes out the first
    // match.
    if (!offer || std::find(offers_.begin(), offers_.end(), offer) != offers_.end()) return;
    offers_.push_back(offer);
}

void OfferBucket::UnregisterOffer(const std::string& featureInstanceId) {
    const auto it = std::find_if(offers_.begin(), offers_.end(), [&](const OfferPtr& o) {
        return o->FeatureInstanceId() == featureInstanceId;
    });
    if (it != offers_.end()) offers_.erase(it);
}

std::shared_ptr<OfferBucket> OfferBucketRegistry::CreateCommonBucket() {
    return std::make_shared<OfferBucket>(std::make_shared<CommonOfferBucketConditions>(),
                                         BucketConfig::Default());
}

const std::shared_ptr<NullOfferBucket>& OfferBucketRegistry::NullBucket() {
    static const std::shared_ptr<NullOfferBucket> bucket = std::make_shared<NullOfferBucket>();
    return bucket;
}

void OfferBucketRegistry::Register(std::shared_ptr<IOfferBucket> bucket) {
    if (!bucket || std::find(buckets_.begin(), buckets_.end(), bucket) != buckets_.end()) return;
    buckets_.push_back(std::move(bucket));
}

std::shared_ptr<IOfferBucket> OfferBucketRegistry::GetBucketForOffer(IOfferBase& offer) {
    // With no buckets registered the configuration is not consulted.
    if (buckets_.empty()) return commonBucket_;
    // The first match wins, so registration order is priority. A disabled bucket is passed over
    // and a later one may still take the offer.
    for (const auto& bucket : buckets_)
        if (bucket->MatchesConditions(offer) && bucket->Enabled()) return bucket;
    const auto config = configurationGetterFactory_->GetConfiguration<OffersConfig>()->Get();
    // A missing configuration or buckets section counts as permission; only an explicit false
    // leads to the null bucket, which is always full.
    const bool runWithout =
        !config || !config->BucketsConfig || config->BucketsConfig->RunOffersWithoutBucket;
    if (runWithout) return commonBucket_;
    return NullBucket();
}

std::vector<std::shared_ptr<IOfferBucket>> OfferBucketRegistry::GetAllBuckets() {
    // A copy, so changing the result leaves the registry as it was.
    std::vector<std::shared_ptr<IOfferBucket>> all = buckets_;
    all.push_back(commonBucket_);
    return all;
}

namespace {

std::shared_ptr<OffersTypeCustomData> TypeDataOf(FeatureManager::IFeatureManager& featureManager,
                                                 const FeatureManager::FeatureHandler& handler) {
    // Null when the custom data is absent or of another type; the callers below test for it.
    return std::dynamic_pointer_cast<OffersTypeCustomData>(featureManager.GetFeatureTypeCustomData(handler));
}

} // namespace

bool OfferIsInCoolDownQuerier::IsCoolingDown(const FeatureManager::FeatureHandler& handler) {
    const auto typeData = TypeDataOf(*featureManager_, handler);
    if (!typeData) return false;
    const auto config = configurationGetterFactory_->GetConfiguration<OffersConfig>()->Get();
    const std::int64_t length = config ? config->GlobalCooldown : 0;
    // In 64 bits: a stamp near the 32-bit end plus the length must not wrap.
    return static_cast<std::int64_t>(featureManager_->ServerTime()) <=
           static_cast<std::int64_t>(typeData->GlobalCooldownTimestamp) + length;
}

std::int32_t
OfferCoolDownTimeStampGetter::GetCoolDownTimeStamp(const FeatureManager::FeatureHandler& handler) {
    const auto typeData = TypeDataOf(*featureManager_, handler);
    return typeData ? typeData->GlobalCooldownTimestamp : -1;
}

void OfferGlobalCoolDownReset::Reset(const FeatureManager::FeatureHandler& handler) {
    if (const auto typeData = TypeDataOf(*featureManager_, handler))
        typeData->GlobalCooldownTimestamp = featureManager_->ServerTime();
}

void OffersGlobalCoolDownRegistry::Register(const FeatureManager::FeatureHandler& handler) {
    if (!handler) return;
    const std::string type = handler->FeatureType();
    // The first handler registered for a type stays; later ones are ignored.
    if (coolDowns_.contains(type)) return;
    coolDowns_[type] = factory_->Create(handler);
}

std::shared_ptr<IOffersGlobalCoolDown> OffersGlobalCoolDownRegistry::Get(const std::string& featureType) {
    const auto it = coolDowns_.find(featureType);
    if (it != coolDowns_.end()) return it->second;
    // Not stored in the map, so a later Register for this type still takes effect. A caller that
    // kept this object will not see it.
    return std::make_shared<NullOfferGlobalCoolDown>();
}

} // namespace KorvaneModules::Offers
