/*
 * Keeps the product list in step with the configuration: an update signal applies the new
 * IAPConfig, then starts a store refresh on a fiber owned by this object. The fiber's own state
 * tells whether a refresh is running, so there is at most one at a time. The outcome of a refresh
 * is only logged.
 */
#include "economy/in_app_purchase/ConfigProductUpdater.h"

#include "core/fibers/Fiber.h"
#include "economy/in_app_purchase/IAPLogger.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/in_app_purchase/Store.h"
#include "foundation/configuration/ConfigurationInterfaces.h"

namespace KorvaneModules::InAppPurchase {

ConfigProductUpdater::ConfigProductUpdater(
    std::shared_ptr<Configuration::IConfigurationManager> configuration, std::shared_ptr<IStore> store,
    std::shared_ptr<IProducts> products, std::shared_ptr<Logging::IIAPLogger> logger)
    : configuration_(std::move(configuration)), store_(std::move(store)), products_(std::move(products)),
      logger_(std::move(logger)), fiber_(std::make_shared<::Fibers::Fiber>(::Fibers::FiberBucket::Update)) {
    updated_ = configuration_->ConfigurationUpdated().Subscribe([this] { OnConfigurationUpdated(); });
}

ConfigProductUpdater::~ConfigProductUpdater() {
    // Ends a refresh that is still suspended, so it does not go on after its updater.
    fiber_->Terminate();
}

bool ConfigProductUpdater::Refreshing() const {
    return !fiber_->IsTerminated();
}

void ConfigProductUpdater::OnConfigurationUpdated() {
    // Without an IAPConfig the list stays as it was, but the store refresh below can still start.
    if (auto config = configuration_->GetConfig<Config::IAPConfig>()) products_->UpdateFromConfig(*config);
    // A running refresh finishes with the store data it asked for; the list is already new.
    if (fiber_->IsTerminated()) fiber_->Start(UpdateStoreProducts());
}

::Fibers::Routine ConfigProductUpdater::UpdateStoreProducts() {
    auto result = std::make_shared<::Fibers::EnumeratorResult<std::shared_ptr<const Results::IResult>>>();
    // Local copies live in the coroutine's frame, so the code after the yield does not reach
    // through `this`.
    auto store = store_;
    auto logger = logger_;
    co_yield store->UpdateStoreProducts(result);
    // A result that was never filled in counts as a failure too.
    if (result->value && result->value->Succeeded())
        logger->Log("Store products updated successfully from configuration.");
    else
        logger->Error("Store products update from configuration failed.");
}

} // namespace KorvaneModules::InAppPurchase
