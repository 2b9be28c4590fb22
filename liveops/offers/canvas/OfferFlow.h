#pragma once

#include "liveops/offers/OfferPopupController.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Offers {
class IAnalyticsReporter;
class IOfferActivation;
class IOffersGlobalCoolDownRegistry;
} // namespace KorvaneModules::Offers

// The road of one offer popup: prepare the offer, report the start, show the view until nothing is
// bought or nothing is left, animate what was bought, then mark it shown or end it.
namespace KorvaneModules::OffersForCanvas {

struct OfferPurchaseRewardsDTO {
    std::vector<Offers::OfferReward> Rewards;
    // Carried for the animator; the game's animator does not use it.
    bool IsIap = false;
};

class IRewardAnimator {
public:
    virtual ~IRewardAnimator() = default;
    virtual Fibers::Routine AnimateClaimingRewards(OfferPurchaseRewardsDTO data) = 0;
};

// One sub-offer's purchase as the purchaser and analytics see it. The sub-offer may be none (the
// flow-started report of an offer with nothing left to buy): then it answers empty values.
class OfferDataRetriever final : public Offers::IOfferBaseDataRetriever {
public:
    OfferDataRetriever(std::shared_ptr<Offers::IOffer> offer, Offers::SubOfferPtr subOffer,
                       std::int32_t offerIndex)
        : offer_(std::move(offer)), subOffer_(std::move(subOffer)), offerIndex_(offerIndex) {}

    std::string GetFeatureInstanceId() override { return offer_->FeatureInstanceId(); }
    std::int32_t GetOfferIndex() override { return offerIndex_; }
    Offers::OfferTypeEnum GetPurchaseType() override;
    std::string GetCommaSeparatedRewardList() override;
    std::string GetOfferType() override { return offer_->GetOfferType(); }
    std::string GetAnalyticsId() override { return offer_->GetAnalyticsId(); }
    std::string GetLocation() override { return offer_->GetLocation(); }
    std::string GetIAPIdentifier() override;
    std::vector<Offers::OfferReward> GetRewards() override;
    std::int32_t GetCoinPrice() override { return subOffer_ ? subOffer_->GetCoinPrice() : 0; }
    bool IsFree() override { return subOffer_ && subOffer_->GetType() == Offers::OfferTypeEnum::Free; }

private:
    std::shared_ptr<Offers::IOffer> offer_;
    Offers::SubOfferPtr subOffer_;
    std::int32_t offerIndex_;
};

class OfferFlow final : public Offers::IOfferFlow {
public:
    OfferFlow(std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory,
              std::shared_ptr<Offers::IAnalyticsReporter> analyticsReporter,
              std::shared_ptr<IRewardAnimator> rewardAnimator,
              std::shared_ptr<Offers::IOfferActivation> offerActivation,
              std::shared_ptr<Offers::IOffersGlobalCoolDownRegistry> globalCoolDownRegistry);

    // `offer` must be an IOffer. A dismissed or failed purchase ends the popup even when sub-offers
    // remain; the type's global cool-down restarts whatever the outcome.
    Fibers::Routine Run(Offers::OfferPtr offer, Offers::FlowStartedReason reason,
                        std::string location) override;

    // Read by the in-game flow runner after the run.
    bool AnyPurchaseMade = false;

private:
    std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory_;
    std::shared_ptr<Offers::IAnalyticsReporter> analyticsReporter_;
    std::shared_ptr<IRewardAnimator> rewardAnimator_;
    std::shared_ptr<Offers::IOfferActivation> offerActivation_;
    std::shared_ptr<Offers::IOffersGlobalCoolDownRegistry> globalCoolDownRegistry_;
};

} // namespace KorvaneModules::OffersForCanvas
