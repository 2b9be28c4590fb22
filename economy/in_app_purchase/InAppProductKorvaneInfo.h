#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::InAppPurchase::Data {

struct InAppProductSaleInfo {
    std::int32_t Amount = 0;
    std::int32_t PercentageOff = 0;
};

// One store product as the store configuration describes it. ProductType is "Consumable",
// "Non-Consumable" or "Auto-Renewable Subscription"; none reads as consumable.
struct InAppProductKorvaneInfo {
    std::optional<std::string> Identifier;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    double Price = 0;
    std::optional<std::string> CurrencyCode;
    std::optional<std::string> FormattedPrice;
    std::int32_t Amount = 0;
    std::optional<std::string> ProductType;
    std::shared_ptr<InAppProductSaleInfo> OnSale;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InAppProductSaleInfo>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InAppProductKorvaneInfo>& r);

} // namespace KorvaneModules::InAppPurchase::Data
