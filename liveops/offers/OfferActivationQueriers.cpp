/*
 * Decides whether an offer may go live by putting it through a list of checks, where the first
 * refusal settles the answer. Levels, configuration and buckets are read when a check runs, so the
 * same offer can be refused now and accepted later. Only the reporting decorator keeps state
 * between calls: the ids it has already reported.
 */
#include "liveops/offers/OfferActivationQueriers.h"

#include "foundation/configuration/ConfigurationInterfaces.h"

namespace KorvaneModules::Offers {

bool RequiredLevelActivationQuerier::CanActivate(IOfferBase& offer) {
    const std::int32_t required = offer.GetLevelRequired();
    // A requirement below 1 means none, and the level is not read. With 5 required, level 4 is
    // refused and level 5 passes.
    return required < 1 || level_->Value() >= required;
}

bool ReachedMinimumLevelActivationQuerier::CanActivate(IOfferBase&) {
    const auto config = configuration_->GetConfiguration<OffersConfig>()->Get();
    // Without a configuration the minimum is 0.
    return level_->Value() >= (config ? config->MinimumLevel : 0);
}

bool RewardsFitActivationQuerier::CanActivate(IOfferBase& offerBase) {
    auto* offer = dynamic_cast<IOffer*>(&offerBase);
    // What cannot be judged is let through: an offer that is not an IOffer, or no item querier to
    // ask.
    if (offer == nullptr || !items_) return true;
    bool any = false;
    for (const auto& sub : offer->GetOffers()) {
        if (!sub) continue;
        if (RewardsFit(sub->GetRewards(), *items_)) return true;
        // Null entries do not count, so an offer without a real sub-offer passes instead of being
        // refused.
        any = true;
    }
    return !any;
}

bool PersonalisedOffersActivation::CanActivate(IOfferBase& offer) {
    if (!offer.IsPersonalised()) return true;
    for (const auto& other : availableOffers_->GetAllOffers())
        if (other->IsActivated() && other->IsPersonalised()) return false;
    return true;
}

bool BucketMaxCapacityActivationQuerierAnalyticsDecorator::CanActivate(IOfferBase& offer) {
    if (inner_->CanActivate(offer)) return true;
    // An offer that is already running is refused without a report.
    if (offer.IsActivated()) return false;
    const auto bucket = buckets_->GetBucketForOffer(offer);
    const std::string& id = offer.FeatureInstanceId();
    // The shared null bucket means no bucket would take the offer; another one here has refused
    // for lack of room. The two cases are reported apart, each with its own set of ids.
    if (bucket == std::static_pointer_cast<IOfferBucket>(OfferBucketRegistry::NullBucket())) {
        if (rejectedReported_.insert(id).second) analytics_->LogOfferRejected(offer);
    } else if (limitReported_.insert(id).second) {
        analytics_->LogOfferLimitReached(offer, *bucket);
    }
    return false;
}

bool OfferActivationQuerierComposite::CanActivate(IOfferBase& offer) {
    for (const auto& querier : queriers_)
        if (!querier->CanActivate(offer)) return false;
    return true;
}

std::shared_ptr<OfferActivationQuerierComposite>
OfferActivationQuerierCompositeFactory::Create(std::shared_ptr<IAvailableOffers> availableOffers) {
    // The order matters: the bucket check comes last, so its reports are sent only for offers that
    // passed the others.
    return std::make_shared<OfferActivationQuerierComposite>(
        std::vector<std::shared_ptr<IOfferActivationQuerier>>{
            std::make_shared<ActivationStatusActivationQuerier>(),
            std::make_shared<RequiredLevelActivationQuerier>(level_),
            std::make_shared<ReachedMinimumLevelActivationQuerier>(level_, configuration_),
            std::make_shared<RewardsFitActivationQuerier>(items_),
            std::make_shared<PersonalisedOffersActivation>(std::move(availableOffers)),
            std::make_shared<BucketMaxCapacityActivationQuerierAnalyticsDecorator>(
                std::make_shared<BucketMaxCapacityActivationQuerier>(buckets_), buckets_, analytics_),
        });
}

} // namespace KorvaneModules::Offers
