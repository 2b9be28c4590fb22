/*
 * Builds the whole offers object graph in one constructor, with no container. Defaults are filled
 * in first, then the handler is registered with the feature manager, and the remaining services
 * are built bottom-up, each taking the shared pointers made before it. Cooldowns, analytics and
 * buckets feed offer selection; prizes, textures and validators feed the offer factory; both meet
 * in the activation objects at the end. Moving a block above one it draws on would hand a null
 * pointer to a constructor.
 */
#include "liveops/offers/OffersPackage.h"

#include "boot/prerequisites/IPrerequisites.h"

namespace KorvaneModules::Offers {

OffersPackage::OffersPackage(OffersDependencies d) : dependencies(std::move(d)) {
    // An alias for the member, not the parameter, which has been moved from. Defaults written
    // through it stay in the package.
    auto& in = dependencies;
    // The fallbacks must be in place before anything is wired, because the constructors below
    // receive these pointers as they stand at the time of the call.
    if (!in.currentLevelProvider) in.currentLevelProvider = std::make_shared<DefaultCurrentLevelProvider>();
    if (!in.prizeAssetProviderRegistry)
        in.prizeAssetProviderRegistry = std::make_shared<DefaultPrizeAssetProviderRegistryForOffers>();
    if (!in.inventoryDomainProvider)
        in.inventoryDomainProvider = std::make_shared<DefaultInventoryDomainProvider>();
    // The activation context is later given this object as a raw pointer, and the null-object
    // default keeps that pointer from being null.
    if (!in.activationRefresher) in.activationRefresher = std::make_shared<NullOffersActivationRefresher>();

    // The default logger is stored only in offersLogger; dependencies.logger stays null when none
    // was supplied.
    offersLogger = in.logger ? in.logger : std::make_shared<OffersLogger>();

    // The handler first: every later part asks the manager about its type.
    offersHandler = std::make_shared<OffersHandler>(in.configurationGetterFactory, in.featureManager,
                                                    in.metaDataUpgrader);
    // The manager is dereferenced here without a check, so it is a required dependency. The
    // handler refers back to it only weakly, and the package's own dependencies member keeps both
    // it and the configuration factory alive.
    in.featureManager->RegisterFeatureHandler(offersHandler);
    customDataRetriever = std::make_shared<OffersCustomDataRetriever>(in.featureManager, offersHandler);
    instanceCustomDataGetter =
        std::make_shared<OfferInstanceCustomDataGetter>(in.unfilteredFeatures, offersHandler);

    // The cooldown services come before analytics because the reporter takes the finished
    // registry. The timestamp getter and the reset are shared with the registry's factory, and the
    // getter is used again by the deactivator.
    offerCoolDownTimeStampGetter = std::make_shared<OfferCoolDownTimeStampGetter>(in.featureManager);
    offerGlobalCoolDownReset = std::make_shared<OfferGlobalCoolDownReset>(in.featureManager);
    auto coolDownRegistry =
        std::make_shared<OffersGlobalCoolDownRegistry>(std::make_shared<OffersGlobalCoolDownFactory>(
            std::make_shared<OfferIsInCoolDownQuerier>(in.configurationGetterFactory, in.featureManager),
            offerCoolDownTimeStampGetter, offerGlobalCoolDownReset));
    // The offer handler has to be registered before the selector and the reporter get to use this
    // registry.
    coolDownRegistry->Register(offersHandler);
    offersGlobalCoolDownRegistry = coolDownRegistry;

    analyticsReporter = std::make_shared<AnalyticsReporter>(in.analytics, offersGlobalCoolDownRegistry);
    offerBucketRegistry = std::make_shared<OfferBucketRegistry>(OfferBucketRegistry::CreateCommonBucket(),
                                                                in.configurationGetterFactory);
    lastChanceForOffer =
        std::make_shared<LastChanceForOffer<OfferMetaData>>(in.lastChance, offersHandler, in.featureManager);

    // Without a consumer registry this step is skipped. The registrar is a temporary, needed only
    // for this one call.
    if (in.gameItemConsumerRegistry)
        OffersGameItemsConsumerRegistrar(std::make_shared<OfferGameItemConsumerFactory>(in.featureManager),
                                         in.gameItemConsumerRegistry)
            .Register(offersHandler);

    // The aggregate must be given its PendingRewards here, since the composite activation reads it
    // back through PendingRewards() further down.
    offerPendingRewardsAggregate = std::make_shared<OfferPendingRewardsAggregate>();
    offerPendingRewardsAggregate->SetPendingRewards(std::make_shared<PendingRewards>(
        customDataRetriever, in.userSettings, std::make_shared<PendingRewardIdentifierBuilder>(),
        std::make_shared<PendingRewardsItemsDistributor>(in.shop)));

    // The next few objects form a chain: the final prize getter feeds the URL retriever, which
    // feeds the texture URLs, which feed the prerequisites provider. The getter and the retriever
    // are also handed to the offer factory.
    finalPrizeGetter = std::make_shared<FinalPrizeGetter>(
        std::make_shared<FinalPrizeSelector>(in.prizeAssetProviderRegistry, in.configurationGetterFactory,
                                             customDataRetriever, in.templates),
        instanceCustomDataGetter);
    urlRetriever = std::make_shared<UrlRetriever>(finalPrizeGetter, std::make_shared<UrlCacher>());
    offerTextureUrls = std::make_shared<CompositeOfferTextureUrls>();
    offerTextureUrls->Register(
        std::make_shared<OfferTextureUrls>(in.featureManager, offersHandler, urlRetriever));
    textureFromUrlLoader = std::make_shared<TextureFromUrlLoader>(in.urlCacherFactory);

    // Sub-offers, final prize, template, assets; then the prerequisites.
    rewardInformationProvider = std::make_shared<OfferRewardInformationProvider>(
        in.itemQuerier, in.itemResolver, in.inventoryDomainProvider);
    auto formatter = std::make_shared<ValidationResultsFormatter>();
    // The same composite goes to the offer factory later, so all validators are registered on it
    // before any offer can be created through that factory.
    compositeValidator = std::make_shared<CompositeOfferValidator>(formatter);
    compositeValidator->Register(std::make_shared<SubOffersValidator>(
        std::make_shared<PriceAndRewardTypeValidator>(rewardInformationProvider, in.products), formatter));
    compositeValidator->Register(std::make_shared<FinalPrizeValidator>(in.prizeAssetProviderRegistry));
    compositeValidator->Register(std::make_shared<TemplateValidator>(in.templates));
    compositeValidator->Register(std::make_shared<AssetsValidator>(in.assetsAvailability));
    prerequisitesProvider = std::make_shared<OffersPrerequisitesProvider>(offerTextureUrls, in.featureManager,
                                                                          in.unfilteredFeatures);
    // The provider exists either way, but it is registered, and the matching validator added, only
    // when a prerequisites service was supplied.
    if (in.prerequisites) {
        in.prerequisites->RegisterProvider(prerequisitesProvider);
        compositeValidator->Register(
            std::make_shared<OfferPrerequisitesValidator>(prerequisitesProvider, in.prerequisites));
    }

    // The decorator wraps the real purchaser, so code buying through offerPurchaser passes the
    // analytics layer first. It shares its reporter with selection and activation.
    offerPurchaser = std::make_shared<OfferPurchaserAnalyticsDecorator>(
        std::make_shared<OfferPurchaser>(
            in.shop,
            std::make_shared<OfferPurchaseProvider>(std::make_shared<OfferRewardToGameItemPackageConverter>(),
                                                    in.coinPurchaseFactory,
                                                    std::make_shared<OfferTrackingIdResolver>()),
            in.itemQuerier),
        analyticsReporter);

    // Combines the level, the buckets and item queries for the activation checks with priority
    // sorting and the cooldown registry. No selector exists yet; it is created below, once
    // availableOffers is ready.
    offerSelectorFactory = std::make_shared<OfferSelectorFactory>(std::make_shared<OfferFinderFactory>(
        std::make_shared<OfferActivationQuerierCompositeFactory>(
            in.currentLevelProvider, in.configurationGetterFactory, offerBucketRegistry, analyticsReporter,
            in.itemQuerier),
        std::make_shared<PriorityOffersSorter>(), offersGlobalCoolDownRegistry));

    // The activation, in its composer's order.
    activationEvents = std::make_shared<OfferActivationEvents>();
    // One registry of active offers is shared by the activator and the deactivator, so both work
    // on the same record of what is active. The activation events are likewise shared by these two
    // and the available offers.
    auto activeOffers = std::make_shared<ActiveOffersRegistry>(offerBucketRegistry);
    auto deactivator = std::make_shared<OfferDeactivator>(
        in.featureManager, analyticsReporter, offerCoolDownTimeStampGetter, activeOffers, activationEvents);
    auto activator = std::make_shared<OfferActivator>(analyticsReporter, activeOffers, activationEvents);
    auto expiredFactory = std::make_shared<ExpiredOffersDeactivatorFactory>(in.featureManager, deactivator);
    auto metaDataGetterFactory = std::make_shared<MetaDataGetterFactory>(in.featureManager, offersHandler);
    offerFactory = std::make_shared<OfferFactory>(
        Offer::Services{in.featureManager, offersHandler, compositeValidator, in.userSettings,
                        instanceCustomDataGetter, in.templates, finalPrizeGetter, urlRetriever,
                        textureFromUrlLoader},
        metaDataGetterFactory);
    // The temporary factory lives only for this statement; what it creates is kept in
    // availableOffers.
    availableOffers =
        AvailableOffersFactory(in.featureManager, std::make_shared<InvalidOfferHandler>(offersLogger),
                               activationEvents, in.invalidOffersRefresher, in.products)
            .Create(offersHandler, offerFactory);
    featureActivationListener = std::make_shared<OfferFeatureActivationListener>(
        in.featureManager, offersHandler, in.templates, instanceCustomDataGetter,
        std::make_shared<FinalPrizeSetter>(in.userSettings), finalPrizeGetter, in.userSettings);
    // The plain activation becomes the inner layer of the composite, which adds expired offers,
    // claimable free sub-offers and pending rewards around it.
    auto inner = OfferActivationFactory(activator, deactivator, expiredFactory)
                     .Create(offersHandler, lastChanceForOffer);
    offerActivation = std::make_shared<CompositeOfferActivation>(
        inner, std::make_shared<ExpiredOffersGetter>(in.featureManager, lastChanceForOffer), offersHandler,
        std::make_shared<PendingClaimableOffersCollector>(offerFactory),
        offerPendingRewardsAggregate->PendingRewards(), instanceCustomDataGetter, metaDataGetterFactory);
    compositeActivator = std::make_shared<CompositeOfferActivator>(
        offerActivation, offerSelectorFactory->CreateOfferSelector(availableOffers), analyticsReporter);
    compositeDeactivator = std::make_shared<CompositeOfferDeactivator>(offerActivation);
    // The context receives references and a raw pointer, not shared ownership. The life cycle and
    // the provider registry must therefore be non-null, and dependencies must keep all three
    // objects alive while the context is in use.
    activationContext = std::make_shared<OfferActivationContext>(
        *in.lifeCycle, *in.featureDataProviderRegistry, in.activationRefresher.get());
    // Built last because it needs the activator, the deactivator and the context, and it takes the
    // context by reference.
    activationContextListener = std::make_shared<OfferActivationContextListener>(
        compositeActivator, compositeDeactivator, *activationContext);
}

} // namespace KorvaneModules::Offers
