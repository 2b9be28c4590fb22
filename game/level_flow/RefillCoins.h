/*
 * Declares a flow that pays for one purchase and the factory that makes such flows. The composer
 * builds the factory from the item and shop services and exposes it for others to use. Each flow
 * gets its own purchase data, while the services are shared between all flows of a factory.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "game/level_flow/CoinFlowData.h"

#include <memory>

namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::Purchasing {
class IShopViewFlowRunnerFactory;
}

namespace Client::RaviZezu {

// Buys one thing for coins on the player's behalf, through the shop first when coins are short.
class IRefillCoinsFlow {
public:
    virtual ~IRefillCoinsFlow() = default;
    // Sets `result` to true only when the coins were spent and the rewards given.
    virtual Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

class IRefillCoinFlowFactory {
public:
    virtual ~IRefillCoinFlowFactory() = default;
    // Only creates the flow; no coins are touched until its Run is executed.
    virtual std::shared_ptr<IRefillCoinsFlow> Create(CoinFlowData data) = 0;
};

// Belongs to one purchase. Run does not change the stored data, so a second run would charge the
// price again.
class RefillCoinsFlow final : public IRefillCoinsFlow {
public:
    RefillCoinsFlow(std::shared_ptr<KorvaneModules::Items::IItems> items,
                    std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunnerFactory> shopViewFlows,
                    CoinFlowData data)
        : items_(std::move(items)), shopViewFlows_(std::move(shopViewFlows)), data_(std::move(data)) {}
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunnerFactory> shopViewFlows_;
    // Held by value, so the flow does not depend on the caller keeping its data alive.
    CoinFlowData data_;
};

class RefillCoinFlowFactory final : public IRefillCoinFlowFactory {
public:
    RefillCoinFlowFactory(
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunnerFactory> shopViewFlows)
        : items_(std::move(items)), shopViewFlows_(std::move(shopViewFlows)) {}
    // The services are copied as shared pointers and the data is moved on into the new flow.
    std::shared_ptr<IRefillCoinsFlow> Create(CoinFlowData data) override {
        return std::make_shared<RefillCoinsFlow>(items_, shopViewFlows_, std::move(data));
    }

private:
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunnerFactory> shopViewFlows_;
};

// Does its work in the constructor: the factory exists as soon as the composer does.
class RefillCoinSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    RefillCoinSystemComposer(
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunnerFactory> shopViewFlows)
        : refillCoinFlowFactory(
              std::make_shared<RefillCoinFlowFactory>(std::move(items), std::move(shopViewFlows))) {}

    // Public because the type registration refers to it by member pointer and by this name, so
    // renaming it means changing both there.
    std::shared_ptr<IRefillCoinFlowFactory> refillCoinFlowFactory;
};

void RegisterRefillCoinTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::RaviZezu
