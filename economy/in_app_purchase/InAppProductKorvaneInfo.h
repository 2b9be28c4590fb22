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
    static constexpr const char* CONSUMABLE = "Consumable";
    static constexpr const char* NON_CONSUMABLE = "Non-Consumable";
    static constexpr const char* AUTO_RENEWAL_SUBSCRIPTION = "Auto-Renewable Subscription";

    std::optional<std::string> Identifier;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    double Price = 0;
    std::optional<std::string> CurrencyCode;
    std::optional<std::string> FormattedPrice;
    std::int32_t Amount = 0;
    std::optional<std::string> ProductType;
    std::shared_ptr<InAppProductSaleInfo> OnSale;

    // The sale's amount while on sale.
    std::int32_t RealAmount() const { return OnSale ? OnSale->Amount : Amount; }
    // The store product id: the app's prefix and the short identifier; none stays none.
    std::string FullIdentifier() const;
    const std::string& PartialIdentifier() const;
    std::string ToString() const { return Title.value_or(std::string()); }

    // The app's bundle identifier without its store part, then ".iap.".
    static std::string IdentifierPrefix();
    static std::string GetIdentifierPrefix(const std::string& bundleIdentifier, const std::string& store);
    // Builds per store end their bundle identifier with the store's name; the ending is tested
    // plainly, so a last part "xgoogle" goes for store "google" too.
    static std::string RemoveStorePartFromBundleIdentifier(const std::string& bundleIdentifier,
                                                           const std::string& store);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InAppProductSaleInfo>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InAppProductKorvaneInfo>& r);

} // namespace KorvaneModules::InAppPurchase::Data
