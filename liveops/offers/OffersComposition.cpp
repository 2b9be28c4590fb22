/*
 * Turns the container's dependencies into the offers package and hands the resulting services
 * back. The constructor gathers its arguments into one OffersDependencies, adds a logger in a
 * development build, makes an OffersPackage from it and copies the package's service pointers into
 * the composer's public fields. RegisterOffersCompositionTypes describes the same composer to the
 * type registry: the interfaces it takes and gives, its constructor with the parameter names, and
 * the fields that hold its products. The two halves have to stay in step, so a constructor
 * parameter or product field changed in one must be changed in the other.
 */
#include "liveops/offers/OffersComposition.h"

#include "base/build/DevelopmentBuild.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/IAnalytics.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/in_app_purchase/Products.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/feature_manager/FeatureDataProviders.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/last_chance_sale/LastChance.h"
#include "services/files/UrlCaching.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::Offers {

// Does the whole composition in one pass; no later call is needed to finish it. The dependencies
// must be collected before the package is made, and the package must exist before its services can
// be copied out. The pointers are taken by value and moved on, so the composer keeps no reference
// of its own to an input. None of them is checked here: a null argument goes into
// OffersDependencies as it came, and the package has to deal with it.
OffersSystemComposer::OffersSystemComposer(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<FeatureManager::IUnfilteredFeatures> unfilteredFeatures,
    std::shared_ptr<FeatureManager::IFeatureDataProviderRegistry> featureDataProviderRegistry,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<LastChanceSale::ILastChance> lastChance,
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
    std::shared_ptr<GameItems::IGameItemConsumerRegistry> gameItemConsumerRegistry) {
    // Filled field by field, so the order here need not follow the parameter list:
    // configurationGetterFactory is the first parameter but the fourth assignment. Naming each
    // target also means the fields of OffersDependencies can be reordered without touching this
    // code.
    OffersDependencies d;
    // Each move leaves its parameter null. Code added below this block must not read the
    // parameters again; the values are in d until the package is made, and in the package after
    // that.
    d.featureManager = std::move(featureManager);
    d.unfilteredFeatures = std::move(unfilteredFeatures);
    d.featureDataProviderRegistry = std::move(featureDataProviderRegistry);
    d.configurationGetterFactory = std::move(configurationGetterFactory);
    d.userSettings = std::move(userSettings);
    // The field has a shorter name than the parameter, but it holds the same events object that
    // arrived as applicationLifeCycleEvents.
    d.lifeCycle = std::move(applicationLifeCycleEvents);
    d.analytics = std::move(analytics);
    // This is the ILastChance that comes in from the last chance sale. The ILastChanceForOffer
    // copied out of the package further down is a different interface, so the two pointers cannot
    // stand in for each other.
    d.lastChance = std::move(lastChance);
    d.products = std::move(products);
    d.shop = std::move(shop);
    d.prerequisites = std::move(prerequisites);
    d.urlCacherFactory = std::move(urlCacherFactory);
    // From here several fields drop the prefix of their parameter: offersTemplates becomes
    // templates, offerItemQuerier becomes itemQuerier. The registration below repeats the
    // parameter names, not these field names, so renaming a field of OffersDependencies leaves the
    // registration as it is, while renaming a parameter calls for the same change in its
    // Parameters list.
    d.templates = std::move(offersTemplates);
    d.assetsAvailability = std::move(offersAssetsAvailability);
    d.itemQuerier = std::move(offerItemQuerier);
    d.itemResolver = std::move(offerItemResolver);
    d.metaDataUpgrader = std::move(offerMetaDataUpgrader);
    d.currentLevelProvider = std::move(currentLevelProvider);
    d.prizeAssetProviderRegistry = std::move(prizeAssetProviderRegistry);
    d.inventoryDomainProvider = std::move(inventoryDomainProvider);
    d.invalidOffersRefresher = std::move(invalidOffersRefresher);
    // NullOffersActivationRefresher, registered below, is one implementation of this interface
    // that can arrive here.
    d.activationRefresher = std::move(offersActivationRefresher);
    d.coinPurchaseFactory = std::move(coinPurchaseFactory);
    // The last of the injected dependencies. The logger that follows is no constructor parameter,
    // so the container has no say in it. It must be set before d is moved into the package, since
    // a later change to d would not reach the services.
    d.gameItemConsumerRegistry = std::move(gameItemConsumerRegistry);
    // A development build wants the offers' lines (an invalid offer says why); a release discards them.
    if (Brisevale::Build::IsDevelopmentBuild())
        d.logger = std::make_shared<OffersLoggerForBuildsWithCheats>();
    package = std::make_shared<OffersPackage>(std::move(d));
    // A read-only view for the copies below. Each assignment copies a shared pointer, so the
    // composer and the package co-own the same service object and no second instance is made. The
    // fields are a snapshot: a pointer exchanged in the package afterwards would not show up in
    // them.
    const OffersPackage& p = *package;
    // Read from the package and not from d, because d has been moved from by now and its logger
    // was set here only for a development build.
    offersLogger = p.offersLogger;
    offersHandler = p.offersHandler;
    customDataRetriever = p.customDataRetriever;
    instanceCustomDataGetter = p.instanceCustomDataGetter;
    offersGlobalCoolDownRegistry = p.offersGlobalCoolDownRegistry;
    offerCoolDownTimeStampGetter = p.offerCoolDownTimeStampGetter;
    analyticsReporter = p.analyticsReporter;
    offerBucketRegistry = p.offerBucketRegistry;
    lastChanceForOffer = p.lastChanceForOffer;
    offerPendingRewardsAggregate = p.offerPendingRewardsAggregate;
    finalPrizeGetter = p.finalPrizeGetter;
    urlRetriever = p.urlRetriever;
    textureFromUrlLoader = p.textureFromUrlLoader;
    rewardInformationProvider = p.rewardInformationProvider;
    // Only the field name says that this validator is a composite. Its type is the general
    // IOfferValidator, which is also the interface registered below.
    compositeValidator = p.compositeValidator;
    offerPurchaser = p.offerPurchaser;
    // The selector factory, the activation and the available offers are the three products that
    // OffersDeepLinkingSystemComposer takes in its constructor. The IOfferControllerFactory it
    // also needs is not among the products here.
    offerSelectorFactory = p.offerSelectorFactory;
    offerActivation = p.offerActivation;
    availableOffers = p.availableOffers;
    // The one product whose name changes on the way out: offerTextureUrls in the package,
    // offerTextureUrlsRegistry in the composer and in the registration.
    offerTextureUrlsRegistry = p.offerTextureUrls;
}

// Describes the composer and its interfaces to the registry. The constructor's template arguments,
// the names in Parameters and the real signature are three lists of the same twenty-four entries
// in the same order; the ninth type, IProducts, belongs to the ninth name, "products". A parameter
// inserted in one list alone would pair the names after it with the wrong types. The Field lines
// cover the twenty products and leave out the composer's package member, so the wiring object
// itself is not offered.
void RegisterOffersCompositionTypes(ReflectionUtilities::TypeRegistry& registry) {
    // This local is the registry's entry for the offers assembly and has nothing to do with the
    // composer's package member. The interfaces the composer takes from the offers module come
    // first, then the ones it produces, then the composer itself. IProducts is registered under
    // its own assembly, because it belongs to the store.
    auto package = registry.Assembly("com.zarozudidado.offers");
    // The store's product list, which the offers read for prices (a no-op where the store registers it).
    registry.Assembly("com.zarozudidado.inapppurchase")
        .Interface<InAppPurchase::IProducts>("KorvaneModules.InAppPurchase.IProducts");
    package.Interface<IOffersTemplates>("KorvaneModules.Offers.IOffersTemplates");
    package.Interface<IOffersAssetsAvailability>("KorvaneModules.Offers.IOffersAssetsAvailability");
    package.Interface<IOfferItemQuerier>("KorvaneModules.Offers.IOfferItemQuerier");
    package.Interface<IOfferItemResolver>("KorvaneModules.Offers.IOfferItemResolver");
    package.Interface<IOfferMetaDataUpgrader>("KorvaneModules.Offers.IOfferMetaDataUpgrader");
    package.Interface<ICurrentLevelProvider>("KorvaneModules.Offers.ICurrentLevelProvider");
    package.Interface<IPrizeAssetProviderRegistryForOffers>(
        "KorvaneModules.Offers.IPrizeAssetProviderRegistryForOffers");
    package.Interface<IInventoryDomainProvider>("KorvaneModules.Offers.IInventoryDomainProvider");
    package.Interface<IInvalidOffersRefresher>("KorvaneModules.Offers.IInvalidOffersRefresher");
    package.Interface<IOffersActivationRefresher>("KorvaneModules.Offers.IOffersActivationRefresher");
    package.Class<NullOffersActivationRefresher>("KorvaneModules.Offers.NullOffersActivationRefresher")
        .Implements<IOffersActivationRefresher>();
    package.Interface<ICoinPurchaseFactory>("KorvaneModules.Offers.ICoinPurchaseFactory");
    package.Interface<IOffersLogger>("KorvaneModules.Offers.IOffersLogger");
    package.Interface<IOffersHandler>("KorvaneModules.Offers.IOffersHandler");
    package.Interface<IFeatureCustomDataRetriever>("KorvaneModules.Offers.IFeatureCustomDataRetriever");
    package.Interface<IOfferInstanceCustomDataGetter>("KorvaneModules.Offers.IOfferInstanceCustomDataGetter");
    package.Interface<IOffersGlobalCoolDownRegistry>("KorvaneModules.Offers.IOffersGlobalCoolDownRegistry");
    package.Interface<IOfferCoolDownTimeStampGetter>("KorvaneModules.Offers.IOfferCoolDownTimeStampGetter");
    package.Interface<IAnalyticsReporter>("KorvaneModules.Offers.IAnalyticsReporter");
    package.Interface<IOfferBucketRegistry>("KorvaneModules.Offers.IOfferBucketRegistry");
    package.Interface<ILastChanceForOffer>("KorvaneModules.Offers.ILastChanceForOffer");
    package.Interface<IOfferPendingRewardsAggregate>("KorvaneModules.Offers.IOfferPendingRewardsAggregate");
    package.Interface<IFinalPrizeGetter>("KorvaneModules.Offers.IFinalPrizeGetter");
    package.Interface<IUrlRetriever>("KorvaneModules.Offers.IUrlRetriever");
    package.Interface<ITextureFromUrlLoader>("KorvaneModules.Offers.ITextureFromUrlLoader");
    package.Interface<IRewardInformationProvider>("KorvaneModules.Offers.IRewardInformationProvider");
    package.Interface<IOfferValidator>("KorvaneModules.Offers.IOfferValidator");
    package.Interface<IOfferPurchaser>("KorvaneModules.Offers.IOfferPurchaser");
    package.Interface<IOfferSelectorFactory>("KorvaneModules.Offers.IOfferSelectorFactory");
    package.Interface<IOfferActivation>("KorvaneModules.Offers.IOfferActivation");
    package.Interface<IAvailableOffers>("KorvaneModules.Offers.IAvailableOffers");
    package.Interface<IOfferTextureUrlsRegistry>("KorvaneModules.Offers.IOfferTextureUrlsRegistry");
    package.Class<OffersSystemComposer>("KorvaneModules.Offers.OffersSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<FeatureManager::IFeatureManager>,
                     std::shared_ptr<FeatureManager::IUnfilteredFeatures>,
                     std::shared_ptr<FeatureManager::IFeatureDataProviderRegistry>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<LastChanceSale::ILastChance>,
                     std::shared_ptr<InAppPurchase::IProducts>, std::shared_ptr<Purchasing::IShop>,
                     std::shared_ptr<Prerequisites::IPrerequisites>,
                     std::shared_ptr<UrlCaching::IPrerequisitesUrlCacherFactory>,
                     std::shared_ptr<IOffersTemplates>, std::shared_ptr<IOffersAssetsAvailability>,
                     std::shared_ptr<IOfferItemQuerier>, std::shared_ptr<IOfferItemResolver>,
                     std::shared_ptr<IOfferMetaDataUpgrader>, std::shared_ptr<ICurrentLevelProvider>,
                     std::shared_ptr<IPrizeAssetProviderRegistryForOffers>,
                     std::shared_ptr<IInventoryDomainProvider>, std::shared_ptr<IInvalidOffersRefresher>,
                     std::shared_ptr<IOffersActivationRefresher>, std::shared_ptr<ICoinPurchaseFactory>,
                     std::shared_ptr<GameItems::IGameItemConsumerRegistry>>(
            {.Parameters = {"configurationGetterFactory",
                            "featureManager",
                            "unfilteredFeatures",
                            "featureDataProviderRegistry",
                            "userSettings",
                            "applicationLifeCycleEvents",
                            "analytics",
                            "lastChance",
                            "products",
                            "shop",
                            "prerequisites",
                            "urlCacherFactory",
                            "offersTemplates",
                            "offersAssetsAvailability",
                            "offerItemQuerier",
                            "offerItemResolver",
                            "offerMetaDataUpgrader",
                            "currentLevelProvider",
                            "prizeAssetProviderRegistry",
                            "inventoryDomainProvider",
                            "invalidOffersRefresher",
                            "offersActivationRefresher",
                            "coinPurchaseFactory",
                            "gameItemConsumerRegistry"}})
        .Field("offersLogger", &OffersSystemComposer::offersLogger)
        .Field("offersHandler", &OffersSystemComposer::offersHandler)
        .Field("customDataRetriever", &OffersSystemComposer::customDataRetriever)
        .Field("instanceCustomDataGetter", &OffersSystemComposer::instanceCustomDataGetter)
        .Field("offersGlobalCoolDownRegistry", &OffersSystemComposer::offersGlobalCoolDownRegistry)
        .Field("offerCoolDownTimeStampGetter", &OffersSystemComposer::offerCoolDownTimeStampGetter)
        .Field("analyticsReporter", &OffersSystemComposer::analyticsReporter)
        .Field("offerBucketRegistry", &OffersSystemComposer::offerBucketRegistry)
        .Field("lastChanceForOffer", &OffersSystemComposer::lastChanceForOffer)
        .Field("offerPendingRewardsAggregate", &OffersSystemComposer::offerPendingRewardsAggregate)
        .Field("finalPrizeGetter", &OffersSystemComposer::finalPrizeGetter)
        .Field("urlRetriever", &OffersSystemComposer::urlRetriever)
        .Field("textureFromUrlLoader", &OffersSystemComposer::textureFromUrlLoader)
        .Field("rewardInformationProvider", &OffersSystemComposer::rewardInformationProvider)
        .Field("compositeValidator", &OffersSystemComposer::compositeValidator)
        .Field("offerPurchaser", &OffersSystemComposer::offerPurchaser)
        .Field("offerSelectorFactory", &OffersSystemComposer::offerSelectorFactory)
        .Field("offerActivation", &OffersSystemComposer::offerActivation)
        .Field("availableOffers", &OffersSystemComposer::availableOffers)
        .Field("offerTextureUrlsRegistry", &OffersSystemComposer::offerTextureUrlsRegistry);
}

} // namespace KorvaneModules::Offers
