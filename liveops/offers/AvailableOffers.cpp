/*
 * Turns the offer features listed by the feature manager into offer objects and sorts them into
 * valid and invalid ones. Events feed the cache: list updates and activations add offers, a
 * deactivation drops one, and a refresh or new store products give the invalid ones another try. A
 * valid offer is not checked again until its deactivation removes it.
 */
#include "liveops/offers/AvailableOffers.h"

#include "economy/in_app_purchase/Products.h"
#include "liveops/offers/OffersHandler.h"

namespace KorvaneModules::Offers {

std::vector<OfferPtr> OffersGetter::GetActivated() {
    std::vector<OfferPtr> offers;
    for (const auto& instance : featureManager_->GetActivatedFeatures(handler_))
        if (instance) offers.push_back(factory_->Create(instance->Id()));
    return offers;
}

std::vector<OfferPtr> OffersGetter::GetAvailable() {
    std::vector<OfferPtr> offers;
    // Features without an id are skipped, as the factory needs one to build the offer.
    for (const auto& feature : featureManager_->GetAvailableFeatures(handler_))
        if (feature && feature->Id) offers.push_back(factory_->Create(*feature->Id));
    return offers;
}

std::vector<OfferPtr> OffersGetter::GetAll() {
    // Activated offers come first; an instance in both lists appears twice, since nothing is
    // merged here.
    std::vector<OfferPtr> offers = GetActivated();
    for (auto& offer : GetAvailable())
        offers.push_back(std::move(offer));
    return offers;
}

void InvalidOfferHandler::Handle(IOfferBase& offer) {
    logger_->Error("[Offers] Invalid offer detected. Id: " + offer.FeatureInstanceId() +
                   ", Type: " + offer.GetOfferType() + ", ValidationInfo: " + offer.GetValidationInfo());
}

ValidOffersCache::ValidOffersCache(std::shared_ptr<IInvalidOfferHandler> invalidOfferHandler,
                                   std::shared_ptr<IOffersGetter> getter,
                                   FeatureManager::IFeatureManager& featureManager,
                                   IOfferActivationEvents& events, IInvalidOffersRefresher* refresher,
                                   InAppPurchase::IProducts* products)
    : invalidOfferHandler_(std::move(invalidOfferHandler)), products_(products), getter_(std::move(getter)) {
    subscriptions_.push_back(
        featureManager.OnFeatureListUpdated().Subscribe([this] { AddInstances(getter_->GetAvailable()); }));
    subscriptions_.push_back(events.OfferActivated().Subscribe(
        [this](const OfferPtr&) { AddInstances(getter_->GetActivated()); }));
    // Dropping the id from both maps lets the same instance be validated anew if it is listed
    // again.
    subscriptions_.push_back(events.OfferDeactivated().Subscribe([this](const OfferDeactivationData& data) {
        valid_.erase(data.featureInstanceId);
        invalid_.erase(data.featureInstanceId);
    }));
    if (refresher) subscriptions_.push_back(refresher->Refresh().Subscribe([this] { CheckInvalidAgain(); }));
    if (products_)
        subscriptions_.push_back(
            products_->StoreProductsUpdated().Subscribe([this] { CheckInvalidAgain(); }));
}

void ValidOffersCache::CheckInvalidAgain() {
    // Copied first because AddInstances erases from invalid_ as offers turn valid, which would
    // disturb a loop over the map.
    std::vector<OfferPtr> again;
    for (const auto& [id, offer] : invalid_)
        again.push_back(offer);
    AddInstances(again);
}

void ValidOffersCache::AddInstances(const std::vector<OfferPtr>& offers) {
    for (const auto& offer : offers) {
        const std::string& id = offer->FeatureInstanceId();
        // Ids already valid are skipped without calling IsValid(), and the first offer object is
        // kept.
        if (valid_.find(id) != valid_.end()) continue;
        if (offer->IsValid()) {
            valid_.try_emplace(id, offer);
            invalid_.erase(id);
        } else {
            invalid_.try_emplace(id, offer);
            // A failed offer is kept in either case, but reported just when there is no catalogue
            // or the store has ready products; before that, the failure may only mean that the
            // store has not answered.
            if (!products_ || products_->HasStoreReadyProducts()) invalidOfferHandler_->Handle(*offer);
        }
    }
}

std::vector<OfferPtr> ValidOffersCache::GetCache() {
    // Both lists are fetched again whenever no valid offer is held; one valid entry is enough to
    // skip this.
    if (valid_.empty()) {
        AddInstances(getter_->GetActivated());
        AddInstances(getter_->GetAvailable());
    }
    std::vector<OfferPtr> offers;
    for (const auto& [id, offer] : valid_)
        offers.push_back(offer);
    return offers;
}

std::shared_ptr<IAvailableOffers>
AvailableOffersFactory::Create(std::shared_ptr<IOffersHandler> handler,
                               std::shared_ptr<IOfferFactory> offerFactory) {
    auto getter =
        std::make_shared<OffersGetter>(featureManager_, std::move(handler), std::move(offerFactory));
    // The cache subscribes to the manager, the events and the refresher, which all live for the run.
    auto cache = std::make_shared<ValidOffersCache>(invalidOfferHandler_, getter, *featureManager_, *events_,
                                                    refresher_.get(), products_.get());
    return std::make_shared<AvailableOffers>(getter, cache);
}

} // namespace KorvaneModules::Offers
