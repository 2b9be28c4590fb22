/*
 * Declares the composers that build the canvas offers and expose the results as public shared_ptr
 * fields. Dependencies run one way: the templates composer needs nothing, the flow composer takes
 * services and view assets, and the in-game, shop and side button composers take a controller
 * factory of the kind the flow composer makes. The fields are filled during construction and are
 * meant to be read afterwards. Most types appear only as forward declarations, so users of this
 * header do not pull in the feature's headers.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/offers/OfferInterfaces.h"
#include "liveops/offers/canvas/OfferViews.h"

#include <memory>

namespace Korvane {
// Forward declarations are enough for these services because a shared_ptr may be declared, copied
// and destroyed while its type is incomplete. The source file includes the full headers where the
// objects are created.
class IUserSettings;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::FeatureManager {
class IFeatureManager;
}
namespace KorvaneModules::FeatureSideButtons {
class IFeatureSideButtonsRegistry;
class IFeatureSideButtonsRefresher;
} // namespace KorvaneModules::FeatureSideButtons
namespace KorvaneModules::FeatureSideButtonAnimations {
class IFeatureSideButtonAnimatorRegistry;
}
namespace KorvaneModules::InAppPurchase {
class IProducts;
}
namespace KorvaneModules::Placements {
class IPlacementRunnableRegistry;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}
namespace KorvaneModules::Offers {
class IAnalyticsReporter;
class IOfferActivation;
class IOfferControllerFactory;
class IOfferPendingRewardsAggregate;
class IOfferPurchaser;
class IOfferSelectorFactory;
class IOffersGlobalCoolDownRegistry;
class IOfferPopupController;
class ILastChanceForOffer;
class IOfferTextureUrlsRegistry;
class IRewardInformationProvider;
} // namespace KorvaneModules::Offers

// The canvas side of the offers in the container: the shipped templates and their assets, the
// popup's controller factory with the placements, the in-game and shop controllers and the side
// buttons. Resolving the root builds them all.
namespace KorvaneModules::OffersForCanvas {

class IOfferInGameController;
class IOfferInGameFlowRunner;
class IOfferShopController;
class IOfferShopFlowRunner;
class OffersSideButtonActivationHandler;
class PendingRewardsFlow;

// The starting point of the composition: its constructor has no parameters, so it can be built
// before any other composer.
class OffersForCanvasTemplatesSystemComposer final : public SystemComposition::ISystemComposer {
public:
    OffersForCanvasTemplatesSystemComposer();

    std::shared_ptr<Offers::IOffersTemplates> offersTemplates;
    std::shared_ptr<Offers::IOffersAssetsAvailability> offersAssetsAvailability;
    // The flow and side button composers take an asset model of this type to look up their views.
    std::shared_ptr<IAssetModel> offersViewAssets;
};

// Builds what the other offer composers depend on. The fields share objects with one another, so
// replacing one after construction does not update those that already hold the old instance.
class OffersForCanvasFlowSystemComposer final : public SystemComposition::ISystemComposer {
public:
    OffersForCanvasFlowSystemComposer(
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Offers::IOfferPurchaser> offerPurchaser,
        std::shared_ptr<Offers::IAnalyticsReporter> analyticsReporter,
        std::shared_ptr<Offers::IOffersGlobalCoolDownRegistry> globalCoolDownRegistry,
        std::shared_ptr<Offers::IRewardInformationProvider> rewardInformationProvider,
        std::shared_ptr<Offers::IOfferActivation> offerActivation,
        std::shared_ptr<Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
        std::shared_ptr<Offers::IOfferSelectorFactory> offerSelectorFactory,
        std::shared_ptr<Offers::IAvailableOffers> availableOffers,
        std::shared_ptr<Offers::ILastChanceForOffer> lastChanceForOffer,
        std::shared_ptr<IAssetModel> viewAssets, std::shared_ptr<IRewardSpriteProvider> rewardSpriteProvider,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<Offers::IOfferPendingRewardsAggregate> pendingRewardsAggregate,
        std::shared_ptr<InAppPurchase::IProducts> products,
        std::shared_ptr<Offers::IOfferTextureUrlsRegistry> offerTextureUrlsRegistry,
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<Offers::ITextureFromUrlLoader> textureFromUrlLoader,
        std::shared_ptr<IInventoryItemDataProviderForOffers> inventoryItemDataProviderForOffers,
        std::shared_ptr<ITimeFormattingUtilityForOffers> timeFormattingUtilityForOffers,
        std::shared_ptr<IPrimaryCurrencyIdProvider> primaryCurrencyIdProvider,
        std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory);

    // Both popup controllers below hold this factory too, so a popup and an in-game flow are
    // created with the same set of services.
    std::shared_ptr<Offers::IOfferControllerFactory> offerControllerFactory;
    std::shared_ptr<Offers::IOfferPopupController> popupController;
    std::shared_ptr<Offers::IOfferPopupController> lastChancePopupController;
    // Not in the field list of the type registration. The placement runnable holds it as well,
    // provided a placement registry was supplied.
    std::shared_ptr<PendingRewardsFlow> pendingRewardsFlow;
    // Shared mutable state: the in-game runner sets the moves for the length of a flow, and the
    // view builder's services hold the same object.
    std::shared_ptr<OfferPlayOnMoves> offerPlayOnMoves;
};

// Needs the flow composer's results, the controller factory and the moves holder, and therefore
// comes after it.
class OffersForCanvasInGameSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // The moves holder is optional. With the default null the runner still plays flows but sets no
    // number of moves.
    OffersForCanvasInGameSystemComposer(
        std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory,
        std::shared_ptr<Offers::IOfferSelectorFactory> offerSelectorFactory,
        std::shared_ptr<Offers::IAvailableOffers> availableOffers,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<OfferPlayOnMoves> offerPlayOnMoves = nullptr);

    // Has no offer to give until boot has completed, because its selector is created by that
    // event.
    std::shared_ptr<IOfferInGameController> offerInGameController;
    std::shared_ptr<IOfferInGameFlowRunner> offerInGameFlowRunner;
};

// Needs just the controller factory and the available offers.
class OffersForCanvasShopSystemComposer final : public SystemComposition::ISystemComposer {
public:
    OffersForCanvasShopSystemComposer(std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory,
                                      std::shared_ptr<Offers::IAvailableOffers> availableOffers);

    // Holds the runner below as well. Since it is declared first, the constructor has to assign it
    // in its body, after the runner exists.
    std::shared_ptr<IOfferShopController> offerShopController;
    std::shared_ptr<IOfferShopFlowRunner> offerShopFlowRunner;
};

// Publishes no fields; the handler it keeps does the work, so the composer has to stay alive for
// as long as the side buttons are needed.
class OffersForCanvasSideButtonSystemComposer final : public SystemComposition::ISystemComposer {
public:
    OffersForCanvasSideButtonSystemComposer(
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry,
        std::shared_ptr<FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry> animatorRegistry,
        std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher> refresher,
        std::shared_ptr<Offers::IAvailableOffers> availableOffers,
        std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory,
        std::shared_ptr<IAssetModel> viewAssets,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    // Returns a reference to the member, valid while the composer lives. Copy the shared_ptr to
    // hold the handler longer, but keep in mind that it uses raw pointers to the two services
    // owned here.
    const std::shared_ptr<OffersSideButtonActivationHandler>& Handler() const { return handler_; }

private:
    // The services it listens to outlive the composition: they belong to the same container.
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle_;
    // Must stay the last member. Members are destroyed in reverse order, so the handler goes
    // first, while the services behind its raw pointers are still held.
    std::shared_ptr<OffersSideButtonActivationHandler> handler_;
};

// Publishes nothing: taking the others forces them to be composed.
class OffersForCanvasSystemComposer final : public SystemComposition::ISystemComposer {
public:
    OffersForCanvasSystemComposer(std::shared_ptr<OffersForCanvasTemplatesSystemComposer> templates,
                                  std::shared_ptr<OffersForCanvasFlowSystemComposer> flow,
                                  std::shared_ptr<OffersForCanvasInGameSystemComposer> inGame,
                                  std::shared_ptr<OffersForCanvasShopSystemComposer> shop,
                                  std::shared_ptr<OffersForCanvasSideButtonSystemComposer> sideButton);
};

// Call it before the container resolves any of these composers, as it supplies their constructor
// and field descriptions.
void RegisterOffersForCanvasTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::OffersForCanvas
