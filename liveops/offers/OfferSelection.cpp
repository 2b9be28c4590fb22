/*
 * Picks one offer for a request, or null when none qualifies. OfferSelector puts the offers valid
 * for the location and a copy of the request into one OfferFinderData, and the composite passes it
 * to each finder the request allows until one returns an offer. The finders share that data by
 * reference, so the sort done for activatable offers is still in place when the activated finder
 * runs. The last-chance selector uses no finders and filters the valid offers itself.
 */
#include "liveops/offers/OfferSelection.h"

#include <algorithm>

namespace KorvaneModules::Offers {

// Pairs with the extern declaration in the header, which stops other units from instantiating the
// class themselves; without this line they would not link.
template class LastChanceForOffer<OfferMetaData>;

std::vector<OfferPtr> LocationOffersGetter::Get(const std::optional<std::string>& location) {
    std::vector<OfferPtr> valid = availableOffers_->GetValidOffers();
    // A missing or empty location means no filter, so the offers are not asked about it.
    if (valid.empty() || !location || location->empty()) return valid;
    std::vector<OfferPtr> here;
    for (const auto& offer : valid)
        if (offer->IsLocationSupported(location)) here.push_back(offer);
    return here;
}

std::vector<OfferPtr>& PriorityOffersSorter::Sort(std::vector<OfferPtr>& offers) {
    // The design leaves ties in any order; a stable sort keeps them as listed.
    std::stable_sort(offers.begin(), offers.end(), [](const OfferPtr& a, const OfferPtr& b) {
        // The comparison must stay strict, as the sort requires: with >= two equal priorities
        // would each come before the other. Priorities 1, 5, 5 become 5, 5, 1.
        return a->GetPriority() > b->GetPriority();
    });
    return offers;
}

OfferPtr DeferredPurchaseOfferFinder::Find(OfferFinderData& data) {
    for (const auto& offer : data.offers)
        if (offer->PendingPurchaseExists()) return offer;
    return nullptr;
}

OfferPtr ActivatableOfferFinder::Find(OfferFinderData& data) {
    // Sorting first means that the first offer to pass both tests below is also the one with the
    // highest priority among those that would.
    sorter_->Sort(data.offers);
    const auto& wanted = data.offerDto.FeatureInstanceId;
    for (const auto& offer : data.offers) {
        // The chain first: it may report bucket events for offers other than the one wanted.
        if (!querier_->CanActivate(*offer)) continue;
        if (wanted && offer->FeatureInstanceId() != *wanted) continue;
        return offer;
    }
    return nullptr;
}

OfferPtr ActivatedOfferFinder::Find(OfferFinderData& data) {
    OfferPtr picked;
    const auto& wanted = data.offerDto.FeatureInstanceId;
    std::int64_t oldest = 0;
    for (const auto& offer : data.offers) {
        if (!offer->IsActivated()) continue;
        if (wanted) {
            if (offer->FeatureInstanceId() == *wanted) {
                picked = offer;
                break;
            }
            continue;
        }
        const std::int64_t shown = offer->GetLastShowingTimeStamp();
        // The first active offer is taken whatever its time stamp, since oldest means nothing
        // until then. Stamps 50, 20, 20 pick the first 20.
        if (!picked || shown < oldest) {
            picked = offer;
            oldest = shown;
        }
    }
    if (!picked) return nullptr;
    if (!data.offerDto.IgnoreCooldown && coolDowns_->Get(picked->GetOfferType())->IsCoolingDown())
        return nullptr;
    return picked;
}

namespace {

int OrderOf(OfferSelectorOptions option) {
    switch (option) {
    case OfferSelectorOptions::OfferWithDeferredPurchase:
        return 0;
    case OfferSelectorOptions::ActivatableOffer:
        return 1;
    case OfferSelectorOptions::ActivatedOffer:
        return 2;
    default:
        return 3;
    }
}

} // namespace

OfferFinderComposite::OfferFinderComposite(std::vector<std::shared_ptr<IOfferFinder>> finders)
    : finders_(std::move(finders)) {
    // Ranking here makes the search order independent of the order in which the finders were
    // passed in.
    std::stable_sort(finders_.begin(), finders_.end(), [](const auto& a, const auto& b) {
        return OrderOf(a->SelectorOptions()) < OrderOf(b->SelectorOptions());
    });
}

OfferPtr OfferFinderComposite::Find(OfferFinderData& data) {
    for (const auto& finder : finders_) {
        // A finder left out by the request is not called at all, so its sort and its activation
        // queries do not happen either.
        if (!SharesBit(finder->SelectorOptions(), data.offerDto.SelectorOption)) continue;
        if (auto offer = finder->Find(data)) return offer;
    }
    return nullptr;
}

OfferPtr OfferSelector::GetOffer(const OfferDTO& offerDto) {
    OfferFinderData data{locationOffers_->Get(offerDto.Location), offerDto};
    if (data.offers.empty()) return nullptr;
    return finder_->Find(data);
}

std::shared_ptr<OfferFinderComposite>
OfferFinderFactory::Create(std::shared_ptr<IAvailableOffers> availableOffers) {
    return std::make_shared<OfferFinderComposite>(std::vector<std::shared_ptr<IOfferFinder>>{
        std::make_shared<DeferredPurchaseOfferFinder>(),
        std::make_shared<ActivatableOfferFinder>(sorter_,
                                                 querierFactory_->Create(std::move(availableOffers))),
        std::make_shared<ActivatedOfferFinder>(coolDowns_),
    });
}

std::shared_ptr<IOfferSelector>
OfferSelectorFactory::CreateOfferSelector(std::shared_ptr<IAvailableOffers> availableOffers) {
    // The pointer is copied into both calls: argument evaluation order is not fixed, so moving it
    // into one could leave the other with null.
    return std::make_shared<OfferSelector>(std::make_shared<LocationOffersGetter>(availableOffers),
                                           finderFactory_->Create(availableOffers));
}

OfferPtr OfferLastChanceSelector::GetOffer(const OfferDTO& offerDto) {
    std::vector<OfferPtr> here;
    // The location is passed on even when it is missing, unlike in LocationOffersGetter, so here
    // the offer decides what an absent location means.
    for (const auto& offer : availableOffers_->GetValidOffers())
        if (offer->IsLocationSupported(offerDto.Location)) here.push_back(offer);
    if (here.empty() || !SharesBit(offerDto.SelectorOption, OfferSelectorOptions::ActivatedOffer))
        return nullptr;
    for (const auto& offer : here)
        if (offer->IsActivated() && lastChance_->IsLastChance(*offer)) return offer;
    return nullptr;
}

} // namespace KorvaneModules::Offers
