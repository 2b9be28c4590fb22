#pragma once

#include "economy/shop/ShopViewFlow.h"

#include <memory>

namespace TestSupport {

// A shop visit that ends at once without a purchase; counts the visits and keeps the last wanted
// purchase.
class ClosedShopViewFlowRunnerFactory final : public KorvaneModules::Purchasing::IShopViewFlowRunnerFactory {
public:
    std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunner>
    Create(std::shared_ptr<const KorvaneModules::Purchasing::Purchase> purchase) override {
        ++visits;
        wanted = std::move(purchase);
        return std::make_shared<Runner>();
    }

    int visits = 0;
    std::shared_ptr<const KorvaneModules::Purchasing::Purchase> wanted;

private:
    class Runner final : public KorvaneModules::Purchasing::IShopViewFlowRunner {
    public:
        Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> /*result*/) override {
            co_return;
        }
    };
};

} // namespace TestSupport
