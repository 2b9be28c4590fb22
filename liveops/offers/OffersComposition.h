/*
 * Declares the composer that brings the offers services into the container, and the function that
 * registers it. All the work happens in the constructor: when it returns, the public fields point
 * at services owned jointly with the package member, and nothing further has to be called. The
 * constructor signature and the product fields are repeated by name in
 * RegisterOffersCompositionTypes, so a change to either has to be made there too.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/offers/OffersPackage.h"

#include <memory>

namespace KorvaneModules::GameItems {
// A forward declaration is enough, since this header only passes a shared pointer to the type; the
// source file includes the full definition.
class IGameItemConsumerRegistry;
}

namespace KorvaneModules::Offers {

// The offers package in the container: one entry composer builds the services in the order of
// the package's wiring (OffersPackage) and offers its products. The game's adapters stand in for
// the package defaults where the game binds them.
class OffersSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // Takes ownership shares by value and moves them into the package's dependencies. The
    // parameter order is part of the registration, which lists the same types and names in this
    // order.
    OffersSystemComposer(
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<FeatureManager::IUnfilteredFeatures> unfilteredFeatures,
        std::shared_ptr<FeatureManager::IFeatureDataProviderRegistry> featureDataProviderRegistry,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<LastChanceSale::ILastChance> lastChance,
        std::shared_ptr<InAppPurchase::IProducts> products, std::shared_ptr<Purchasing::IShop> shop,
        std::shared_ptr<Prerequisites::IPrerequisites> prerequisites,
        std::shared_ptr<UrlCaching::IPrerequisitesUrlCacherFactory> urlCacherFactory,
        std::shared_ptr<IOffersTemplates> offersTemplates,
        std::shared_ptr<IOffersAssetsAvailability> offersAssetsAvailability,
        std::shared_ptr<IOfferItemQuerier> offerItemQuerier,
        std::shared_ptr<IOfferItemResolver> offerItemResolver,
        std::shared_ptr<IOfferMetaDataUpgrader> offerMetaDataUpgrader,
        std::shared_ptr<ICurrentLevelProvider> currentLevelProvider,
        std::shared_ptr<IPrizeAssetProviderRegistryForOffers> prizeAssetProviderRegistry,
        std::shared_ptr<IInventoryDomainProvider> inventoryDomainProvider,
        std::shared_ptr<IInvalidOffersRefresher> invalidOffersRefresher,
        std::shared_ptr<IOffersActivationRefresher> offersActivationRefresher,
        std::shared_ptr<ICoinPurchaseFactory> coinPurchaseFactory,
        std::shared_ptr<GameItems::IGameItemConsumerRegistry> gameItemConsumerRegistry);

    // This field and the products below are public so that the registration can take pointers to
    // them. They are filled at the end of the constructor from the finished package and are not
    // updated afterwards.
    std::shared_ptr<IOffersLogger> offersLogger;
    std::shared_ptr<IOffersHandler> offersHandler;
    std::shared_ptr<IFeatureCustomDataRetriever> customDataRetriever;
    std::shared_ptr<IOfferInstanceCustomDataGetter> instanceCustomDataGetter;
    std::shared_ptr<IOffersGlobalCoolDownRegistry> offersGlobalCoolDownRegistry;
    std::shared_ptr<IOfferCoolDownTimeStampGetter> offerCoolDownTimeStampGetter;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<IOfferBucketRegistry> offerBucketRegistry;
    std::shared_ptr<ILastChanceForOffer> lastChanceForOffer;
    std::shared_ptr<IOfferPendingRewardsAggregate> offerPendingRewardsAggregate;
    std::shared_ptr<IFinalPrizeGetter> finalPrizeGetter;
    std::shared_ptr<IUrlRetriever> urlRetriever;
    std::shared_ptr<ITextureFromUrlLoader> textureFromUrlLoader;
    std::shared_ptr<IRewardInformationProvider> rewardInformationProvider;
    // Declared by its interface; that it combines validators shows only in the name.
    std::shared_ptr<IOfferValidator> compositeValidator;
    std::shared_ptr<IOfferPurchaser> offerPurchaser;
    std::shared_ptr<IOfferSelectorFactory> offerSelectorFactory;
    std::shared_ptr<IOfferActivation> offerActivation;
    std::shared_ptr<IAvailableOffers> availableOffers;
    // Where the canvas adds the pictures it caches with an offer.
    std::shared_ptr<IOfferTextureUrlsRegistry> offerTextureUrlsRegistry;

    // The wiring itself, kept for the run.
    std::shared_ptr<OffersPackage> package;
};

// Registers the interfaces first and the composer last, together with the store's IProducts, which
// the constructor needs.
void RegisterOffersCompositionTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Offers
