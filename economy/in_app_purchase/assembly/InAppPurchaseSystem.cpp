/*
 * Puts the parts of the purchase package together and hands them out as one system object. The
 * builder only holds its dependencies until Build, which makes the shared state first (product
 * list, purchase lists, session id), then the store back end, and last the services that use both.
 * Both back ends sit behind IPlatformSpecifics, so after that choice nearly all of the wiring is
 * the same for each. The back end is fixed when the builder is constructed; the developer setting
 * is only where its default comes from. The registration function describes the system and its
 * builder to the type registry.
 */
#include "economy/in_app_purchase/assembly/InAppPurchaseSystem.h"

#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/in_app_purchase/AnalyticsReporter.h"
#include "economy/in_app_purchase/ConfigProductUpdater.h"
#include "economy/in_app_purchase/DeferredPurchases.h"
#include "economy/in_app_purchase/IAPLogger.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/in_app_purchase/LogCategory.h"
#include "economy/in_app_purchase/ProductUpdater.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/in_app_purchase/PurchaseFlow.h"
#include "economy/in_app_purchase/Purchaser.h"
#include "economy/in_app_purchase/Store.h"
#include "economy/in_app_purchase/StoreAvailability.h"
#include "economy/in_app_purchase/Timeout.h"
#include "economy/in_app_purchase/User.h"
#include "economy/in_app_purchase/development_store/DevelopmentStore.h"
#include "economy/in_app_purchase/store_service/EngineIAPService.h"
#include "economy/in_app_purchase/store_service/PurchaseRecoveryHandler.h"
#include "economy/in_app_purchase/store_service/StoreAdapters.h"
#include "economy/in_app_purchase/store_service/TestPurchaseSheet.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::InAppPurchase {

// Builds the device-store back end around a single EngineIAPService. The request factory, the
// event listener and the initializer all receive that same service, so requests and store events
// meet in one object.
std::shared_ptr<IPlatformSpecifics> PlatformSpecificsFactory::CreateSpecifics(
    std::shared_ptr<Logging::IIAPLogger> logger, std::shared_ptr<IProducts> products,
    std::shared_ptr<IActiveSessionId> activeSessionId,
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
    std::shared_ptr<Sdk::Store::StoreSide> store,
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock) {
    // A caller that passes no clock gets the default one, so the timeouts below have a clock to
    // read.
    if (!clock) clock = std::make_shared<RuntimeTools::KorvaneDateTime>();
    // Recovery needs two Timeout objects because each holds just one start time and one limit;
    // with a shared one, starting the second wait would overwrite the first. Both read the same
    // clock.
    auto recovery = std::make_shared<PurchaseRecoveryHandler>(
        std::move(internetConnectionStatus), logger, std::make_shared<Utils::Timeout>(clock),
        std::make_shared<Utils::Timeout>(clock), std::move(lifeCycleEvents), 30.0f, 5.0f);
    auto service = std::make_shared<EngineIAPService>(logger, recovery, std::move(store));
    // Recovery goes in last as the keep-alive pointer: no accessor of the interface returns it,
    // but it lives at least as long as the specifics object.
    return std::make_shared<PlatformSpecifics>(
        GetAnalyticsIdentifier(), std::make_shared<EngineIAPStoreRequestFactory>(service, products, logger),
        std::make_shared<EngineIapStoreEventListener>(service, activeSessionId),
        std::make_shared<EngineIAPStoreInitializer>(service, products), recovery);
}

std::shared_ptr<IPlatformSpecifics>
PlatformSpecificsFactory::CreateDevelopmentSpecifics(std::shared_ptr<Logging::IIAPLogger> logger,
                                                     std::shared_ptr<IProducts> products) {
    using namespace DevelopmentStore;
    // One purchase object plays three parts: the console commands act on it, the request factory
    // hands purchases to it, and it is the event listener. Separate instances would cut the
    // commands and the requests off from the events the listener reports.
    auto purchases = std::make_shared<DevelopmentPurchaseRequest>(logger);
    DevelopmentStoreConsoleCommands::Inject(purchases, products);
    return std::make_shared<PlatformSpecifics>(
        "development",
        std::make_shared<DevelopmentRequestFactory>(std::make_shared<DevelopmentProductsRequest>(products),
                                                    purchases),
        purchases, std::make_shared<DevelopmentStoreInitializer>());
}

namespace {

// Makes the lookup from a product id to its listing that the store side calls. Nothing is cached:
// each call goes through the product list again, so a price changed in the configuration shows at
// the next lookup.
std::function<std::optional<Sdk::Store::StoreSide::Listing>(const std::string&)>
ConfiguredPriceList(const std::shared_ptr<IProducts>& products) {
    // Weak: the store side outlives the game's product list, as a device store outlives the app.
    std::weak_ptr<IProducts> weak = products;
    return [weak](const std::string& productId) -> std::optional<Sdk::Store::StoreSide::Listing> {
        auto list = weak.lock();
        // Once the game's list is gone, each product is unknown to the store. While the lookup
        // runs, the locked pointer keeps the list alive.
        if (!list) return std::nullopt;
        for (const auto& product : list->GetConfigDefinedProducts()) {
            // The id must match the full identifier exactly. If two products share one, the first
            // in the list wins.
            if (product->KorvaneInfo.FullIdentifier() != productId) continue;
            return Sdk::Store::StoreSide::Listing{
                product->KorvaneInfo.Price, product->KorvaneInfo.FormattedPrice.value_or(std::string()),
                product->KorvaneInfo.CurrencyCode.value_or("USD"), product->Title(), product->Description()};
        }
        return std::nullopt;
    };
}

} // namespace

// The clock is settled here, so clock_ is never null. A missing connection status or store stays
// null until Build picks a replacement, and missing external analytics are passed on as null.
InAppPurchaseSystemBuilder::InAppPurchaseSystemBuilder(
    std::shared_ptr<Configuration::IConfigurationManager> configurationManager,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<IProgressViewControllerFactory> progressViews,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
    std::shared_ptr<KorvaneModules::Analytics::IExternalAnalytics> externalAnalytics,
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus, BackEnd backEnd,
    std::shared_ptr<Sdk::Store::StoreSide> store, std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock)
    : configurationManager_(std::move(configurationManager)), userSettings_(std::move(userSettings)),
      analytics_(std::move(analytics)), progressViews_(std::move(progressViews)),
      lifeCycleEvents_(std::move(lifeCycleEvents)), externalAnalytics_(std::move(externalAnalytics)),
      internetConnectionStatus_(std::move(internetConnectionStatus)), backEnd_(backEnd),
      store_(std::move(store)),
      clock_(clock ? std::move(clock) : std::make_shared<RuntimeTools::KorvaneDateTime>()) {}

// Needs a configuration manager and life cycle events that are not null, since both are
// dereferenced below. Each call makes a fresh set of objects from the same dependencies.
std::shared_ptr<Foundation::ISystem> InAppPurchaseSystemBuilder::Build() {
    auto activePurchases = std::make_shared<ActivePurchases>();
    auto unprocessed = std::make_shared<UnprocessedPurchases>();
    auto logger = std::make_shared<Logging::IAPLogger>();
    auto products = std::make_shared<Products>();
    // The list is filled before anything that uses it is made, so the first product update already
    // sees the configured products. Without an IAPConfig it is left as constructed.
    if (auto config = configurationManager_->GetConfig<Config::IAPConfig>())
        products->UpdateFromConfig(*config);
    auto user = std::make_shared<User>(userSettings_);
    auto completed = std::make_shared<ActivePurchaseCompletedNotifier>();
    auto sessionId = std::make_shared<ActiveSessionId>();
    auto connection = internetConnectionStatus_ ? internetConnectionStatus_
                                                : std::make_shared<RuntimeTools::InternetConnectionStatus>();
    // A release build has no store: the stand-in then refuses to connect and to sell.
    auto store = store_;
    // Only a store made here gets the configured prices and the test sheet; one passed to the
    // constructor is used as it is. The new store goes into the local variable, so store_ stays
    // null and another Build would make its own.
    if (!store) {
        store = std::make_shared<Sdk::Store::StoreSide>(Brisevale::Build::IsDevelopmentBuild());
        // The development build's stand-in sells what the game configures, at the configured
        // price, as the configuration stands at each fetch.
        // Each purchase first shows the test sheet, as a device store shows its payment sheet.
        if (store->Available()) {
            store->SellsFrom(ConfiguredPriceList(products));
            UseTestPurchaseSheet(*store);
        }
    }
    // The development store takes neither the session id, the connection, the clock nor the store;
    // those serve the device-store branch alone.
    auto specifics = backEnd_ == BackEnd::DevelopmentStore
                         ? PlatformSpecificsFactory::CreateDevelopmentSpecifics(logger, products)
                         : PlatformSpecificsFactory::CreateSpecifics(logger, products, sessionId, connection,
                                                                     lifeCycleEvents_, store, clock_);
    // The analytics id comes from the chosen back end, "google" or "development", so the specifics
    // must exist before the reporter.
    auto reporter = std::make_shared<Analytics::AnalyticsReporter>(specifics->AnalyticsId(), analytics_,
                                                                   products, externalAnalytics_, nullptr);
    auto purchaser =
        std::make_shared<Purchaser>(specifics->StoreRequestFactory(), reporter, userSettings_, connection);
    // The updater has a Timeout of its own, so its waits do not disturb those of the recovery
    // handler.
    auto updater = std::make_shared<ProductUpdater>(specifics->StoreRequestFactory(), products,
                                                    std::make_shared<Utils::Timeout>(clock_));
    auto system = std::make_shared<InAppPurchaseSystem>();
    // The updater and the completed notifier go in by reference, which passes no ownership; the
    // store below receives the same two objects as shared pointers. The purchase lists given here
    // are also the ones the notifier gets, so the two work on the same purchases.
    system->Scheduler = DeferredPurchaseScheduler::Create(purchaser, *specifics->StoreEventListener(),
                                                          reporter, *lifeCycleEvents_, activePurchases,
                                                          unprocessed, *updater, *completed);
    // Has to follow the scheduler, which it takes by reference.
    auto notifier = std::make_shared<DeferredPurchaseNotifier>(
        activePurchases, reporter, unprocessed, products, *system->Scheduler, *lifeCycleEvents_);
    // The session id is the object the device-store event listener was given, so what one of them
    // sets there the other can read. A second ActiveSessionId here would break that link.
    auto storeCore = std::make_shared<Store>(specifics->StoreInitializer(), purchaser, updater, user,
                                             reporter, activePurchases, completed, sessionId);
    // Made after the store because it takes it, together with the configuration manager and the
    // same product list.
    system->ConfigUpdater =
        std::make_shared<ConfigProductUpdater>(configurationManager_, storeCore, products, logger);
    ::Fibers::FiberCtrl::Pool().Run(
        storeCore->UpdateStoreProducts(
            std::make_shared<::Fibers::EnumeratorResult<std::shared_ptr<const Results::IResult>>>()),
        false);
    // The product update handed to the fiber pool just above gets a result object that Build does
    // not keep, so the outcome of this first update has no say in whether the system is returned.
    system->Store = storeCore;
    system->DeferredPurchaseNotifier = notifier;
    system->Products = products;
    system->PurchaseFlowFactory = std::make_shared<PurchaseFlowFactory>(storeCore, progressViews_);
    system->User = user;
    system->StoreAvailability =
        std::make_shared<FixedStoreAvailability>(backEnd_ == BackEnd::DevelopmentStore || store->Available());
    // Kept on the system because the specifics were a local variable until now, and with them
    // would go the recovery handler they keep alive.
    system->Specifics = specifics;
    return system;
}

} // namespace KorvaneModules::InAppPurchase

namespace KorvaneModules::InAppPurchase {

// A release build returns before the setting is read, so a 1 left in the player prefs has no
// effect there. In a development build only exactly 1 selects the development store; a missing
// setting reads as 0.
InAppPurchaseSystemBuilder::BackEnd InAppPurchaseSystemBuilder::ConfiguredBackEnd() {
    if (!Brisevale::Build::IsDevelopmentBuild()) return BackEnd::DeviceStore;
    return Engine::PlayerPrefs::GetInt(DevelopmentStoreSettingKey, 0) == 1 ? BackEnd::DevelopmentStore
                                                                           : BackEnd::DeviceStore;
}

// Changes the stored setting only. A builder that already exists keeps its backEnd_, and a system
// already built keeps its store.
void InAppPurchaseSystemBuilder::UseDevelopmentStore(bool isActive) {
    Engine::PlayerPrefs::SetInt(DevelopmentStoreSettingKey, isActive ? 1 : 0);
    Engine::PlayerPrefs::Save();
    KorvaneLogging::Log::Info(Logging::IAPLogCategory::Instance(), [isActive] {
        return std::string("[DevelopmentStore] The ") + (isActive ? "development store" : "device store") +
               " sells from the next start.";
    });
}

// The names given here are texts of their own, so renaming a C++ class or field does not change
// what the registry knows it by; the two have to be kept in step by hand.
void RegisterInAppPurchaseTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.inapppurchase");
    Configuration::RegisterConfigurationModule<Config::IAPConfig>(
        assembly, "KorvaneModules.InAppPurchase.Config.IAPConfig", Config::IAPConfig::ConfigurationKey);
    assembly.Interface<IStore>("KorvaneModules.InAppPurchase.IStore");
    assembly.Interface<IDeferredPurchaseNotifier>("KorvaneModules.InAppPurchase.IDeferredPurchaseNotifier");
    assembly.Interface<IProducts>("KorvaneModules.InAppPurchase.IProducts");
    assembly.Interface<IPurchaseFlowFactory>("KorvaneModules.InAppPurchase.IPurchaseFlowFactory");
    assembly.Interface<IUser>("KorvaneModules.InAppPurchase.IUser");
    assembly.Interface<IStoreAvailability>("KorvaneModules.InAppPurchase.IStoreAvailability");
    assembly.Interface<IProgressViewControllerFactory>(
        "KorvaneModules.InAppPurchase.IProgressViewControllerFactory");
    // Only the fields meant for other systems are listed. Specifics, Scheduler and ConfigUpdater
    // are left out, so the registry does not learn of them here.
    assembly.Class<InAppPurchaseSystem>("KorvaneModules.InAppPurchase.InAppPurchaseSystem")
        .Implements<Foundation::ISystem>()
        .Field("Store", &InAppPurchaseSystem::Store)
        .Field("DeferredPurchaseNotifier", &InAppPurchaseSystem::DeferredPurchaseNotifier)
        .Field("Products", &InAppPurchaseSystem::Products)
        .Field("PurchaseFlowFactory", &InAppPurchaseSystem::PurchaseFlowFactory)
        .Field("User", &InAppPurchaseSystem::User)
        .Field("StoreAvailability", &InAppPurchaseSystem::StoreAvailability);
    // Held in a variable because the console command is added to the same class further down, and
    // only in some builds.
    auto builder =
        assembly.Class<InAppPurchaseSystemBuilder>("KorvaneModules.InAppPurchase.InAppPurchaseSystemBuilder");
    // Lists the six leading constructor parameters; the four after them have defaults, the back
    // end's being ConfiguredBackEnd(). The parameter names follow the order of the types, so a
    // change to one list needs the same change in the other.
    builder.Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationManager>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<KorvaneModules::Analytics::IAnalytics>,
                     std::shared_ptr<IProgressViewControllerFactory>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<KorvaneModules::Analytics::IExternalAnalytics>>(
            {.Parameters = {"configurationManager", "userSettings", "analytics",
                            "progressViewControllerFactory", "applicationLifeCycleEvents",
                            "externalAnalytics"}});
    // In a release build the method is not registered at all, so this registration offers no
    // console command there.
    if (Brisevale::Build::IsDevelopmentBuild()) {
        builder.StaticMethod("UseDevelopmentStore", &InAppPurchaseSystemBuilder::UseDevelopmentStore,
                             {.Parameters = {"isActive"},
                              .Attributes = {ReflectionUtilities::Attr(RuntimeConsole::ConsoleCommand(
                                  "InAppPurchase", "UseDevelopmentStore",
                                  "Sells through the development store from the next start.",
                                  RuntimeConsole::ConsoleCommandOptions::None))}});
    }
    // Called in both kinds of build, with the kind passed along as a flag, unlike the command
    // above, which is skipped here.
    DevelopmentStore::RegisterDevelopmentStoreConsoleTypes(registry, Brisevale::Build::IsDevelopmentBuild());
}

} // namespace KorvaneModules::InAppPurchase
