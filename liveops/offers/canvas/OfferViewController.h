#pragma once

#include "liveops/offers/OfferPopupController.h"
#include "liveops/offers/canvas/OfferViews.h"

#include <memory>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Offers {
class IAnalyticsReporter;
class IOfferActivation;
class IOfferPurchaser;
class IOffersGlobalCoolDownRegistry;
} // namespace KorvaneModules::Offers

namespace KorvaneModules::OffersForCanvas {

// Every sub-offer not yet bought, in one store purchase.
class OfferBuyAllDataRetriever final : public Offers::IOfferBaseDataRetriever {
public:
    explicit OfferBuyAllDataRetriever(std::shared_ptr<Offers::IOffer> offer) : offer_(std::move(offer)) {}

    std::string GetFeatureInstanceId() override { return offer_->FeatureInstanceId(); }
    std::int32_t GetOfferIndex() override { return 0; }
    Offers::OfferTypeEnum GetPurchaseType() override { return Offers::OfferTypeEnum::IAP; }
    std::string GetCommaSeparatedRewardList() override;
    std::string GetOfferType() override { return offer_->GetOfferType(); }
    std::string GetAnalyticsId() override { return offer_->GetAnalyticsId(); }
    std::string GetLocation() override { return offer_->GetLocation(); }
    std::string GetIAPIdentifier() override;
    std::vector<Offers::OfferReward> GetRewards() override;
    std::int32_t GetCoinPrice() override { return 0; }
    bool IsFree() override { return false; }

private:
    std::shared_ptr<Offers::IOffer> offer_;
};

// One showing of the popup: a pending purchase is handed over unseen; otherwise the view waits for
// a buy, a buy-all or the close, and a buy pressed in the frame of the close wins.
class OfferViewController final : public Offers::IOfferViewController {
public:
    OfferViewController(std::shared_ptr<Offers::IOffer> offer, std::shared_ptr<OfferViewBuilder> builder,
                        std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter,
                        std::shared_ptr<Offers::IOfferPurchaser> purchaser,
                        std::shared_ptr<Korvane::IUserSettings> userSettings);

    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<PurchaseResults>> result) override;

private:
    Fibers::Routine PurchaseSingle();
    Fibers::Routine PurchaseAll();
    void HandOverDeferredPurchase(PurchaseResults& result);
    void AfterPurchase();

    std::shared_ptr<Offers::IOffer> offer_;
    std::shared_ptr<OfferViewBuilder> builder_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<Offers::IOfferPurchaser> purchaser_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;

    std::int32_t purchasedOfferIndex_ = -1;
    bool purchaseRequested_ = false;
    bool buyAllRequested_ = false;
    bool closeRequested_ = false;
    PurchaseResults outcome_;
};

class IRewardAnimator;

struct OfferControllerServices {
    std::shared_ptr<OfferViewBuilder> builder;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter;
    std::shared_ptr<Offers::IOfferPurchaser> purchaser;
    std::shared_ptr<Korvane::IUserSettings> userSettings;
    std::shared_ptr<Offers::IAnalyticsReporter> analyticsReporter;
    // None: purchases are given without a reward presentation.
    std::shared_ptr<IRewardAnimator> rewardAnimator;
    std::shared_ptr<Offers::IOfferActivation> offerActivation;
    std::shared_ptr<Offers::IOffersGlobalCoolDownRegistry> globalCoolDownRegistry;
};

// A new flow per popup and a new view controller per showing.
class OfferControllerFactory final : public Offers::IOfferControllerFactory,
                                     public std::enable_shared_from_this<OfferControllerFactory> {
public:
    explicit OfferControllerFactory(OfferControllerServices services) : services_(std::move(services)) {}
    std::shared_ptr<Offers::IOfferFlow> CreateFlow() override;
    // Null for an offer that is not an IOffer.
    std::shared_ptr<Offers::IOfferViewController> CreateViewController(Offers::OfferPtr offerBase) override;

private:
    OfferControllerServices services_;
};

} // namespace KorvaneModules::OffersForCanvas
