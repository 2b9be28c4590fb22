#pragma once

#include "core/json/Record.h"
#include "economy/purchasing/Purchase.h"

#include <optional>
#include <string>

namespace KorvaneModules::IAPPurchasing {

// A purchase paid in the app store.
struct IAPPurchase final : KorvaneModules::Purchasing::Purchase {
    IAPPurchase() = default;
    IAPPurchase(std::string iapIdentifier, std::shared_ptr<GameItems::GameItemsPackage> rewards)
        : Purchase(std::move(rewards)), IAPIdentifier(std::move(iapIdentifier)) {}

    std::string PurchaseTypeName() const override { return "IAP"; }
    // Named by the store identifier; nothing is paid in game items.
    KorvaneModules::Purchasing::Cost GetCost() const override {
        return KorvaneModules::Purchasing::Cost(IAPIdentifier.value_or(std::string()));
    }
    // The store product id: the app's in-app prefix and the identifier; an empty or missing
    // identifier as it is.
    std::string FullIAPIdentifier() const;

    // The store product's id without the prefix the in-app purchase module derives from the app.
    std::optional<std::string> IAPIdentifier;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<IAPPurchase>& r);

} // namespace KorvaneModules::IAPPurchasing
