#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/purchasing/Purchase.h"

#include <memory>

namespace KorvaneModules::Purchasing {

// Sends the player to the shop to buy what a purchase lacks; true when the player bought there.
class IShopViewFlowRunner {
public:
    virtual ~IShopViewFlowRunner() = default;
    virtual Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

class IShopViewFlowRunnerFactory {
public:
    virtual ~IShopViewFlowRunnerFactory() = default;
    virtual std::shared_ptr<IShopViewFlowRunner> Create(std::shared_ptr<const Purchase> purchase) = 0;
};

} // namespace KorvaneModules::Purchasing
