#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/in_app_purchase/StoreBackEnd.h"

#include <memory>
#include <string>

namespace KorvaneModules::Configuration {
class IConfigurationManager;
}
namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
class IExternalAnalytics;
} // namespace KorvaneModules::Analytics
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
class IKorvaneDateTime;
} // namespace KorvaneModules::RuntimeTools
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace Sdk::Store {
class StoreSide;
}

namespace KorvaneModules::InAppPurchase {

class IStore;
class IProducts;
class IUser;
class IStoreAvailability;
class IPurchaseFlowFactory;
class IDeferredPurchaseNotifier;
class IProgressViewControllerFactory;
class IActiveSessionId;
class IActivePurchases;
class ConfigProductUpdater;
class DeferredPurchaseScheduler;
namespace Logging {
class IIAPLogger;
}
namespace Analytics {
class IPurchaseAnalytics;
} // namespace Analytics

// The store back end the platform gives the package.
class IPlatformSpecifics {
public:
    virtual ~IPlatformSpecifics() = default;
    virtual const std::string& AnalyticsId() const = 0;
    virtual std::shared_ptr<IStoreRequestFactory> StoreRequestFactory() const = 0;
    virtual std::shared_ptr<IStoreEventListener> StoreEventListener() const = 0;
    virtual std::shared_ptr<IStoreInitializer> StoreInitializer() const = 0;
};

class PlatformSpecifics final : public IPlatformSpecifics {
public:
    PlatformSpecifics(std::string analyticsId, std::shared_ptr<IStoreRequestFactory> requestFactory,
                      std::shared_ptr<IStoreEventListener> eventListener,
                      std::shared_ptr<IStoreInitializer> initializer,
                      std::shared_ptr<void> keepAlive = nullptr)
        : analyticsId_(std::move(analyticsId)), requestFactory_(std::move(requestFactory)),
          eventListener_(std::move(eventListener)), initializer_(std::move(initializer)),
          keepAlive_(std::move(keepAlive)) {}
    const std::string& AnalyticsId() const override { return analyticsId_; }
    std::shared_ptr<IStoreRequestFactory> StoreRequestFactory() const override { return requestFactory_; }
    std::shared_ptr<IStoreEventListener> StoreEventListener() const override { return eventListener_; }
    std::shared_ptr<IStoreInitializer> StoreInitializer() const override { return initializer_; }

private:
    std::string analyticsId_;
    std::shared_ptr<IStoreRequestFactory> requestFactory_;
    std::shared_ptr<IStoreEventListener> eventListener_;
    std::shared_ptr<IStoreInitializer> initializer_;
    std::shared_ptr<void> keepAlive_;
};

struct PlatformSpecificsFactory {
    static std::string GetAnalyticsIdentifier() { return "google"; }
    // The engine store service over `store` (the device store, or our stand-in of it), with
    // recovery waiting 30 s for the network and 5 s for the purchase after a fetch.
    static std::shared_ptr<IPlatformSpecifics>
    CreateSpecifics(std::shared_ptr<Logging::IIAPLogger> logger, std::shared_ptr<IProducts> products,
                    std::shared_ptr<IActiveSessionId> activeSessionId,
                    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
                    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
                    std::shared_ptr<Sdk::Store::StoreSide> store,
                    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock = nullptr);
    // The development store: every purchase paid from the configured products.
    static std::shared_ptr<IPlatformSpecifics>
    CreateDevelopmentSpecifics(std::shared_ptr<Logging::IIAPLogger> logger,
                               std::shared_ptr<IProducts> products);
};

class InAppPurchaseSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<IStore> Store;
    std::shared_ptr<IDeferredPurchaseNotifier> DeferredPurchaseNotifier;
    std::shared_ptr<IProducts> Products;
    std::shared_ptr<IPurchaseFlowFactory> PurchaseFlowFactory;
    std::shared_ptr<IUser> User;
    std::shared_ptr<IStoreAvailability> StoreAvailability;
    // Not products: they live through their subscriptions for the run.
    std::shared_ptr<IPlatformSpecifics> Specifics;
    std::shared_ptr<DeferredPurchaseScheduler> Scheduler;
    std::shared_ptr<ConfigProductUpdater> ConfigUpdater;
};

class InAppPurchaseSystemBuilder final : public Foundation::ISystemBuilder {
public:
    // Where the store answers come from: the device store's stand-in (no payment in a
    // development build, no store in a release build), or the development store.
    enum class BackEnd { DeviceStore, DevelopmentStore };
    // The developer setting (an engine player-prefs integer, 1 = on) that makes a development
    // build sell through the development store; a release build ignores it.
    static constexpr const char* DevelopmentStoreSettingKey = "Development.UseDevelopmentStore";
    static BackEnd ConfiguredBackEnd();
    // The developer setting, saved at once and read at the next start ("InAppPurchase"
    // "UseDevelopmentStore" in a development build's console).
    static void UseDevelopmentStore(bool isActive);

    InAppPurchaseSystemBuilder(
        std::shared_ptr<Configuration::IConfigurationManager> configurationManager,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<IProgressViewControllerFactory> progressViews,
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
        std::shared_ptr<KorvaneModules::Analytics::IExternalAnalytics> externalAnalytics = nullptr,
        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus = nullptr,
        BackEnd backEnd = ConfiguredBackEnd(), std::shared_ptr<Sdk::Store::StoreSide> store = nullptr,
        std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock = nullptr);
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(InAppPurchaseSystem); }

private:
    std::shared_ptr<Configuration::IConfigurationManager> configurationManager_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<IProgressViewControllerFactory> progressViews_;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents_;
    std::shared_ptr<KorvaneModules::Analytics::IExternalAnalytics> externalAnalytics_;
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus_;
    BackEnd backEnd_;
    std::shared_ptr<Sdk::Store::StoreSide> store_;
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock_;
};

void RegisterInAppPurchaseTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::InAppPurchase
