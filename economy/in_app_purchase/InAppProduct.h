#pragma once

#include "economy/in_app_purchase/InAppProductKorvaneInfo.h"
#include "economy/in_app_purchase/ProductStoreInfo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::InAppPurchase {

// One store product as the game sees it: the configured product, and the store's answer once it
// has come. The store's texts win where the store gave them.
class InAppProduct {
public:
    explicit InAppProduct(Data::InAppProductKorvaneInfo korvaneInfo) : KorvaneInfo(std::move(korvaneInfo)) {}

    Data::InAppProductKorvaneInfo KorvaneInfo;
    std::shared_ptr<const Data::IProductStoreInfo> StoreInfo;

    void AddStoreInfo(std::shared_ptr<const Data::IProductStoreInfo> storeInfo) {
        StoreInfo = std::move(storeInfo);
    }

    std::string Identifier() const;
    std::string Title() const;
    std::string Description() const { return KorvaneInfo.Description.value_or(std::string()); }
    std::string FormattedPrice() const;
    std::int32_t Amount() const { return KorvaneInfo.RealAmount(); }
    std::string ProductType() const { return KorvaneInfo.ProductType.value_or(std::string()); }
    bool Consumable() const;

    // The store's price text as a number (invariant form); 0 without store info or a number.
    double GetParsedLocalPrice() const;
    std::string GetCurrencyCode() const;
    // The configured price in cents, rounded to the nearest cent (19.99 gives 1999).
    std::int32_t GetIntConvertedKorvaneInfoPrice() const;
    std::string ToString() const { return Title(); }
};

} // namespace KorvaneModules::InAppPurchase
