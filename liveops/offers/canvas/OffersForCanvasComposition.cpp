/*
 * Builds the canvas offers object graph by constructor injection. Five composers each create a
 * group of objects, and a sixth takes those five as arguments so that resolving it pulls in the
 * rest. What one composer makes reaches the next through public fields, which the type
 * registration at the end lists together with the constructor parameters. The flow composer does
 * most of the wiring: its view builder goes into a controller factory, which then serves its popup
 * controllers and, as a constructor argument, the in-game, shop and side button composers. A moves
 * holder is shared in the same way between the offer views and the in-game flow.
 */
#include "liveops/offers/canvas/OffersForCanvasComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/placements/Placements.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OfferEligibility.h"
#include "liveops/offers/OfferPopupController.h"
#include "liveops/offers/OfferPurchase.h"
#include "liveops/offers/OfferSelection.h"
#include "liveops/offers/OfferValidation.h"
#include "liveops/offers/OffersAnalytics.h"
#include "liveops/offers/PendingRewards.h"
#include "liveops/offers/canvas/OfferFlow.h"
#include "liveops/offers/canvas/OfferPlacements.h"
#include "liveops/offers/canvas/OfferViewController.h"
#include "liveops/offers/canvas/OffersInGameAndShop.h"
#include "liveops/offers/canvas/OffersSideButton.h"
#include "liveops/offers/canvas/OffersViewAssets.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::OffersForCanvas {

// The three members are set in the initializer list, then the Register calls run in the body.
// Those calls take nothing from this object and return nothing, so the composer's constructor has
// to run for them to happen, even if nobody reads its fields. That is one reason the root composer
// takes this class as an argument.
OffersForCanvasTemplatesSystemComposer::OffersForCanvasTemplatesSystemComposer()
    : offersTemplates(OffersViewsTemplates::WithShippedTemplates()),
      offersAssetsAvailability(std::make_shared<BuiltInOffersAssets>()),
      offersViewAssets(std::make_shared<AssetModel>()) {
    RegisterOfferViewTemplates();
    RegisterPendingRewardsViewTemplate();
    RegisterOffersSideButtonTemplate();
}

// Every service arrives by value and is moved into its last user, while earlier users get a copy.
// When adding a use of a parameter, check where it is moved: a shared_ptr that has been moved from
// is null, and the new user would silently receive nothing. Four arguments may be null here
// because they are tested before use: the texture URL registry, the selector factory, the pending
// rewards aggregate and the placement registry. The others are handed on without a check.
OffersForCanvasFlowSystemComposer::OffersForCanvasFlowSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Offers::IOfferPurchaser> offerPurchaser,
    std::shared_ptr<Offers::IAnalyticsReporter> analyticsReporter,
    std::shared_ptr<Offers::IOffersGlobalCoolDownRegistry> globalCoolDownRegistry,
    std::shared_ptr<Offers::IRewardInformationProvider> rewardInformationProvider,
    std::shared_ptr<Offers::IOfferActivation> offerActivation,
    std::shared_ptr<Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
    std::shared_ptr<Offers::IOfferSelectorFactory> offerSelectorFactory,
    std::shared_ptr<Offers::IAvailableOffers> availableOffers,
    std::shared_ptr<Offers::ILastChanceForOffer> lastChanceForOffer, std::shared_ptr<IAssetModel> viewAssets,
    std::shared_ptr<IRewardSpriteProvider> rewardSpriteProvider,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<Offers::IOfferPendingRewardsAggregate> pendingRewardsAggregate,
    std::shared_ptr<InAppPurchase::IProducts> products,
    std::shared_ptr<Offers::IOfferTextureUrlsRegistry> offerTextureUrlsRegistry,
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<Offers::ITextureFromUrlLoader> textureFromUrlLoader,
    std::shared_ptr<IInventoryItemDataProviderForOffers> inventoryItemDataProviderForOffers,
    std::shared_ptr<ITimeFormattingUtilityForOffers> timeFormattingUtilityForOffers,
    std::shared_ptr<IPrimaryCurrencyIdProvider> primaryCurrencyIdProvider,
    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory) {
    // One provider is shared by both popup runnables registered at the end, so the two placements
    // report their location through the same object.
    const auto locationProvider = std::make_shared<HomeScreenOfferPlacementLocationProvider>();
    // The card backgrounds are cached with the offer's other pictures.
    if (offerTextureUrlsRegistry)
        offerTextureUrlsRegistry->Register(
            std::make_shared<CanvasOfferCustomSettingsTextureUrls>(std::move(featureManager)));

    // Collects what the view builder needs. Assets, reward sprites, items, primary currency and
    // time formatting are copied, because the pending rewards views take the same five further
    // down. The reward information, the texture loader and the products have no later user here
    // and are moved.
    OfferViewBuilderServices builderServices;
    builderServices.assets = viewAssets;
    // The builder gets a formatter that wraps the product catalogue, not the catalogue itself.
    // This is the only use of products, so it can be moved.
    builderServices.priceFormatter = std::make_shared<Offers::PriceFormatter>(std::move(products));
    builderServices.rewardInformation = std::move(rewardInformationProvider);
    builderServices.textures = std::move(textureFromUrlLoader);
    builderServices.rewardSprites = rewardSpriteProvider;
    builderServices.items = inventoryItemDataProviderForOffers;
    builderServices.primaryCurrency = primaryCurrencyIdProvider;
    builderServices.timeFormatting = timeFormattingUtilityForOffers;
    // The holder is created once, then kept both in this public field and in the builder's
    // services. The in-game flow runner writes the number of moves into the same instance before
    // it starts a flow. A second holder on either side would cut that link, and the number written
    // by the runner would not reach the views.
    offerPlayOnMoves = std::make_shared<OfferPlayOnMoves>();
    builderServices.playOnMoves = offerPlayOnMoves;

    // Second bundle, for the controllers. It can be filled only after the builder's bundle is
    // complete, since the builder is its first entry and takes that bundle by move.
    OfferControllerServices services;
    services.builder = std::make_shared<OfferViewBuilder>(std::move(builderServices));
    // Copied, not moved, as the pending rewards view factory still needs the presenter at the end
    // of this constructor.
    services.presenter = viewPresenter;
    services.purchaser = std::move(offerPurchaser);
    services.userSettings = std::move(userSettings);
    services.analyticsReporter = std::move(analyticsReporter);
    // The animator owns its own converter from offer rewards to game item packages; the flow
    // factory is moved in, having no other user here.
    services.rewardAnimator = std::make_shared<OfferRewardAnimator>(
        std::move(rewardFlowFactory), std::make_shared<Offers::OfferRewardToGameItemPackageConverter>());
    services.offerActivation = std::move(offerActivation);
    services.globalCoolDownRegistry = std::move(globalCoolDownRegistry);
    // The bundle is moved away, so nothing may be added to services after this line. The factory
    // has to exist before the two popup controllers below, which both hold this same instance.
    offerControllerFactory = std::make_shared<OfferControllerFactory>(std::move(services));

    // The regular popup gets its selector from the factory at once, during composition, whereas
    // the in-game controller creates its own only when boot completes. Without a selector factory
    // the controller is still built, with a null selector, so the field is set in either case.
    popupController = std::make_shared<Offers::OfferPopupController>(
        offerSelectorFactory ? offerSelectorFactory->CreateOfferSelector(availableOffers) : nullptr,
        offerControllerFactory);
    // The last-chance popup differs from the regular one only in its selector, which is built
    // directly and so does not depend on the selector factory being present. availableOffers is
    // copied for both selectors, while lastChanceForOffer has its single use here and is moved.
    lastChancePopupController = std::make_shared<Offers::OfferPopupController>(
        std::make_shared<Offers::OfferLastChanceSelector>(availableOffers, std::move(lastChanceForOffer)),
        offerControllerFactory);

    // Stays null when there is no aggregate. The flow below is created all the same and then
    // receives null three times.
    const std::shared_ptr<Offers::PendingRewards> pending =
        pendingRewardsAggregate ? pendingRewardsAggregate->PendingRewards() : nullptr;
    // The same pending rewards object fills the first three constructor parameters, so the flow
    // sees one shared state in all three roles. The view services are the last users of the
    // presenter, assets, sprites, items, time formatting and currency, which is why they are moved
    // here. Code added below this statement must not read those parameters.
    pendingRewardsFlow = std::make_shared<PendingRewardsFlow>(
        pending, pending, pending,
        std::make_shared<PendingRewardsViewController>(
            std::make_shared<PendingRewardsViewFactory>(PendingRewardsViewServices{
                std::move(viewPresenter), std::move(viewAssets), std::move(rewardSpriteProvider),
                std::move(inventoryItemDataProviderForOffers), std::move(timeFormattingUtilityForOffers),
                std::move(primaryCurrencyIdProvider)})));

    // Leaving early is harmless to the published fields, since all five were assigned above. Keep
    // new field assignments before this line; otherwise they would be skipped whenever there is no
    // placement registry.
    if (!placementRunnableRegistry) return;
    // The two popup runnables are of the same class and differ in identifier and controller. The
    // identifier and the controller must stay paired: swapping the controllers would make the
    // regular placement show last-chance offers and the other way round.
    placementRunnableRegistry->RegisterRunnable(std::make_shared<OffersPopupPlacementRunnable>(
        OffersPopupPlacementRunnable::OffersId, popupController, locationProvider));
    placementRunnableRegistry->RegisterRunnable(std::make_shared<OffersPopupPlacementRunnable>(
        OffersPopupPlacementRunnable::LastChanceId, lastChancePopupController, locationProvider));
    // Pending rewards have a runnable type of their own, built from the flow alone, with neither a
    // popup controller nor the location provider.
    placementRunnableRegistry->RegisterRunnable(
        std::make_shared<PendingRewardsPlacementRunnable>(pendingRewardsFlow));
}

// Creates the two halves of the in-game offers: the controller finds an offer for a location and
// the runner plays its flow. The controller receives the life cycle events as a raw pointer, which
// its constructor uses just to subscribe to boot completion. The runner takes the controller
// factory and the moves holder, so it must get the holder that the flow composer gave to the view
// builder.
OffersForCanvasInGameSystemComposer::OffersForCanvasInGameSystemComposer(
    std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory,
    std::shared_ptr<Offers::IOfferSelectorFactory> offerSelectorFactory,
    std::shared_ptr<Offers::IAvailableOffers> availableOffers,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<OfferPlayOnMoves> offerPlayOnMoves)
    : offerInGameController(std::make_shared<OfferInGameController>(
          std::move(offerSelectorFactory), std::move(availableOffers), applicationLifeCycleEvents.get())),
      offerInGameFlowRunner(std::make_shared<OfferInGameFlowRunner>(std::move(controllerFactory),
                                                                    std::move(offerPlayOnMoves))) {}

// The runner is created in the initializer list and the controller in the body, because the
// controller needs the finished runner. The header declares offerShopController before
// offerShopFlowRunner, and members are initialised in declaration order, so moving the controller
// into the list would read the runner before it is constructed.
OffersForCanvasShopSystemComposer::OffersForCanvasShopSystemComposer(
    std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory,
    std::shared_ptr<Offers::IAvailableOffers> availableOffers)
    : offerShopFlowRunner(std::make_shared<OfferShopFlowRunner>(std::move(controllerFactory))) {
    // The runner is passed as a copy, so the published field and the controller share one
    // instance.
    offerShopController =
        std::make_shared<OfferShopController>(std::move(availableOffers), offerShopFlowRunner);
}

// Keeps the feature manager and the life cycle events as members, since the handler gets them as
// raw pointers and holds no share in them. Everything else goes to the handler as owned services.
OffersForCanvasSideButtonSystemComposer::OffersForCanvasSideButtonSystemComposer(
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry,
    std::shared_ptr<FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry> animatorRegistry,
    std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher> refresher,
    std::shared_ptr<Offers::IAvailableOffers> availableOffers,
    std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory,
    std::shared_ptr<IAssetModel> viewAssets,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : featureManager_(std::move(featureManager)), lifeCycle_(std::move(applicationLifeCycleEvents)) {
    // The raw pointers are read from the members and not from the parameters, which the
    // initializer list has already emptied by moving.
    handler_ = std::make_shared<OffersSideButtonActivationHandler>(
        OffersSideButtonServices{std::move(availableOffers), std::move(controllerFactory),
                                 std::move(sideButtonsRegistry), std::move(animatorRegistry),
                                 std::move(refresher), std::move(viewAssets)},
        featureManager_.get(), lifeCycle_.get());
}

// The arguments are unused on purpose: the casts to void only silence the unused parameter
// warnings. Their value lies in the signature, which obliges the container to construct the five
// composers first. A new composer that nobody else depends on has to be added here and in the
// registration to be built along with the root.
OffersForCanvasSystemComposer::OffersForCanvasSystemComposer(
    std::shared_ptr<OffersForCanvasTemplatesSystemComposer> templates,
    std::shared_ptr<OffersForCanvasFlowSystemComposer> flow,
    std::shared_ptr<OffersForCanvasInGameSystemComposer> inGame,
    std::shared_ptr<OffersForCanvasShopSystemComposer> shop,
    std::shared_ptr<OffersForCanvasSideButtonSystemComposer> sideButton) {
    (void)templates;
    (void)flow;
    (void)inGame;
    (void)shop;
    (void)sideButton;
}

// Describes the types to the registry by string names, independent of the C++ identifiers.
// Renaming a class or a field in C++ therefore leaves its registered name unchanged. Each
// Parameters list must follow the order and number of the constructor's template arguments, for
// example 22 names for the 22 types of the flow composer. Some names differ from those in the C++
// signature, such as offersViewAssets for viewAssets, which is also the name of the field the
// templates composer publishes.
void RegisterOffersForCanvasTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The interfaces registered first are the ones the composers below exchange: some are types of
    // published fields, like the shop and in-game ones, others appear just as constructor
    // parameters, like the reward sprite provider. OfferPlayOnMoves is registered as a class
    // because it is passed around as a concrete type.
    auto package = registry.Assembly("com.zarozudidado.offersforcanvas");
    package.Interface<IAssetModel>("KorvaneModules.OffersForCanvas.IAssetModel");
    package.Interface<IRewardSpriteProvider>("KorvaneModules.OffersForCanvas.IRewardSpriteProvider");
    package.Interface<IInventoryItemDataProviderForOffers>(
        "KorvaneModules.OffersForCanvas.IInventoryItemDataProviderForOffers");
    package.Interface<ITimeFormattingUtilityForOffers>(
        "KorvaneModules.OffersForCanvas.ITimeFormattingUtilityForOffers");
    package.Interface<IPrimaryCurrencyIdProvider>(
        "KorvaneModules.OffersForCanvas.IPrimaryCurrencyIdProvider");
    package.Interface<IOfferInGameController>("KorvaneModules.OffersForCanvas.IOfferInGameController");
    package.Interface<IOfferInGameFlowRunner>("KorvaneModules.OffersForCanvas.IOfferInGameFlowRunner");
    package.Class<OfferPlayOnMoves>("KorvaneModules.OffersForCanvas.OfferPlayOnMoves");
    package.Interface<IOfferShopController>("KorvaneModules.OffersForCanvas.IOfferShopController");
    package.Interface<IOfferShopFlowRunner>("KorvaneModules.OffersForCanvas.IOfferShopFlowRunner");
    // These two interfaces belong to another assembly than the composers, so they are registered
    // through a second handle.
    auto offers = registry.Assembly("com.zarozudidado.offers");
    offers.Interface<Offers::IOfferControllerFactory>("KorvaneModules.Offers.IOfferControllerFactory");
    // Two published fields of the flow composer have this type, popupController and
    // lastChancePopupController, so the field name is what tells them apart.
    offers.Interface<Offers::IOfferPopupController>("KorvaneModules.Offers.IOfferPopupController");

    package
        .Class<OffersForCanvasTemplatesSystemComposer>(
            "KorvaneModules.OffersForCanvas.OffersForCanvasTemplatesSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("offersTemplates", &OffersForCanvasTemplatesSystemComposer::offersTemplates)
        .Field("offersAssetsAvailability", &OffersForCanvasTemplatesSystemComposer::offersAssetsAvailability)
        .Field("offersViewAssets", &OffersForCanvasTemplatesSystemComposer::offersViewAssets);
    package
        .Class<OffersForCanvasFlowSystemComposer>(
            "KorvaneModules.OffersForCanvas.OffersForCanvasFlowSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<CanvasViewPresentation::IViewPresenter>, std::shared_ptr<Offers::IOfferPurchaser>,
            std::shared_ptr<Offers::IAnalyticsReporter>,
            std::shared_ptr<Offers::IOffersGlobalCoolDownRegistry>,
            std::shared_ptr<Offers::IRewardInformationProvider>, std::shared_ptr<Offers::IOfferActivation>,
            std::shared_ptr<Placements::IPlacementRunnableRegistry>,
            std::shared_ptr<Offers::IOfferSelectorFactory>, std::shared_ptr<Offers::IAvailableOffers>,
            std::shared_ptr<Offers::ILastChanceForOffer>, std::shared_ptr<IAssetModel>,
            std::shared_ptr<IRewardSpriteProvider>, std::shared_ptr<Korvane::IUserSettings>,
            std::shared_ptr<Offers::IOfferPendingRewardsAggregate>, std::shared_ptr<InAppPurchase::IProducts>,
            std::shared_ptr<Offers::IOfferTextureUrlsRegistry>,
            std::shared_ptr<FeatureManager::IFeatureManager>, std::shared_ptr<Offers::ITextureFromUrlLoader>,
            std::shared_ptr<IInventoryItemDataProviderForOffers>,
            std::shared_ptr<ITimeFormattingUtilityForOffers>, std::shared_ptr<IPrimaryCurrencyIdProvider>,
            std::shared_ptr<RewardGiver::IRewardFlowFactory>>(
            {.Parameters = {"viewPresenter",
                            "offerPurchaser",
                            "analyticsReporter",
                            "offersGlobalCoolDownRegistry",
                            "rewardInformationProvider",
                            "offerActivation",
                            "placementRunnableRegistry",
                            "offerSelectorFactory",
                            "availableOffers",
                            "lastChanceForOffer",
                            "offersViewAssets",
                            "rewardSpriteProvider",
                            "userSettings",
                            "offerPendingRewardsAggregate",
                            "products",
                            "offerTextureUrlsRegistry",
                            "featureManager",
                            "textureFromUrlLoader",
                            "inventoryItemDataProviderForOffers",
                            "timeFormattingUtilityForOffers",
                            "primaryCurrencyIdProvider",
                            "rewardFlowFactory"}})
        .Field("offerControllerFactory", &OffersForCanvasFlowSystemComposer::offerControllerFactory)
        .Field("popupController", &OffersForCanvasFlowSystemComposer::popupController)
        .Field("lastChancePopupController", &OffersForCanvasFlowSystemComposer::lastChancePopupController)
        .Field("offerPlayOnMoves", &OffersForCanvasFlowSystemComposer::offerPlayOnMoves);
    package
        .Class<OffersForCanvasInGameSystemComposer>(
            "KorvaneModules.OffersForCanvas.OffersForCanvasInGameSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Offers::IOfferControllerFactory>,
                     std::shared_ptr<Offers::IOfferSelectorFactory>,
                     std::shared_ptr<Offers::IAvailableOffers>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<OfferPlayOnMoves>>(
            {.Parameters = {"controllerFactory", "offerSelectorFactory", "availableOffers",
                            "applicationLifeCycleEvents", "offerPlayOnMoves"}})
        .Field("offerInGameController", &OffersForCanvasInGameSystemComposer::offerInGameController)
        .Field("offerInGameFlowRunner", &OffersForCanvasInGameSystemComposer::offerInGameFlowRunner);
    package
        .Class<OffersForCanvasShopSystemComposer>(
            "KorvaneModules.OffersForCanvas.OffersForCanvasShopSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Offers::IOfferControllerFactory>,
                     std::shared_ptr<Offers::IAvailableOffers>>(
            {.Parameters = {"controllerFactory", "availableOffers"}})
        .Field("offerShopController", &OffersForCanvasShopSystemComposer::offerShopController)
        .Field("offerShopFlowRunner", &OffersForCanvasShopSystemComposer::offerShopFlowRunner);
    package
        .Class<OffersForCanvasSideButtonSystemComposer>(
            "KorvaneModules.OffersForCanvas.OffersForCanvasSideButtonSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<FeatureManager::IFeatureManager>,
                     std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRegistry>,
                     std::shared_ptr<FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>,
                     std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher>,
                     std::shared_ptr<Offers::IAvailableOffers>,
                     std::shared_ptr<Offers::IOfferControllerFactory>, std::shared_ptr<IAssetModel>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"featureManager", "sideButtonsRegistry", "animatorRegistry", "refresher",
                            "availableOffers", "controllerFactory", "offersViewAssets",
                            "applicationLifeCycleEvents"}});
    package
        .Class<OffersForCanvasSystemComposer>("KorvaneModules.OffersForCanvas.OffersForCanvasSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<OffersForCanvasTemplatesSystemComposer>,
                     std::shared_ptr<OffersForCanvasFlowSystemComposer>,
                     std::shared_ptr<OffersForCanvasInGameSystemComposer>,
                     std::shared_ptr<OffersForCanvasShopSystemComposer>,
                     std::shared_ptr<OffersForCanvasSideButtonSystemComposer>>(
            {.Parameters = {"templates", "flow", "inGame", "shop", "sideButton"}});
}

} // namespace KorvaneModules::OffersForCanvas
