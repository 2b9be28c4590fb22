/*
 * Carries offers into and out of activation. A signal from the activation context makes the
 * listener remove expired offers and then ask the selector for one offer to activate. The
 * composite layer registers pending rewards and checks the purchases left before it passes a
 * removal to the inner layer, which updates the feature manager, the bucket registry, analytics
 * and event subscribers in a fixed order. Separately, a listener on the feature manager's own
 * activation signal writes the final prize into the instance's state and counts how often pooled
 * prizes were shown.
 */
#include "liveops/offers/OfferActivation.h"

#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/feature_manager/FeatureDataProviders.h"
#include "liveops/offers/Offer.h"
#include "liveops/offers/OffersHandler.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>

namespace KorvaneModules::Offers {

// Only the id is known at this point, so the bucket cannot be worked out from the offer as
// Register does; every bucket is asked instead.
void ActiveOffersRegistry::Unregister(const std::string& featureInstanceId) {
    for (const auto& bucket : buckets_->GetAllBuckets())
        bucket->UnregisterOffer(featureInstanceId);
}

// A null or already activated offer returns before any side effect, so repeated calls neither log
// nor notify again.
void OfferActivator::EnsureOfferIsActivated(const OfferPtr& offer) {
    if (!offer || offer->IsActivated()) return;
    offer->Activate();
    // Whatever the manager did: the steps below do not read its result.
    registry_->Register(offer);
    analytics_->LogOfferActivated(*offer);
    // Last, so that the offer is already in its bucket when the notification goes out.
    events_->NotifyOfferActivated(offer);
}

namespace {

// A delivered purchase of an offer that is gone could never be taken up, and would keep the
// offer's id selectable by the deferred-purchase finder.
void DropPendingPurchases(FeatureManager::IFeatureManager& featureManager,
                          const FeatureManager::FeatureHandler& handler,
                          const std::string& featureInstanceId) {
    const auto typeData =
        std::dynamic_pointer_cast<OffersTypeCustomData>(featureManager.GetFeatureTypeCustomData(handler));
    // The cast gives null for absent data and for data of another type alike. Either way, or with
    // no list yet, there is nothing to remove.
    if (!typeData || !typeData->PendingPurchases) return;
    // An empty analytics id leaves the instance id plus the separator. For instance "abc" the
    // prefix is "abc-", so "abc" and "abc-gold" are erased while "abcd-gold" stays. Without the
    // separator the last one would match too.
    const std::string subOfferPrefix = Offer::PurchasedOfferId(featureInstanceId, "");
    std::erase_if(*typeData->PendingPurchases, [&](const std::string& id) {
        return id == featureInstanceId || id.rfind(subOfferPrefix, 0) == 0;
    });
}

} // namespace

// The analytics entry and its cool-down time stamp are taken while the instance is still
// activated. The bucket entry goes after the manager's call, and the event comes last, so it is
// sent when the offer is already out of the buckets.
void OfferDeactivator::DeactivateOffer(const OfferDeactivationData& data) {
    const FeatureManager::FeatureHandler handler = data.featureTypeHandler;
    if (!handler) return;
    const auto instance = featureManager_->GetActivatedFeature(handler, data.featureInstanceId);
    // Stops before logging, so an id the manager does not hold as activated leaves no trace in
    // analytics or events.
    if (!instance) return;
    analytics_->LogOfferDeactivated(data.featureInstanceId, handler->FeatureType(), std::string(),
                                    coolDownTimeStamp_->GetCoolDownTimeStamp(handler),
                                    data.deactivationReason);
    // Before the manager's save, so that the save holds it.
    DropPendingPurchases(*featureManager_, handler, data.featureInstanceId);
    featureManager_->DeactivateFeature(handler, *instance);
    registry_->Unregister(data.featureInstanceId);
    events_->NotifyOfferDeactivated(data);
}

// The manager's list covers more than one feature type, so it is narrowed by type first, then by
// whether the instance is due, then by last chance. The handler must not be null, as its type is
// read at once.
std::vector<FeatureManager::ActivatedFeature>
ExpiredOffersGetter::Get(const FeatureManager::FeatureHandler& handler) {
    std::vector<FeatureManager::ActivatedFeature> expired;
    const std::string type = handler->FeatureType();
    for (const auto& instance : featureManager_->GetAllActivatedFeatures()) {
        if (!instance) continue;
        const auto& data = instance->GetFeatureData();
        if (!data || data->Type.value_or("") != type) continue;
        if (!featureManager_->ShouldDeactivateFeature(handler, *instance)) continue;
        // Without a last chance service, being due is enough to count as expired.
        if (lastChance_ && lastChance_->HasLastChance(*instance)) continue;
        expired.push_back(instance);
    }
    return expired;
}

void ExpiredOffersDeactivator::Deactivate() {
    // Get returns its own list, so removing instances from the manager does not disturb this loop.
    for (const auto& instance : expired_->Get(handler_))
        deactivator_->DeactivateOffer({instance->Id(), DeactivationReason::Expiration, handler_});
}

std::shared_ptr<IExpiredOffersDeactivator>
ExpiredOffersDeactivatorFactory::Create(std::shared_ptr<IOffersHandler> handler,
                                        std::shared_ptr<ILastChanceForOffer> lastChance) {
    return std::make_shared<ExpiredOffersDeactivator>(
        deactivator_, std::move(handler),
        std::make_shared<ExpiredOffersGetter>(featureManager_, std::move(lastChance)));
}

// Registers one pending reward per collected sub-offer, paired with the instance id. An empty
// collection registers nothing.
void CompositeOfferActivation::CollectPendingRewards(const std::string& featureInstanceId) {
    for (const auto& subOffer : collector_->Collect(featureInstanceId))
        registrar_->Register({featureInstanceId, subOffer});
}

// Rewards are registered first, while the instances are still activated. The inner layer then
// works out its own expired list, so the two lists have to follow the same rules for the rewards
// of all removed offers to be kept.
void CompositeOfferActivation::DeactivateExpiredOffers() {
    for (const auto& instance : expired_->Get(handler_))
        CollectPendingRewards(instance->Id());
    inner_->DeactivateExpiredOffers();
}

void CompositeOfferActivation::DeactivateOffer(const std::string& featureInstanceId,
                                               DeactivationReason reason) {
    if (reason == DeactivationReason::Expiration) {
        // Expiry ignores the purchases left: with 3 remaining the offer still goes, once its
        // rewards are registered.
        CollectPendingRewards(featureInstanceId);
    } else if (const auto state = instanceState_->GetInstanceCustomData(featureInstanceId)) {
        const auto metaData = metaData_->Create(featureInstanceId)->Get();
        // Missing meta data or a missing purchase count is treated as limited, which leaves the
        // decision to PurchasesLeft. With 1 left the offer stays, with 0 it goes on to removal. An
        // instance without state skips this whole check and is passed on as well.
        const bool unlimited =
            metaData && metaData->PurchaseCount && metaData->PurchaseCount->UnlimitedPurchases;
        if (unlimited || state->PurchasesLeft >= 1) return;
    }
    inner_->DeactivateOffer(featureInstanceId, reason);
}

void CompositeOfferActivator::Activate() {
    OfferDTO request;
    request.SelectorOption = OfferSelectorOptions::ActivatableOffer;
    const auto offer = selector_->GetOffer(request);
    // EnsureOfferIsActivated makes the same test, but it is needed here too: without it the prize
    // info below would be logged again for an offer that was already active.
    if (!offer || offer->IsActivated()) return;
    activation_->EnsureOfferIsActivated(offer);
    // Offers that do not implement IOffer have no prize info and are skipped.
    if (auto* withTiers = dynamic_cast<IOffer*>(offer.get())) analytics_->LogOfferPrizeInfo(*withTiers);
}

OfferActivationContext::OfferActivationContext(ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycle,
                                               FeatureManager::IFeatureDataProviderRegistry& featureData,
                                               IOffersActivationRefresher* refresher) {
    // Captures this, so the context must stay at its address while the subscriptions live.
    const auto raise = [this] { updateOffers_.Raise(); };
    subscriptions_.push_back(lifeCycle.BootCompleted().Subscribe(raise));
    subscriptions_.push_back(lifeCycle.ApplicationWillEnterForeground().Subscribe(raise));
    subscriptions_.push_back(featureData.OnFeatureDataUpdated().Subscribe(raise));
    // The refresher is optional; with null the three sources above remain.
    if (refresher) subscriptions_.push_back(refresher->Refresh().Subscribe(raise));
}

OfferActivationContextListener::OfferActivationContextListener(
    std::shared_ptr<CompositeOfferActivator> activator,
    std::shared_ptr<CompositeOfferDeactivator> deactivator, IOfferActivationContext& context)
    : activator_(std::move(activator)), deactivator_(std::move(deactivator)) {
    subscription_ = context.UpdateOffers().Subscribe([this] {
        // Runs before selection, so the selector works on what is left after expired offers have
        // been taken out.
        deactivator_->Deactivate();
        activator_->Activate();
    });
}

OfferFeatureActivationListener::OfferFeatureActivationListener(
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager, std::shared_ptr<IOffersHandler> handler,
    std::shared_ptr<IOffersTemplates> templates,
    std::shared_ptr<IOfferInstanceCustomDataGetter> instanceState, std::shared_ptr<IFinalPrizeSetter> setter,
    std::shared_ptr<IFinalPrizeGetter> getter, std::shared_ptr<Korvane::IUserSettings> userSettings)
    : featureManager_(std::move(featureManager)), handler_(std::move(handler)),
      templates_(std::move(templates)), instanceState_(std::move(instanceState)), setter_(std::move(setter)),
      getter_(std::move(getter)), userSettings_(std::move(userSettings)) {
    // Subscribed in the body, when all the fields the callback uses have been set.
    subscription_ = featureManager_->OnFeatureActivated().Subscribe(
        [this](const FeatureManager::ActivatedFeatureInstanceData& instance) {
            OnFeatureActivated(instance);
        });
}

void OfferFeatureActivationListener::OnFeatureActivated(
    const FeatureManager::ActivatedFeatureInstanceData& instance) {
    // Recorded before the type test, so it is the last activated instance of any feature type.
    lastActivatedId_ = instance.Id();
    const auto& featureData = instance.GetFeatureData();
    if (!featureData || featureData->Type.value_or("") != handler_->FeatureType()) return;
    const auto metaData = featureManager_->GetFeatureInstanceMetaData<OfferMetaData>(*featureData);
    const auto state = instanceState_->GetInstanceCustomData(instance.Id());
    // Missing meta data or state skips the prize work, but the signal at the end is still raised.
    if (metaData && state) {
        if (auto prize = getter_->GetFinalPrizeFromMetaData(*metaData, instance.Id()))
            setter_->Set(*state, prize);
        const auto* pool = metaData->GetFinalPrizes();
        // A prize counts as pooled when the template has a final prize and there is a real choice:
        // a pool of 2 qualifies, a pool of 1 does not.
        const bool usesPool =
            templates_ &&
            templates_->DoesTemplateHaveFinalPrize(
                OfferTemplate{metaData->Overview ? metaData->Overview->OfferTemplate.value_or("") : ""}) &&
            pool && *pool && (*pool)->size() > 1;
        const auto typeData = std::dynamic_pointer_cast<OffersTypeCustomData>(
            featureManager_->GetFeatureTypeCustomData(handler_));
        // State is read after the setter has run, so a prize fixed just above is the one counted.
        if (usesPool && state->FinalPrize && typeData) {
            if (!typeData->PrizesShown) typeData->PrizesShown.emplace();
            const std::string id = state->FinalPrize->Identifier.value_or("");
            auto& shown = *typeData->PrizesShown;
            auto it = std::find_if(shown.begin(), shown.end(),
                                   [&](const PrizeShown& p) { return p.PrizeIdentifier.value_or("") == id; });
            if (it == shown.end()) {
                // Starts at 0 because the shared increment below makes it 1; a known prize at 3
                // becomes 4 by the same line.
                shown.push_back(PrizeShown{id, 0});
                // push_back may move the elements, so the old iterator must not be used any more.
                it = std::prev(shown.end());
            }
            ++it->PrizeShownCount;
            // Saved inside this branch, as the counter is the change made here that needs it.
            userSettings_->SaveLocalSettings();
        }
    }
    // After the prize work, so subscribers can read the final prize from the state.
    activated_.Raise(instance);
}

} // namespace KorvaneModules::Offers
