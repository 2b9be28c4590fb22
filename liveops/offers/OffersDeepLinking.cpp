/*
 * Carries an offer link from the link handler to the offer on screen. Handle reads the offer id
 * and queues a runnable; when the queue runs it, the runnable asks the controller factory for a
 * controller, and that controller selects the offer, has it activated if need be and runs its
 * flow. Nothing is looked up when the link arrives, only when the runnable's turn comes. The
 * factory gives no controller before start-up has completed, and each stage that gets nothing from
 * the next one ends quietly.
 */
#include "liveops/offers/OffersDeepLinking.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OfferPopupController.h"
#include "liveops/offers/OfferSelection.h"

namespace KorvaneModules::Offers {

OfferDeepLinkController::OfferDeepLinkController(std::string offerId,
                                                 std::shared_ptr<IOfferSelector> offerSelector,
                                                 std::shared_ptr<IOfferActivation> offerActivation,
                                                 std::shared_ptr<IOfferControllerFactory> controllerFactory)
    : offerId_(std::move(offerId)), offerSelector_(std::move(offerSelector)),
      offerActivation_(std::move(offerActivation)), controllerFactory_(std::move(controllerFactory)) {}

Fibers::Routine OfferDeepLinkController::Show() {
    OfferDTO request;
    request.FeatureInstanceId = offerId_;
    request.Location = std::string(Location);
    // Both options are needed: an offer the player already has is activated, while one that is
    // only on offer can still be activated. The next steps handle either.
    request.SelectorOption = OfferSelectorOptions::ActivatableOffer | OfferSelectorOptions::ActivatedOffer;
    request.IgnoreCooldown = true;
    OfferPtr offer = offerSelector_ ? offerSelector_->GetOffer(request) : nullptr;
    if (!offer) co_return;
    // Called for an offer that is already activated as well. Its outcome is not returned here, so
    // the offer itself is asked on the next line, and one that is still not activated is not
    // shown.
    if (offerActivation_) offerActivation_->EnsureOfferIsActivated(offer);
    if (!offer->IsActivated()) co_return;
    const std::shared_ptr<IOfferFlow> flow = controllerFactory_ ? controllerFactory_->CreateFlow() : nullptr;
    if (!flow) co_return;
    // The local flow stays in this coroutine's frame, which keeps it alive while its routine is
    // running.
    co_yield flow->Run(std::move(offer), FlowStartedReason::Automatic, std::string(Location));
}

OfferDeepLinkControllerFactory::OfferDeepLinkControllerFactory(
    ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
    std::shared_ptr<IOfferSelectorFactory> offerSelectorFactory,
    std::shared_ptr<IAvailableOffers> availableOffers, std::shared_ptr<IOfferActivation> offerActivation,
    std::shared_ptr<IOfferControllerFactory> controllerFactory)
    : offerSelectorFactory_(std::move(offerSelectorFactory)), availableOffers_(std::move(availableOffers)),
      offerActivation_(std::move(offerActivation)), controllerFactory_(std::move(controllerFactory)) {
    // The handler captures this as a raw pointer, so the subscription is held in the same object
    // that it writes to.
    bootCompleted_ = applicationLifeCycleEvents.BootCompleted().Subscribe([this] { booted_ = true; });
}

std::shared_ptr<IOffersCommonDeepLinkController>
OfferDeepLinkControllerFactory::Create(const std::string& offerId) {
    // A runnable whose turn comes before start-up has completed gets null and ends without showing
    // anything; this code does not queue it again.
    if (!booted_) return nullptr;
    // Made at the first link after start-up, not in the start-up event: a selector made there kept
    // the whole run alive after its container was gone.
    if (!offerSelector_ && offerSelectorFactory_)
        offerSelector_ = offerSelectorFactory_->CreateOfferSelector(availableOffers_);
    // The member stays null in this case, so the next call tries again to make a selector. Once
    // made, one selector serves all later controllers.
    if (!offerSelector_) return nullptr;
    return std::make_shared<OfferDeepLinkController>(offerId, offerSelector_, offerActivation_,
                                                     controllerFactory_);
}

Fibers::Routine OffersDeepLinkRunnable::Run() {
    // The controller has no owner but this local. It must live until Show has finished, since Show
    // reads its members.
    const auto controller = controllerFactory_ ? controllerFactory_->Create(offerId_) : nullptr;
    if (!controller) co_return;
    co_yield controller->Show();
}

void OffersDeepLinkHandler::Handle(const DeepLinks::DeepLink& deepLink) {
    const auto& parameters = deepLink.GetParameters();
    // A missing parameter and an empty one are treated alike: nothing is queued.
    const auto found = parameters.find(OfferIdParameter);
    // Queued whatever it names: a link that arrives before the offers are listed still opens its
    // offer once they are, and one that names no offer ends its placement pass showing nothing.
    if (found == parameters.end() || found->second.empty()) return;
    // The id is copied into the runnable, because the link is only borrowed for the length of this
    // call.
    deepLinkPlacementQueue_->Push(
        std::make_shared<OffersDeepLinkRunnable>(found->second, controllerFactory_));
}

// The life-cycle events and the handlers registry are dereferenced at once and must not be null.
// The factory is made in the initializer list so that it already exists when the handler is given
// its share of it.
OffersDeepLinkingSystemComposer::OffersDeepLinkingSystemComposer(
    std::shared_ptr<DeepLinks::IDeepLinkHandlersRegistry> deepLinkHandlersRegistry,
    std::shared_ptr<DeepLinkingThroughPlacements::IDeepLinkPlacementQueue> deepLinkPlacementQueue,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<IOfferSelectorFactory> offerSelectorFactory,
    std::shared_ptr<IAvailableOffers> availableOffers, std::shared_ptr<IOfferActivation> offerActivation,
    std::shared_ptr<IOfferControllerFactory> controllerFactory)
    : controllerFactory_(std::make_shared<OfferDeepLinkControllerFactory>(
          *applicationLifeCycleEvents, std::move(offerSelectorFactory), std::move(availableOffers),
          std::move(offerActivation), std::move(controllerFactory))) {
    deepLinkHandlersRegistry->Add(
        std::make_shared<OffersDeepLinkHandler>(std::move(deepLinkPlacementQueue), controllerFactory_));
}

void RegisterOffersDeepLinkingTypes(ReflectionUtilities::TypeRegistry& registry) {
    // Type list and name list follow the constructor's parameter order. There are no Field lines,
    // as this composer offers no products.
    auto package = registry.Assembly("com.zarozudidado.offersdeeplinking");
    package.Class<OffersDeepLinkingSystemComposer>("KorvaneModules.Offers.OffersDeepLinkingSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<DeepLinks::IDeepLinkHandlersRegistry>,
                     std::shared_ptr<DeepLinkingThroughPlacements::IDeepLinkPlacementQueue>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<IOfferSelectorFactory>, std::shared_ptr<IAvailableOffers>,
                     std::shared_ptr<IOfferActivation>, std::shared_ptr<IOfferControllerFactory>>(
            {.Parameters = {"deepLinkHandlersRegistry", "deepLinkPlacementQueue",
                            "applicationLifeCycleEvents", "offerSelectorFactory", "availableOffers",
                            "offerActivation", "controllerFactory"}});
}

} // namespace KorvaneModules::Offers
