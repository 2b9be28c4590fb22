#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::Configuration {
class IConfigurationManager;
}
namespace Fibers {
class Fiber;
}

namespace KorvaneModules::InAppPurchase {

class IStore;
class IProducts;
namespace Logging {
class IIAPLogger;
}

// Keeps the products in step with every configuration update and asks the store for the store
// data of the updated list, one refresh at a time.
class ConfigProductUpdater final {
public:
    ConfigProductUpdater(std::shared_ptr<Configuration::IConfigurationManager> configuration,
                         std::shared_ptr<IStore> store, std::shared_ptr<IProducts> products,
                         std::shared_ptr<Logging::IIAPLogger> logger);
    ~ConfigProductUpdater();

    void OnConfigurationUpdated();
    bool Refreshing() const;

private:
    ::Fibers::Routine UpdateStoreProducts();

    std::shared_ptr<Configuration::IConfigurationManager> configuration_;
    std::shared_ptr<IStore> store_;
    std::shared_ptr<IProducts> products_;
    std::shared_ptr<Logging::IIAPLogger> logger_;
    std::shared_ptr<::Fibers::Fiber> fiber_;
    Engine::Subscription updated_;
};

} // namespace KorvaneModules::InAppPurchase
