/*
 * Gives two views of the feature manager's offers: GetAllOffers builds the list anew on each call,
 * while GetValidOffers answers from a cache of offers that passed validation. The factory wires
 * both to one getter, so they draw on the same handler and offer factory. The cache keeps itself
 * up to date through event subscriptions made in its constructor, and otherwise fetches only when
 * it holds no valid offer.
 */
#pragma once

#include "liveops/offers/OfferActivationEvents.h"
#include "liveops/offers/OfferInterfaces.h"
#include "liveops/offers/OffersAnalytics.h"
#include "platform/system/OrderedMap.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::InAppPurchase {
class IProducts;
}

// The offers the feature manager lists, validated once and cached.
namespace KorvaneModules::Offers {

class IOffersGetter {
public:
    virtual ~IOffersGetter() = default;
    virtual std::vector<OfferPtr> GetActivated() = 0;
    virtual std::vector<OfferPtr> GetAvailable() = 0;
    virtual std::vector<OfferPtr> GetAll() = 0;
};

// Keeps no list of its own: each call asks the manager for this handler's features and the factory
// for an offer per id.
class OffersGetter final : public IOffersGetter {
public:
    OffersGetter(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                 std::shared_ptr<IOffersHandler> handler, std::shared_ptr<IOfferFactory> factory)
        : featureManager_(std::move(featureManager)), handler_(std::move(handler)),
          factory_(std::move(factory)) {}
    std::vector<OfferPtr> GetActivated() override;
    std::vector<OfferPtr> GetAvailable() override;
    std::vector<OfferPtr> GetAll() override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IOffersHandler> handler_;
    std::shared_ptr<IOfferFactory> factory_;
};

class IInvalidOfferHandler {
public:
    virtual ~IInvalidOfferHandler() = default;
    // May be called more than once for one offer, since invalid offers are checked again.
    virtual void Handle(IOfferBase& offer) = 0;
};

class InvalidOfferHandler final : public IInvalidOfferHandler {
public:
    explicit InvalidOfferHandler(std::shared_ptr<IOffersLogger> logger) : logger_(std::move(logger)) {}
    void Handle(IOfferBase& offer) override;

private:
    std::shared_ptr<IOffersLogger> logger_;
};

class IValidOffersCache {
public:
    virtual ~IValidOffersCache() = default;
    // Not a plain read: with no valid offers held it fetches and validates, which can also report
    // invalid ones.
    virtual std::vector<OfferPtr> GetCache() = 0;
};

class ValidOffersCache final : public IValidOffersCache {
public:
    // One offer per feature instance id, in the order the ids came.
    using OfferCache = System::OrderedMap<std::string, OfferPtr>;

    // With the store's catalogue, an offer is not judged while the store has confirmed no product:
    // its store tiers would read as unknown only because the store has not answered yet. It is
    // judged when the store's products arrive.
    ValidOffersCache(std::shared_ptr<IInvalidOfferHandler> invalidOfferHandler,
                     std::shared_ptr<IOffersGetter> getter, FeatureManager::IFeatureManager& featureManager,
                     IOfferActivationEvents& events, IInvalidOffersRefresher* refresher,
                     InAppPurchase::IProducts* products = nullptr);

    std::vector<OfferPtr> GetCache() override;

    // A reference to the live map, so its contents change as offers are checked or deactivated.
    const OfferCache& InvalidCache() const { return invalid_; }

private:
    void AddInstances(const std::vector<OfferPtr>& offers);
    void CheckInvalidAgain();

    std::shared_ptr<IInvalidOfferHandler> invalidOfferHandler_;
    // Not owned and may be null; null means that failed offers are reported at once.
    InAppPurchase::IProducts* products_ = nullptr;
    std::shared_ptr<IOffersGetter> getter_;
    // An id is in at most one of the two maps: passing a check adds it here and removes it from
    // invalid_.
    OfferCache valid_;
    OfferCache invalid_;
    // The callbacks capture this, so the cache must stay at the same address while they are
    // active.
    std::vector<Engine::Subscription> subscriptions_;
};

class AvailableOffers final : public IAvailableOffers {
public:
    AvailableOffers(std::shared_ptr<IOffersGetter> getter, std::shared_ptr<IValidOffersCache> cache)
        : getter_(std::move(getter)), cache_(std::move(cache)) {}
    std::vector<OfferPtr> GetValidOffers() override { return cache_->GetCache(); }
    std::vector<OfferPtr> GetAllOffers() override { return getter_->GetAll(); }

private:
    std::shared_ptr<IOffersGetter> getter_;
    std::shared_ptr<IValidOffersCache> cache_;
};

class AvailableOffersFactory {
public:
    AvailableOffersFactory(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                           std::shared_ptr<IInvalidOfferHandler> invalidOfferHandler,
                           std::shared_ptr<IOfferActivationEvents> events,
                           std::shared_ptr<IInvalidOffersRefresher> refresher,
                           std::shared_ptr<InAppPurchase::IProducts> products = nullptr)
        : featureManager_(std::move(featureManager)), invalidOfferHandler_(std::move(invalidOfferHandler)),
          events_(std::move(events)), refresher_(std::move(refresher)), products_(std::move(products)) {}
    // Each call makes a separate getter and cache for the given handler. The cache gets the
    // refresher and the products as raw pointers and does not keep them alive.
    std::shared_ptr<IAvailableOffers> Create(std::shared_ptr<IOffersHandler> handler,
                                             std::shared_ptr<IOfferFactory> offerFactory);

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IInvalidOfferHandler> invalidOfferHandler_;
    std::shared_ptr<IOfferActivationEvents> events_;
    // May be null, in which case the refresh subscription is left out.
    std::shared_ptr<IInvalidOffersRefresher> refresher_;
    std::shared_ptr<InAppPurchase::IProducts> products_;
};

} // namespace KorvaneModules::Offers
