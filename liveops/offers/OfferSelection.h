/*
 * Lets a caller ask for one offer by location and selector options. OfferSelector takes its
 * candidates from a location getter and hands them, with the request, to a finder, which
 * OfferSelectorFactory sets to the composite built by OfferFinderFactory. The location getter and
 * the activation querier of one selector are built on the same IAvailableOffers. Last-chance
 * offers take another way: OfferLastChanceSelector asks an ILastChanceForOffer, whose template
 * looks up the offer's activated instance and its config. Both selectors implement IOfferSelector,
 * so a caller can hold either.
 */
#pragma once

#include "liveops/last_chance_sale/LastChance.h"
#include "liveops/offers/OfferActivationQueriers.h"
#include "liveops/offers/OfferEligibility.h"
#include "liveops/offers/OfferInterfaces.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Which offer a place shows or the activation starts: pending purchase, then activatable by
// priority, then the least recently shown active one; and the last-chance offers.
namespace KorvaneModules::Offers {

class IOfferSelector {
public:
    virtual ~IOfferSelector() = default;
    // Null is a normal answer and means that no offer fits the request, so callers must test the
    // pointer.
    virtual OfferPtr GetOffer(const OfferDTO& offerDto) = 0;
};

class ILocationOffersGetter {
public:
    virtual ~ILocationOffersGetter() = default;
    // The vector is returned by value, so the caller may reorder it; the activatable finder does
    // so through OfferFinderData.
    virtual std::vector<OfferPtr> Get(const std::optional<std::string>& location) = 0;
};

class LocationOffersGetter final : public ILocationOffersGetter {
public:
    explicit LocationOffersGetter(std::shared_ptr<IAvailableOffers> availableOffers)
        : availableOffers_(std::move(availableOffers)) {}
    std::vector<OfferPtr> Get(const std::optional<std::string>& location) override;

private:
    std::shared_ptr<IAvailableOffers> availableOffers_;
};

class IOffersSorter {
public:
    virtual ~IOffersSorter() = default;
    // Sorts in place and returns the same vector, so the result is a reference to the argument,
    // not a copy.
    virtual std::vector<OfferPtr>& Sort(std::vector<OfferPtr>& offers) = 0;
};

// Higher priority first; equal ones keep their order.
class PriorityOffersSorter final : public IOffersSorter {
public:
    std::vector<OfferPtr>& Sort(std::vector<OfferPtr>& offers) override;
};

// The state of one request, created in OfferSelector::GetOffer and handed from finder to finder by
// non-const reference. A finder may reorder the offers, and the later ones see the new order.
struct OfferFinderData {
    std::vector<OfferPtr> offers;
    OfferDTO offerDto;
};

class IOfferFinder {
public:
    virtual ~IOfferFinder() = default;
    // The composite uses this value twice: to rank its finders, and to decide whether a request
    // wants this finder at all.
    virtual OfferSelectorOptions SelectorOptions() const = 0;
    // Null means no match in this finder, which lets the composite go on to the next.
    virtual OfferPtr Find(OfferFinderData& data) = 0;
};

// Takes the first offer in list order that has a pending purchase. Neither the priority nor the
// instance id named in the request is looked at.
class DeferredPurchaseOfferFinder final : public IOfferFinder {
public:
    OfferSelectorOptions SelectorOptions() const override {
        return OfferSelectorOptions::OfferWithDeferredPurchase;
    }
    OfferPtr Find(OfferFinderData& data) override;
};

// Returns the best-priority offer that the querier lets through and, if the request names an
// instance, that has that id. The querier is asked about each offer up to the one returned, so a
// request for one instance can still query others.
class ActivatableOfferFinder final : public IOfferFinder {
public:
    ActivatableOfferFinder(std::shared_ptr<IOffersSorter> sorter,
                           std::shared_ptr<IOfferActivationQuerier> querier)
        : sorter_(std::move(sorter)), querier_(std::move(querier)) {}
    OfferSelectorOptions SelectorOptions() const override { return OfferSelectorOptions::ActivatableOffer; }
    OfferPtr Find(OfferFinderData& data) override;

private:
    std::shared_ptr<IOffersSorter> sorter_;
    std::shared_ptr<IOfferActivationQuerier> querier_;
};

// With an instance id in the request only that active offer is considered; otherwise the lowest
// last-showing time stamp wins. The cooldown of the picked offer's type is tested last, unless the
// request ignores it. With A shown at 100 and B at 40, B is picked, and if its type is cooling
// down the result is null, not A.
class ActivatedOfferFinder final : public IOfferFinder {
public:
    explicit ActivatedOfferFinder(std::shared_ptr<IOffersGlobalCoolDownRegistry> coolDowns)
        : coolDowns_(std::move(coolDowns)) {}
    OfferSelectorOptions SelectorOptions() const override { return OfferSelectorOptions::ActivatedOffer; }
    OfferPtr Find(OfferFinderData& data) override;

private:
    std::shared_ptr<IOffersGlobalCoolDownRegistry> coolDowns_;
};

// Always tried in the order deferred purchase, activatable, activated.
class OfferFinderComposite final : public IOfferFinder {
public:
    explicit OfferFinderComposite(std::vector<std::shared_ptr<IOfferFinder>> finders);
    OfferSelectorOptions SelectorOptions() const override { return OfferSelectorOptions::All; }
    OfferPtr Find(OfferFinderData& data) override;

private:
    // Sorted once in the constructor and not changed afterwards, so Find can simply walk it.
    std::vector<std::shared_ptr<IOfferFinder>> finders_;
};

class OfferSelector final : public IOfferSelector {
public:
    OfferSelector(std::shared_ptr<ILocationOffersGetter> locationOffers, std::shared_ptr<IOfferFinder> finder)
        : locationOffers_(std::move(locationOffers)), finder_(std::move(finder)) {}
    OfferPtr GetOffer(const OfferDTO& offerDto) override;

private:
    std::shared_ptr<ILocationOffersGetter> locationOffers_;
    std::shared_ptr<IOfferFinder> finder_;
};

// The sorter and the cooldown registry are shared by the composites this factory creates, while a
// querier is requested from its factory on each Create.
class OfferFinderFactory {
public:
    OfferFinderFactory(std::shared_ptr<OfferActivationQuerierCompositeFactory> querierFactory,
                       std::shared_ptr<IOffersSorter> sorter,
                       std::shared_ptr<IOffersGlobalCoolDownRegistry> coolDowns)
        : querierFactory_(std::move(querierFactory)), sorter_(std::move(sorter)),
          coolDowns_(std::move(coolDowns)) {}
    std::shared_ptr<OfferFinderComposite> Create(std::shared_ptr<IAvailableOffers> availableOffers);

private:
    std::shared_ptr<OfferActivationQuerierCompositeFactory> querierFactory_;
    std::shared_ptr<IOffersSorter> sorter_;
    std::shared_ptr<IOffersGlobalCoolDownRegistry> coolDowns_;
};

class IOfferSelectorFactory {
public:
    virtual ~IOfferSelectorFactory() = default;
    virtual std::shared_ptr<IOfferSelector>
    CreateOfferSelector(std::shared_ptr<IAvailableOffers> availableOffers) = 0;
};

// Each selector gets its own veto chain, and so its own record of bucket events reported.
class OfferSelectorFactory final : public IOfferSelectorFactory {
public:
    explicit OfferSelectorFactory(std::shared_ptr<OfferFinderFactory> finderFactory)
        : finderFactory_(std::move(finderFactory)) {}
    std::shared_ptr<IOfferSelector>
    CreateOfferSelector(std::shared_ptr<IAvailableOffers> availableOffers) override;

private:
    std::shared_ptr<OfferFinderFactory> finderFactory_;
};

// HasLastChance is given the activated instance itself, while IsLastChance gets an offer and has
// to find its instance by the feature instance id.
class ILastChanceForOffer {
public:
    virtual ~ILastChanceForOffer() = default;
    virtual bool HasLastChance(const FeatureManager::ActivatedFeatureInstanceData& activeFeature) = 0;
    virtual bool IsLastChance(IOfferBase& offer) = 0;
};

// The last-chance rules over a meta data type whose LastChance is a LastChanceConfig.
template <class T> class LastChanceForOffer final : public ILastChanceForOffer {
public:
    LastChanceForOffer(std::shared_ptr<LastChanceSale::ILastChance> lastChance,
                       FeatureManager::FeatureHandler handler,
                       std::shared_ptr<FeatureManager::IFeatureManager> featureManager)
        : lastChance_(std::move(lastChance)), handler_(std::move(handler)),
          featureManager_(std::move(featureManager)) {}

    bool HasLastChance(const FeatureManager::ActivatedFeatureInstanceData& activeFeature) override {
        return lastChance_->HasLastChance(activeFeature, ConfigOf(activeFeature));
    }
    bool IsLastChance(IOfferBase& offer) override {
        const auto instance = featureManager_->GetActivatedFeature(handler_, offer.FeatureInstanceId());
        // The null test must come first: an offer without an activated instance has no last
        // chance, and the rest dereferences the instance.
        return instance && lastChance_->IsLastChance(*instance, ConfigOf(*instance));
    }

private:
    // Missing feature data, meta data or LastChance each fall through to a default config, so the
    // rules are always given one. It is returned by value because the meta data pointer ends with
    // this call.
    LastChanceSale::LastChanceConfig ConfigOf(const FeatureManager::ActivatedFeatureInstanceData& instance) {
        if (const auto& featureData = instance.GetFeatureData())
            if (const auto metaData = featureManager_->template GetFeatureInstanceMetaData<T>(*featureData))
                if (metaData->LastChance) return *metaData->LastChance;
        return LastChanceSale::LastChanceConfig();
    }

    std::shared_ptr<LastChanceSale::ILastChance> lastChance_;
    FeatureManager::FeatureHandler handler_;
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
};

extern template class LastChanceForOffer<OfferMetaData>;

// Active offers past their duration whose last-chance window is still open.
class OfferLastChanceSelector final : public IOfferSelector {
public:
    OfferLastChanceSelector(std::shared_ptr<IAvailableOffers> availableOffers,
                            std::shared_ptr<ILastChanceForOffer> lastChance)
        : availableOffers_(std::move(availableOffers)), lastChance_(std::move(lastChance)) {}
    OfferPtr GetOffer(const OfferDTO& offerDto) override;

private:
    std::shared_ptr<IAvailableOffers> availableOffers_;
    std::shared_ptr<ILastChanceForOffer> lastChance_;
};

} // namespace KorvaneModules::Offers
