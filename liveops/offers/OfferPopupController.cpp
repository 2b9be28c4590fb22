/*
 * Runs a placement's popup as a fiber: selects an offer, signals the start, then yields to the
 * flow.
 */
#include "liveops/offers/OfferPopupController.h"

#include "liveops/offers/OfferSelection.h"

namespace KorvaneModules::Offers {

OfferPopupController::OfferPopupController(std::shared_ptr<IOfferSelector> offerSelector,
                                           std::shared_ptr<IOfferControllerFactory> offerControllerFactory)
    : offerSelector_(std::move(offerSelector)), offerControllerFactory_(std::move(offerControllerFactory)) {}

Fibers::Routine OfferPopupController::Run(OfferDTO offerDto) {
    // Changes only this routine's own copy of the request.
    offerDto.SelectorOption = PopupSelection;
    OfferPtr offer = offerSelector_ ? offerSelector_->GetOffer(offerDto) : nullptr;
    // Without an offer the routine ends before the signal, so listeners hear nothing.
    if (!offer) co_return;
    popupFlowStarted_.Raise();
    const std::shared_ptr<IOfferFlow> flow = offerControllerFactory_->CreateFlow();
    if (!flow) co_return;
    // The local `flow` keeps the object alive while its routine runs.
    co_yield flow->Run(std::move(offer), FlowStartedReason::Automatic,
                       offerDto.Location.value_or(std::string()));
}

} // namespace KorvaneModules::Offers
