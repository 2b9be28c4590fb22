/*
 * Declares the chain that opens an offer from a link: a handler for the "offer" domain, a runnable
 * it puts into the placement queue, a factory that makes a controller when the runnable runs, and
 * the controller that shows the offer. The factory is shared by the composer, the handler and each
 * queued runnable, and it holds the start-up flag and the selector for all of them. The composer's
 * constructor connects everything, after which links drive the rest.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "liveops/offers/OfferInterfaces.h"
#include "platform/engine/core/Signal.h"
#include "services/deep_links/DeepLinkPlacements.h"
#include "services/deep_links/DeepLinking.h"

#include <memory>
#include <string>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

// "korvanebrisevale://offer?offerId=<feature instance id>": the offer is opened on the home screen
// at the next "DeepLink" placement.
namespace KorvaneModules::Offers {

// Forward declarations suffice here, because the classes below hold these types only through
// shared pointers.
class IOfferActivation;
class IOfferControllerFactory;
class IOfferSelector;
class IOfferSelectorFactory;

// What the runnable sees of a controller: one routine that shows the offer, or ends at once if
// there is nothing to show.
class IOffersCommonDeepLinkController {
public:
    virtual ~IOffersCommonDeepLinkController() = default;
    virtual Fibers::Routine Show() = 0;
};

class OfferDeepLinkController final : public IOffersCommonDeepLinkController {
public:
    OfferDeepLinkController(std::string offerId, std::shared_ptr<IOfferSelector> offerSelector,
                            std::shared_ptr<IOfferActivation> offerActivation,
                            std::shared_ptr<IOfferControllerFactory> controllerFactory);
    // A link asks for this offer: it is shown in its global cool-down too, and activated first
    // when it is not yet.
    Fibers::Routine Show() override;

    // Used twice in Show: as the location for which the selector looks for the offer, and as the
    // location given to the flow. The two have to agree.
    static constexpr const char* Location = "HomeScreen";

private:
    std::string offerId_;
    std::shared_ptr<IOfferSelector> offerSelector_;
    std::shared_ptr<IOfferActivation> offerActivation_;
    std::shared_ptr<IOfferControllerFactory> controllerFactory_;
};

class OfferDeepLinkControllerFactory {
public:
    // Until start-up completes Create gives nothing; the selector is made at the first link after.
    OfferDeepLinkControllerFactory(
        ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
        std::shared_ptr<IOfferSelectorFactory> offerSelectorFactory,
        std::shared_ptr<IAvailableOffers> availableOffers, std::shared_ptr<IOfferActivation> offerActivation,
        std::shared_ptr<IOfferControllerFactory> controllerFactory);
    // Returns null before start-up has completed or when no selector can be made; callers must
    // check. Each successful call makes a new controller around the shared selector.
    std::shared_ptr<IOffersCommonDeepLinkController> Create(const std::string& offerId);

private:
    std::shared_ptr<IOfferSelectorFactory> offerSelectorFactory_;
    std::shared_ptr<IAvailableOffers> availableOffers_;
    std::shared_ptr<IOfferActivation> offerActivation_;
    std::shared_ptr<IOfferControllerFactory> controllerFactory_;
    // Null until the first Create after start-up, then kept for the life of the factory.
    std::shared_ptr<IOfferSelector> offerSelector_;
    // Goes from false to true once and is not reset.
    bool booted_ = false;
    // Keeps the start-up subscription whose handler sets booted_ through a raw pointer to this
    // factory.
    Engine::Subscription bootCompleted_;
};

class OffersDeepLinkRunnable final : public DeepLinkingThroughPlacements::IDeepLinkRunnable {
public:
    OffersDeepLinkRunnable(std::string offerId,
                           std::shared_ptr<OfferDeepLinkControllerFactory> controllerFactory)
        : offerId_(std::move(offerId)), controllerFactory_(std::move(controllerFactory)) {}
    // True for every link, decided without looking the offer up; it holds even when Run then shows
    // nothing.
    bool ShouldBreak() override { return true; }
    Fibers::Routine Run() override;

    const std::string& OfferId() const { return offerId_; }

private:
    std::string offerId_;
    std::shared_ptr<OfferDeepLinkControllerFactory> controllerFactory_;
};

class OffersDeepLinkHandler final : public DeepLinks::IDeepLinkHandler {
public:
    // The host part of the link; the handler reports it through GetDomain.
    static constexpr const char* Domain = "offer";
    // The key under which Handle looks up the offer id among the link's parameters.
    static constexpr const char* OfferIdParameter = "offerId";

    // The queue must not be null, since Handle dereferences it unchecked. A null controller
    // factory is tolerated later by the runnable, which then shows nothing.
    OffersDeepLinkHandler(
        std::shared_ptr<DeepLinkingThroughPlacements::IDeepLinkPlacementQueue> deepLinkPlacementQueue,
        std::shared_ptr<OfferDeepLinkControllerFactory> controllerFactory)
        : deepLinkPlacementQueue_(std::move(deepLinkPlacementQueue)),
          controllerFactory_(std::move(controllerFactory)) {}
    std::string GetDomain() override { return Domain; }
    // A link is outside input: only a non-empty id that names a listed offer exactly is queued.
    void Handle(const DeepLinks::DeepLink& deepLink) override;

private:
    std::shared_ptr<DeepLinkingThroughPlacements::IDeepLinkPlacementQueue> deepLinkPlacementQueue_;
    std::shared_ptr<OfferDeepLinkControllerFactory> controllerFactory_;
};

// Registers the "offer" handler; publishes nothing.
class OffersDeepLinkingSystemComposer final : public SystemComposition::ISystemComposer {
public:
    OffersDeepLinkingSystemComposer(
        std::shared_ptr<DeepLinks::IDeepLinkHandlersRegistry> deepLinkHandlersRegistry,
        std::shared_ptr<DeepLinkingThroughPlacements::IDeepLinkPlacementQueue> deepLinkPlacementQueue,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<IOfferSelectorFactory> offerSelectorFactory,
        std::shared_ptr<IAvailableOffers> availableOffers, std::shared_ptr<IOfferActivation> offerActivation,
        std::shared_ptr<IOfferControllerFactory> controllerFactory);

private:
    // A second share in the factory besides the handler's, so it lives at least as long as this
    // composer.
    std::shared_ptr<OfferDeepLinkControllerFactory> controllerFactory_;
};

// Registers the composer alone; the interfaces it takes are not registered here.
void RegisterOffersDeepLinkingTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Offers
