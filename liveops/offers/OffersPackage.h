/*
 * Declares the inputs and the results of composing the offers by hand. A host fills
 * OffersDependencies and passes it to the OffersPackage constructor, which keeps it, replaces some
 * missing entries with defaults and exposes the built services as public members. Because the
 * package holds both its inputs and its products, keeping the package alive keeps the graph alive,
 * including objects that are referred to only weakly or by raw pointer inside it.
 */
#pragma once

#include "liveops/offers/AvailableOffers.h"
#include "liveops/offers/FinalPrizes.h"
#include "liveops/offers/Offer.h"
#include "liveops/offers/OfferActivation.h"
#include "liveops/offers/OfferPurchase.h"
#include "liveops/offers/OfferSelection.h"
#include "liveops/offers/OfferValidation.h"
#include "liveops/offers/OffersAnalytics.h"
#include "liveops/offers/OffersHandler.h"
#include "liveops/offers/PendingRewards.h"
#include "liveops/offers/SubOffers.h"

#include <memory>

namespace Korvane {
// Forward declarations are enough for the types below, because this header only holds them in
// shared pointers, whose deleters are fixed when the objects are created.
class IUserSettings;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::InAppPurchase {
class IProducts;
}
namespace KorvaneModules::Purchasing {
class IShop;
}
namespace KorvaneModules::Prerequisites {
class IPrerequisites;
}
namespace KorvaneModules::UrlCaching {
class IPrerequisitesUrlCacherFactory;
}
namespace KorvaneModules::LastChanceSale {
class ILastChance;
}
namespace KorvaneModules::FeatureManager {
class IFeatureDataProviderRegistry;
}

// The offers' services wired in the order their composers build them, for the hosts that compose
// the offers without the container (tests, benchmarks, tools). The handler is registered with
// the feature manager first, and the activation listens for its triggers once this is built.
namespace KorvaneModules::Offers {

struct OffersDependencies {
    // Required: the constructor registers the handler on it straight away.
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<FeatureManager::IUnfilteredFeatures> unfilteredFeatures;
    // Required: dereferenced when the activation context is built, as is lifeCycle below.
    std::shared_ptr<FeatureManager::IFeatureDataProviderRegistry> featureDataProviderRegistry;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<Korvane::IUserSettings> userSettings;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<LastChanceSale::ILastChance> lastChance;
    // Used both to validate prices and reward types and to build the available offers.
    std::shared_ptr<InAppPurchase::IProducts> products;
    // Serves two paths: purchases made through offerPurchaser and the handing out of pending
    // rewards.
    std::shared_ptr<Purchasing::IShop> shop;
    // May be null; the prerequisites provider is then not registered and offers are not validated
    // against prerequisites.
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites;
    std::shared_ptr<UrlCaching::IPrerequisitesUrlCacherFactory> urlCacherFactory;
    std::shared_ptr<IOffersTemplates> templates;
    std::shared_ptr<IOffersAssetsAvailability> assetsAvailability;
    std::shared_ptr<IOfferItemQuerier> itemQuerier;
    std::shared_ptr<IOfferItemResolver> itemResolver;
    // The optional ones fall back to the package's defaults.
    std::shared_ptr<IOfferMetaDataUpgrader> metaDataUpgrader;
    // If null, this and the next two are replaced inside the stored dependencies, so reading them
    // from the package later gives the object in use. A null metaDataUpgrader stays null there, as
    // the handler makes its own.
    std::shared_ptr<ICurrentLevelProvider> currentLevelProvider;
    std::shared_ptr<IPrizeAssetProviderRegistryForOffers> prizeAssetProviderRegistry;
    std::shared_ptr<IInventoryDomainProvider> inventoryDomainProvider;
    std::shared_ptr<IInvalidOffersRefresher> invalidOffersRefresher;
    // Passed to the activation context as a raw pointer, so the stored copy is what keeps it
    // alive.
    std::shared_ptr<IOffersActivationRefresher> activationRefresher;
    // When this is null the fallback is found in OffersPackage::offersLogger, not here.
    std::shared_ptr<IOffersLogger> logger;
    // The purchase and the marker items' consumer; without them the offers are shown, not sold.
    std::shared_ptr<ICoinPurchaseFactory> coinPurchaseFactory;
    // When null, no consumer is registered for the offer handler.
    std::shared_ptr<GameItems::IGameItemConsumerRegistry> gameItemConsumerRegistry;
};

struct OffersPackage {
    explicit OffersPackage(OffersDependencies dependencies);

    // Declared first and so destroyed last: members are destroyed in reverse order, and the
    // activation context points into objects owned here. Keep it above the services.
    OffersDependencies dependencies;
    std::shared_ptr<IOffersLogger> offersLogger;
    std::shared_ptr<IOfferPurchaser> offerPurchaser;
    // Also registered with the feature manager, so it is the same object the manager consults.
    std::shared_ptr<OffersHandler> offersHandler;
    std::shared_ptr<IFeatureCustomDataRetriever> customDataRetriever;
    std::shared_ptr<IOfferInstanceCustomDataGetter> instanceCustomDataGetter;
    std::shared_ptr<IOfferCoolDownTimeStampGetter> offerCoolDownTimeStampGetter;
    std::shared_ptr<IOfferGlobalCoolDownReset> offerGlobalCoolDownReset;
    std::shared_ptr<IOffersGlobalCoolDownRegistry> offersGlobalCoolDownRegistry;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<IOfferBucketRegistry> offerBucketRegistry;
    std::shared_ptr<ILastChanceForOffer> lastChanceForOffer;
    std::shared_ptr<OfferPendingRewardsAggregate> offerPendingRewardsAggregate;
    std::shared_ptr<IFinalPrizeGetter> finalPrizeGetter;
    std::shared_ptr<IUrlRetriever> urlRetriever;
    std::shared_ptr<CompositeOfferTextureUrls> offerTextureUrls;
    std::shared_ptr<ITextureFromUrlLoader> textureFromUrlLoader;
    std::shared_ptr<IRewardInformationProvider> rewardInformationProvider;
    // Holds the registered validators; the prerequisites one is present only if that service was
    // supplied.
    std::shared_ptr<CompositeOfferValidator> compositeValidator;
    std::shared_ptr<OffersPrerequisitesProvider> prerequisitesProvider;
    std::shared_ptr<IOfferSelectorFactory> offerSelectorFactory;
    // The single event object joining the activator, the deactivator and the available offers.
    std::shared_ptr<OfferActivationEvents> activationEvents;
    std::shared_ptr<IOfferFactory> offerFactory;
    std::shared_ptr<IAvailableOffers> availableOffers;
    std::shared_ptr<OfferFeatureActivationListener> featureActivationListener;
    std::shared_ptr<CompositeOfferActivation> offerActivation;
    std::shared_ptr<CompositeOfferActivator> compositeActivator;
    std::shared_ptr<CompositeOfferDeactivator> compositeDeactivator;
    // The listener below is built on a reference to this object, so the context must stay declared
    // before it in order to be destroyed after it.
    std::shared_ptr<OfferActivationContext> activationContext;
    std::shared_ptr<OfferActivationContextListener> activationContextListener;
};

} // namespace KorvaneModules::Offers
