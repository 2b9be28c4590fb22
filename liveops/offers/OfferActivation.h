/*
 * Declares the activation pipeline as small interfaces and the classes that implement them.
 * OfferActivation is the plain layer that forwards to an activator, a deactivator and an expiry
 * remover; CompositeOfferActivation wraps any IOfferActivation and adds reward registration and a
 * check on purchases left. OfferActivationContext merges the triggers into one signal, and
 * OfferActivationContextListener answers it by running the composite deactivator and then the
 * composite activator. Offers entered in ActiveOffersRegistry on activation are taken out of it on
 * deactivation, so both sides need to be wired to the same buckets.
 */
#pragma once

#include "liveops/offers/AvailableOffers.h"
#include "liveops/offers/FinalPrizes.h"
#include "liveops/offers/OfferActivationEvents.h"
#include "liveops/offers/OfferEligibility.h"
#include "liveops/offers/OfferSelection.h"
#include "liveops/offers/OffersAnalytics.h"
#include "liveops/offers/PendingRewards.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::FeatureManager {
class IFeatureDataProviderRegistry;
}

// When offers are activated and deactivated: at boot completion, on return to the foreground and
// on new feature data, expired offers go first (owed free tiers kept), then at most one new offer.
namespace KorvaneModules::Offers {

// Implemented by the plain layer and by the composite that wraps it. Callers see just this
// interface, so the wiring decides which they get; one given the plain layer bypasses reward
// registration and the purchases check.
class IOfferActivation {
public:
    virtual ~IOfferActivation() = default;
    // May be called repeatedly: OfferActivator does nothing for a null or already activated offer.
    virtual void EnsureOfferIsActivated(const OfferPtr& offer) = 0;
    virtual void DeactivateExpiredOffers() = 0;
    // A request, not a guarantee. The composite may keep the offer depending on the reason, and an
    // id that is not activated is ignored. No result is returned, so a caller that needs to know
    // must look at the state afterwards.
    virtual void DeactivateOffer(const std::string& featureInstanceId, DeactivationReason reason) = 0;
};

class IOfferActivator {
public:
    virtual ~IOfferActivator() = default;
    virtual void EnsureOfferIsActivated(const OfferPtr& offer) = 0;
};

class IOfferDeactivator {
public:
    virtual ~IOfferDeactivator() = default;
    virtual void DeactivateOffer(const OfferDeactivationData& data) = 0;
};

// Kept apart from the removal because it has two users: the remover itself, and the composite
// layer, which needs the same instances beforehand to register their rewards.
class IExpiredOffersGetter {
public:
    virtual ~IExpiredOffersGetter() = default;
    virtual std::vector<FeatureManager::ActivatedFeature>
    Get(const FeatureManager::FeatureHandler& handler) = 0;
};

class IExpiredOffersDeactivator {
public:
    virtual ~IExpiredOffersDeactivator() = default;
    virtual void Deactivate() = 0;
};

// Covers adding only. Removal is on the concrete class, which is why OfferDeactivator holds
// ActiveOffersRegistry and not this interface.
class IActiveOffersRegistry {
public:
    virtual ~IActiveOffersRegistry() = default;
    virtual void Register(const OfferPtr& offer) = 0;
};

class ActiveOffersRegistry final : public IActiveOffersRegistry {
public:
    explicit ActiveOffersRegistry(std::shared_ptr<IOfferBucketRegistry> buckets)
        : buckets_(std::move(buckets)) {}
    // The offer is dereferenced to find its bucket, so it must not be null; OfferActivator has
    // already filtered that out. The bucket returned for it is used without a test, so the bucket
    // registry has to supply one for every offer that gets here.
    void Register(const OfferPtr& offer) override {
        buckets_->GetBucketForOffer(*offer)->RegisterOffer(offer);
    }
    // From every bucket.
    void Unregister(const std::string& featureInstanceId);

private:
    std::shared_ptr<IOfferBucketRegistry> buckets_;
};

// Single place where activation, bucket registration, analytics and the event are tied together.
// Call it instead of Activate on the offer, or the last three steps are missed.
class OfferActivator final : public IOfferActivator {
public:
    OfferActivator(std::shared_ptr<IAnalyticsReporter> analytics,
                   std::shared_ptr<ActiveOffersRegistry> registry,
                   std::shared_ptr<IOfferActivationEventsNotifier> events)
        : analytics_(std::move(analytics)), registry_(std::move(registry)), events_(std::move(events)) {}
    void EnsureOfferIsActivated(const OfferPtr& offer) override;

private:
    std::shared_ptr<IAnalyticsReporter> analytics_;
    std::shared_ptr<ActiveOffersRegistry> registry_;
    std::shared_ptr<IOfferActivationEventsNotifier> events_;
};

// Works from an id and a handler and needs no offer object, so it can remove instances for which
// no offer has been built.
class OfferDeactivator final : public IOfferDeactivator {
public:
    OfferDeactivator(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                     std::shared_ptr<IAnalyticsReporter> analytics,
                     std::shared_ptr<IOfferCoolDownTimeStampGetter> coolDownTimeStamp,
                     std::shared_ptr<ActiveOffersRegistry> registry,
                     std::shared_ptr<IOfferActivationEventsNotifier> events)
        : featureManager_(std::move(featureManager)), analytics_(std::move(analytics)),
          coolDownTimeStamp_(std::move(coolDownTimeStamp)), registry_(std::move(registry)),
          events_(std::move(events)) {}
    // An id that is not activated is ignored without a word.
    void DeactivateOffer(const OfferDeactivationData& data) override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IAnalyticsReporter> analytics_;
    // Read for the analytics entry; it plays no part in whether the offer is removed.
    std::shared_ptr<IOfferCoolDownTimeStampGetter> coolDownTimeStamp_;
    std::shared_ptr<ActiveOffersRegistry> registry_;
    std::shared_ptr<IOfferActivationEventsNotifier> events_;
};

// Activated offers whose duration is over and that have no last chance running.
class ExpiredOffersGetter final : public IExpiredOffersGetter {
public:
    ExpiredOffersGetter(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                        std::shared_ptr<ILastChanceForOffer> lastChance)
        : featureManager_(std::move(featureManager)), lastChance_(std::move(lastChance)) {}
    std::vector<FeatureManager::ActivatedFeature> Get(const FeatureManager::FeatureHandler& handler) override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    // May be null, in which case no offer is held back for a last chance.
    std::shared_ptr<ILastChanceForOffer> lastChance_;
};

// Joins a getter and a deactivator for one handler, and passes Expiration as the reason for every
// instance found.
class ExpiredOffersDeactivator final : public IExpiredOffersDeactivator {
public:
    ExpiredOffersDeactivator(std::shared_ptr<IOfferDeactivator> deactivator,
                             std::shared_ptr<IOffersHandler> handler,
                             std::shared_ptr<IExpiredOffersGetter> expired)
        : deactivator_(std::move(deactivator)), handler_(std::move(handler)), expired_(std::move(expired)) {}
    void Deactivate() override;

private:
    std::shared_ptr<IOfferDeactivator> deactivator_;
    std::shared_ptr<IOffersHandler> handler_;
    std::shared_ptr<IExpiredOffersGetter> expired_;
};

// The handler and the last chance rule arrive at Create, while the services behind the factory are
// shared by all the removers it makes.
class IExpiredOffersDeactivatorFactory {
public:
    virtual ~IExpiredOffersDeactivatorFactory() = default;
    virtual std::shared_ptr<IExpiredOffersDeactivator>
    Create(std::shared_ptr<IOffersHandler> handler, std::shared_ptr<ILastChanceForOffer> lastChance) = 0;
};

class ExpiredOffersDeactivatorFactory final : public IExpiredOffersDeactivatorFactory {
public:
    ExpiredOffersDeactivatorFactory(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                                    std::shared_ptr<IOfferDeactivator> deactivator)
        : featureManager_(std::move(featureManager)), deactivator_(std::move(deactivator)) {}
    // Builds a new getter around the given last chance rule and uses the same handler for finding
    // and removing, so both steps concern the same feature type.
    std::shared_ptr<IExpiredOffersDeactivator>
    Create(std::shared_ptr<IOffersHandler> handler, std::shared_ptr<ILastChanceForOffer> lastChance) override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IOfferDeactivator> deactivator_;
};

// Adds no rules of its own. Its one contribution is the handler, which it puts into the
// deactivation data so that callers can do with an id and a reason.
class OfferActivation final : public IOfferActivation {
public:
    OfferActivation(std::shared_ptr<IOffersHandler> handler, std::shared_ptr<IOfferActivator> activator,
                    std::shared_ptr<IOfferDeactivator> deactivator,
                    std::shared_ptr<IExpiredOffersDeactivator> expiredDeactivator)
        : handler_(std::move(handler)), activator_(std::move(activator)),
          deactivator_(std::move(deactivator)), expiredDeactivator_(std::move(expiredDeactivator)) {}
    void EnsureOfferIsActivated(const OfferPtr& offer) override { activator_->EnsureOfferIsActivated(offer); }
    void DeactivateExpiredOffers() override { expiredDeactivator_->Deactivate(); }
    void DeactivateOffer(const std::string& featureInstanceId, DeactivationReason reason) override {
        deactivator_->DeactivateOffer({featureInstanceId, reason, handler_});
    }

private:
    std::shared_ptr<IOffersHandler> handler_;
    std::shared_ptr<IOfferActivator> activator_;
    std::shared_ptr<IOfferDeactivator> deactivator_;
    std::shared_ptr<IExpiredOffersDeactivator> expiredDeactivator_;
};

// Makes one plain layer per handler while sharing a single activator and deactivator among them.
class OfferActivationFactory {
public:
    OfferActivationFactory(std::shared_ptr<IOfferActivator> activator,
                           std::shared_ptr<IOfferDeactivator> deactivator,
                           std::shared_ptr<IExpiredOffersDeactivatorFactory> expiredFactory)
        : activator_(std::move(activator)), deactivator_(std::move(deactivator)),
          expiredFactory_(std::move(expiredFactory)) {}
    // The handler is used twice in one call, and the order in which arguments are evaluated is not
    // fixed, so it is copied both times; moving it in one place could leave the other with an
    // empty pointer. The last chance rule is used once and can be moved.
    std::shared_ptr<OfferActivation> Create(std::shared_ptr<IOffersHandler> handler,
                                            std::shared_ptr<ILastChanceForOffer> lastChance) {
        return std::make_shared<OfferActivation>(handler, activator_, deactivator_,
                                                 expiredFactory_->Create(handler, std::move(lastChance)));
    }

private:
    std::shared_ptr<IOfferActivator> activator_;
    std::shared_ptr<IOfferDeactivator> deactivator_;
    std::shared_ptr<IExpiredOffersDeactivatorFactory> expiredFactory_;
};

// Registers the owed free tiers before an offer goes for good.
class CompositeOfferActivation final : public IOfferActivation {
public:
    CompositeOfferActivation(std::shared_ptr<IOfferActivation> inner,
                             std::shared_ptr<IExpiredOffersGetter> expired,
                             std::shared_ptr<IOffersHandler> handler,
                             std::shared_ptr<IPendingClaimableOffersCollector> collector,
                             std::shared_ptr<IPendingRewardsRegistrar> registrar,
                             std::shared_ptr<IOfferInstanceCustomDataGetter> instanceState,
                             std::shared_ptr<IMetaDataGetterFactory> metaData)
        : inner_(std::move(inner)), expired_(std::move(expired)), handler_(std::move(handler)),
          collector_(std::move(collector)), registrar_(std::move(registrar)),
          instanceState_(std::move(instanceState)), metaData_(std::move(metaData)) {}

    // Passed straight on: rewards are owed when an offer goes, not when it starts.
    void EnsureOfferIsActivated(const OfferPtr& offer) override { inner_->EnsureOfferIsActivated(offer); }
    void DeactivateExpiredOffers() override;
    // Other than for expiry, an offer with purchases left (or without limit) stays.
    void DeactivateOffer(const std::string& featureInstanceId, DeactivationReason reason) override;

private:
    // Called ahead of the inner removal on both expiry paths, for the whole expired list and for a
    // single id.
    void CollectPendingRewards(const std::string& featureInstanceId);

    // Does the actual removal. Everything in this class happens before control is passed to it.
    std::shared_ptr<IOfferActivation> inner_;
    // Separate from the getter inside the inner layer. Wire both with the same handler type and
    // last chance rule, otherwise an offer could be removed without its pending rewards being
    // registered.
    std::shared_ptr<IExpiredOffersGetter> expired_;
    std::shared_ptr<IOffersHandler> handler_;
    std::shared_ptr<IPendingClaimableOffersCollector> collector_;
    std::shared_ptr<IPendingRewardsRegistrar> registrar_;
    // Used with the meta data below for removals other than expiry: state gives the purchases
    // left, meta data tells whether they are unlimited.
    std::shared_ptr<IOfferInstanceCustomDataGetter> instanceState_;
    std::shared_ptr<IMetaDataGetterFactory> metaData_;
};

// Picks the offer through the selector, asking for an activatable one, and then hands it to the
// activation layer. It does nothing when the selector finds none or returns one that is already
// active.
class CompositeOfferActivator {
public:
    CompositeOfferActivator(std::shared_ptr<IOfferActivation> activation,
                            std::shared_ptr<IOfferSelector> selector,
                            std::shared_ptr<IAnalyticsReporter> analytics)
        : activation_(std::move(activation)), selector_(std::move(selector)),
          analytics_(std::move(analytics)) {}
    // At most one offer per call.
    void Activate();

private:
    std::shared_ptr<IOfferActivation> activation_;
    std::shared_ptr<IOfferSelector> selector_;
    std::shared_ptr<IAnalyticsReporter> analytics_;
};

// Gives the listener a counterpart to CompositeOfferActivator. It covers expiry alone; removals
// for other reasons go directly through IOfferActivation.
class CompositeOfferDeactivator {
public:
    explicit CompositeOfferDeactivator(std::shared_ptr<IOfferActivation> activation)
        : activation_(std::move(activation)) {}
    void Deactivate() { activation_->DeactivateExpiredOffers(); }

private:
    std::shared_ptr<IOfferActivation> activation_;
};

// Hides which triggers exist. A new trigger is added in the implementation, and the listener needs
// no change.
class IOfferActivationContext {
public:
    virtual ~IOfferActivationContext() = default;
    virtual Engine::Signal<>& UpdateOffers() = 0;
};

class OfferActivationContext final : public IOfferActivationContext {
public:
    // The sources are used during construction and not stored; what remains of them is the
    // subscriptions. Only the refresher may be null.
    OfferActivationContext(ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycle,
                           FeatureManager::IFeatureDataProviderRegistry& featureData,
                           IOffersActivationRefresher* refresher);
    Engine::Signal<>& UpdateOffers() override { return updateOffers_; }

private:
    // Declared before the subscriptions, whose callbacks raise it. Members are destroyed in
    // reverse order, so the subscriptions go first; keep this order.
    Engine::Signal<> updateOffers_;
    std::vector<Engine::Subscription> subscriptions_;
};

// Needs no call after construction: it works for as long as it exists, so its owner has to keep it
// alive.
class OfferActivationContextListener {
public:
    // The context is not stored, just subscribed to.
    OfferActivationContextListener(std::shared_ptr<CompositeOfferActivator> activator,
                                   std::shared_ptr<CompositeOfferDeactivator> deactivator,
                                   IOfferActivationContext& context);

private:
    std::shared_ptr<CompositeOfferActivator> activator_;
    std::shared_ptr<CompositeOfferDeactivator> deactivator_;
    // Last member, so it is destroyed before the activator and deactivator that its callback uses.
    Engine::Subscription subscription_;
};

// Fixes the final prize of every offer the feature manager activates, and counts a pooled prize
// as shown.
class OfferFeatureActivationListener {
public:
    OfferFeatureActivationListener(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                                   std::shared_ptr<IOffersHandler> handler,
                                   std::shared_ptr<IOffersTemplates> templates,
                                   std::shared_ptr<IOfferInstanceCustomDataGetter> instanceState,
                                   std::shared_ptr<IFinalPrizeSetter> setter,
                                   std::shared_ptr<IFinalPrizeGetter> getter,
                                   std::shared_ptr<Korvane::IUserSettings> userSettings);

    // Raised for instances of this handler's type, after the prize work is done. Code that reads
    // the final prize should subscribe here instead of to the manager's signal, where its order
    // relative to this listener is not set by this class.
    Engine::Signal<const FeatureManager::ActivatedFeatureInstanceData&>& FeatureActivated() {
        return activated_;
    }
    // Not limited to offers, as the id is stored before the type is tested. It is empty until the
    // first activation, and the reference follows later ones, so copy it to keep a particular id.
    const std::string& LastActivatedId() const { return lastActivatedId_; }

private:
    void OnFeatureActivated(const FeatureManager::ActivatedFeatureInstanceData& instance);

    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<IOffersHandler> handler_;
    std::shared_ptr<IOffersTemplates> templates_;
    std::shared_ptr<IOfferInstanceCustomDataGetter> instanceState_;
    std::shared_ptr<IFinalPrizeSetter> setter_;
    std::shared_ptr<IFinalPrizeGetter> getter_;
    // Used to save after a pooled prize has been counted.
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::string lastActivatedId_;
    Engine::Signal<const FeatureManager::ActivatedFeatureInstanceData&> activated_;
    // Declared after everything its callback touches, so on destruction it goes first.
    Engine::Subscription subscription_;
};

} // namespace KorvaneModules::Offers
