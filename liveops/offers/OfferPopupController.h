#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "liveops/offers/OfferInterfaces.h"
#include "liveops/offers/OffersAnalytics.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

// What an offer popup needs, without any view: the canvas views implement the flow and the
// factory; placements call the popup controller.
namespace KorvaneModules::Offers {

class IOfferSelector;

// The whole popup flow of one offer, ending when the popup is closed.
class IOfferFlow {
public:
    virtual ~IOfferFlow() = default;
    virtual Fibers::Routine Run(OfferPtr offer, FlowStartedReason flowStartedReason,
                                std::string location) = 0;
};

class IOfferViewController {
public:
    struct PurchaseResults {
        bool Purchased = false;
        // The purchase went through the app store.
        bool IsIap = false;
        std::vector<OfferReward> Rewards;
    };
    virtual ~IOfferViewController() = default;
    // Shows the offer's view until it closes.
    virtual Fibers::Routine
    ShowView(std::shared_ptr<Fibers::EnumeratorResult<PurchaseResults>> purchaseResults) = 0;
};

class IOfferControllerFactory {
public:
    virtual ~IOfferControllerFactory() = default;
    virtual std::shared_ptr<IOfferFlow> CreateFlow() = 0;
    virtual std::shared_ptr<IOfferViewController> CreateViewController(OfferPtr offerBase) = 0;
};

class IOfferPopupController {
public:
    virtual ~IOfferPopupController() = default;
    virtual Engine::Signal<>& PopupFlowStarted() = 0;
    virtual Fibers::Routine Run(OfferDTO offerDto) = 0;
};

// A placement's popup: the offer the selector picks for the request, shown through a new flow.
class OfferPopupController final : public IOfferPopupController {
public:
    OfferPopupController(std::shared_ptr<IOfferSelector> offerSelector,
                         std::shared_ptr<IOfferControllerFactory> offerControllerFactory);

    Engine::Signal<>& PopupFlowStarted() override { return popupFlowStarted_; }
    // Only deferred-purchase and activated offers, whatever the request asked for: a placement
    // never activates an offer by showing it.
    Fibers::Routine Run(OfferDTO offerDto) override;

    static constexpr OfferSelectorOptions PopupSelection =
        OfferSelectorOptions::OfferWithDeferredPurchase | OfferSelectorOptions::ActivatedOffer;

private:
    std::shared_ptr<IOfferSelector> offerSelector_;
    std::shared_ptr<IOfferControllerFactory> offerControllerFactory_;
    Engine::Signal<> popupFlowStarted_;
};

} // namespace KorvaneModules::Offers
