/*
 * Runs one offer popup as a coroutine and supplies the purchase data for its start report. The
 * offer is first given its location, fresh content and a new time stamp, and just then is the
 * start reported, because the report reads from the offer. After that the flow hands control to a
 * view controller once per purchase and reads the outcome from a shared result object. Whether the
 * offer ends is decided after the loop by what is left in it, not by how the loop was left.
 */
#include "liveops/offers/canvas/OfferFlow.h"

#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OfferEligibility.h"
#include "liveops/offers/OffersAnalytics.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::OffersForCanvas {

using namespace Offers;

OfferTypeEnum OfferDataRetriever::GetPurchaseType() {
    // The one answer that is not empty without a sub-offer: IAP stands in, so it is no proof that
    // there is something to buy.
    return subOffer_ ? subOffer_->GetType() : OfferTypeEnum::IAP;
}

std::string OfferDataRetriever::GetCommaSeparatedRewardList() {
    return subOffer_ ? subOffer_->GetCommaSeparatedRewardList() : std::string();
}

std::string OfferDataRetriever::GetIAPIdentifier() {
    return subOffer_ ? subOffer_->GetIAPIdentifier() : std::string();
}

std::vector<OfferReward> OfferDataRetriever::GetRewards() {
    return subOffer_ ? subOffer_->GetRewards() : std::vector<OfferReward>();
}

OfferFlow::OfferFlow(std::shared_ptr<IOfferControllerFactory> controllerFactory,
                     std::shared_ptr<IAnalyticsReporter> analyticsReporter,
                     std::shared_ptr<IRewardAnimator> rewardAnimator,
                     std::shared_ptr<IOfferActivation> offerActivation,
                     std::shared_ptr<IOffersGlobalCoolDownRegistry> globalCoolDownRegistry)
    : controllerFactory_(std::move(controllerFactory)), analyticsReporter_(std::move(analyticsReporter)),
      rewardAnimator_(std::move(rewardAnimator)), offerActivation_(std::move(offerActivation)),
      globalCoolDownRegistry_(std::move(globalCoolDownRegistry)) {}

Fibers::Routine OfferFlow::Run(OfferPtr offerBase, FlowStartedReason reason, std::string location) {
    const auto offer = std::dynamic_pointer_cast<IOffer>(offerBase);
    // A null offer ends here too, since casting a null pointer gives null.
    if (!offer) throw System::InvalidCastException("Specified cast is not valid.");
    // An empty location means that the caller has none to set, so the offer keeps the one it had.
    if (!location.empty()) offer->SetLocation(location);
    offer->RefreshContent();
    offer->SetLastShowingTimeStamp();
    // Before the report, so the flow-started event carries the location and the reset time stamp.
    if (const auto coolDown = globalCoolDownRegistry_->Get(offer->GetOfferType())) coolDown->Reset();
    {
        // May be null when nothing is left to buy; the report then carries the index -1.
        const SubOfferPtr first = offer->GetFirstActiveOffer();
        OfferDataRetriever started(offer, first, first ? offer->GetOfferIndex(first.get()) : -1);
        analyticsReporter_->LogOfferFlowStarted(started, reason);
    }
    // Asked again after each purchase, so an offer with three tiers left can show up to three
    // views in one run.
    while (offer->HasMoreOffers()) {
        const auto controller = controllerFactory_->CreateViewController(offer);
        // Each pass gets a new result, so a purchase from the previous view can't be read as one
        // from this view. The view fills it while the flow is suspended.
        auto result = std::make_shared<Fibers::EnumeratorResult<IOfferViewController::PurchaseResults>>();
        if (controller) co_yield controller->ShowView(result);
        // Without a controller there is no view to wait for, and going on would repeat the same
        // pass without end.
        if (!controller || !result->value.Purchased) break;
        AnyPurchaseMade = true;
        if (rewardAnimator_)
            co_yield rewardAnimator_->AnimateClaimingRewards(
                OfferPurchaseRewardsDTO{result->value.Rewards, result->value.IsIap});
    }
    // Also true when the offer had nothing left at the start and no view was shown; it is then
    // ended just the same.
    if (!offer->HasMoreOffers()) {
        offer->ConsumePurchaseLeft();
        offerActivation_->DeactivateOffer(offer->FeatureInstanceId(), DeactivationReason::RewardGiven);
    }
    // Reached after a purchase, a dismissal or a missing controller alike, and after a
    // deactivation as well.
    offer->MarkAsShown();
}

} // namespace KorvaneModules::OffersForCanvas
