#pragma once

#include "liveops/offers/OfferEligibility.h"
#include "liveops/offers/OfferInterfaces.h"
#include "liveops/offers/OfferValidation.h"
#include "liveops/offers/OffersAnalytics.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}

// The veto chain that decides whether an offer may be activated now.
namespace KorvaneModules::Offers {

class IOfferActivationQuerier {
public:
    virtual ~IOfferActivationQuerier() = default;
    virtual bool CanActivate(IOfferBase& offer) = 0;
};

class IPersonalisedOffersActivation : public IOfferActivationQuerier {};

class ActivationStatusActivationQuerier final : public IOfferActivationQuerier {
public:
    bool CanActivate(IOfferBase& offer) override { return !offer.IsActivated() && offer.CanActivate(); }
};

class RequiredLevelActivationQuerier final : public IOfferActivationQuerier {
public:
    explicit RequiredLevelActivationQuerier(std::shared_ptr<ICurrentLevelProvider> level)
        : level_(std::move(level)) {}
    bool CanActivate(IOfferBase& offer) override;

private:
    std::shared_ptr<ICurrentLevelProvider> level_;
};

class ReachedMinimumLevelActivationQuerier final : public IOfferActivationQuerier {
public:
    ReachedMinimumLevelActivationQuerier(
        std::shared_ptr<ICurrentLevelProvider> level,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration)
        : level_(std::move(level)), configuration_(std::move(configuration)) {}
    bool CanActivate(IOfferBase& offer) override;

private:
    std::shared_ptr<ICurrentLevelProvider> level_;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration_;
};

// An offer is not put up while none of its sub-offers could be received (a lives pack while the
// lives are full). One whose other tiers can be taken is: a player with every life still gets the
// day's tiered offer, and the purchase of the tier without room says why it cannot be had.
class RewardsFitActivationQuerier final : public IOfferActivationQuerier {
public:
    explicit RewardsFitActivationQuerier(std::shared_ptr<IOfferItemQuerier> items)
        : items_(std::move(items)) {}
    bool CanActivate(IOfferBase& offer) override;

private:
    std::shared_ptr<IOfferItemQuerier> items_;
};

// At most one personalised offer active at a time.
class PersonalisedOffersActivation final : public IPersonalisedOffersActivation {
public:
    explicit PersonalisedOffersActivation(std::shared_ptr<IAvailableOffers> availableOffers)
        : availableOffers_(std::move(availableOffers)) {}
    bool CanActivate(IOfferBase& offer) override;

private:
    std::shared_ptr<IAvailableOffers> availableOffers_;
};

class BucketMaxCapacityActivationQuerier final : public IOfferActivationQuerier {
public:
    explicit BucketMaxCapacityActivationQuerier(std::shared_ptr<IOfferBucketRegistry> buckets)
        : buckets_(std::move(buckets)) {}
    bool CanActivate(IOfferBase& offer) override {
        return !buckets_->GetBucketForOffer(offer)->HasReachedMaxCapacity();
    }

private:
    std::shared_ptr<IOfferBucketRegistry> buckets_;
};

// Reports a bucket veto once per offer for its own life.
class BucketMaxCapacityActivationQuerierAnalyticsDecorator final : public IOfferActivationQuerier {
public:
    BucketMaxCapacityActivationQuerierAnalyticsDecorator(std::shared_ptr<IOfferActivationQuerier> inner,
                                                         std::shared_ptr<IOfferBucketRegistry> buckets,
                                                         std::shared_ptr<IAnalyticsReporter> analytics)
        : inner_(std::move(inner)), buckets_(std::move(buckets)), analytics_(std::move(analytics)) {}
    bool CanActivate(IOfferBase& offer) override;

private:
    std::shared_ptr<IOfferActivationQuerier> inner_;
    std::shared_ptr<IOfferBucketRegistry> buckets_;
    std::shared_ptr<IAnalyticsReporter> analytics_;
    std::set<std::string> rejectedReported_;
    std::set<std::string> limitReported_;
};

// The first veto ends the walk.
class OfferActivationQuerierComposite final : public IOfferActivationQuerier {
public:
    explicit OfferActivationQuerierComposite(std::vector<std::shared_ptr<IOfferActivationQuerier>> queriers)
        : queriers_(std::move(queriers)) {}
    bool CanActivate(IOfferBase& offer) override;

private:
    std::vector<std::shared_ptr<IOfferActivationQuerier>> queriers_;
};

class OfferActivationQuerierCompositeFactory {
public:
    OfferActivationQuerierCompositeFactory(
        std::shared_ptr<ICurrentLevelProvider> level,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration,
        std::shared_ptr<IOfferBucketRegistry> buckets, std::shared_ptr<IAnalyticsReporter> analytics,
        std::shared_ptr<IOfferItemQuerier> items = nullptr)
        : level_(level ? std::move(level) : std::make_shared<DefaultCurrentLevelProvider>()),
          configuration_(std::move(configuration)), buckets_(std::move(buckets)),
          analytics_(std::move(analytics)), items_(std::move(items)) {}
    // Status, required level, minimum level, rewards that fit, personalised, bucket room.
    std::shared_ptr<OfferActivationQuerierComposite>
    Create(std::shared_ptr<IAvailableOffers> availableOffers);

private:
    std::shared_ptr<ICurrentLevelProvider> level_;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration_;
    std::shared_ptr<IOfferBucketRegistry> buckets_;
    std::shared_ptr<IAnalyticsReporter> analytics_;
    std::shared_ptr<IOfferItemQuerier> items_;
};

} // namespace KorvaneModules::Offers
