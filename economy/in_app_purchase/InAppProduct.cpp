/*
 * Answers questions about a product by combining the configured data with the optional store info.
 * Store info may be null until AddStoreInfo is called, so each method that reads it has a
 * fallback.
 */
#include "economy/in_app_purchase/InAppProduct.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace KorvaneModules::InAppPurchase {

std::string InAppProduct::Identifier() const {
    if (StoreInfo && !StoreInfo->ProductIdentifier().empty()) return StoreInfo->ProductIdentifier();
    return KorvaneInfo.FullIdentifier();
}

std::string InAppProduct::Title() const {
    if (StoreInfo && !StoreInfo->Title().empty()) return StoreInfo->Title();
    return KorvaneInfo.Title.value_or(std::string());
}

std::string InAppProduct::FormattedPrice() const {
    if (StoreInfo && !StoreInfo->FormattedPrice().empty()) return StoreInfo->FormattedPrice();
    return KorvaneInfo.FormattedPrice.value_or(std::string());
}

// A product configured without a type counts as consumable.
bool InAppProduct::Consumable() const {
    const std::string type = ProductType();
    return type.empty() || type == Data::InAppProductKorvaneInfo::CONSUMABLE;
}

// The whole text must be a number with a decimal point, whatever the locale: "4.99" gives 4.99,
// while "4,99" and "4.99 EUR" leave characters over and give 0. The finite check is needed because
// from_chars accepts "inf" and "nan".
double InAppProduct::GetParsedLocalPrice() const {
    if (!StoreInfo) return 0;
    const std::string& text = StoreInfo->Price();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
    return value;
}

std::string InAppProduct::GetCurrencyCode() const {
    return StoreInfo ? StoreInfo->CurrencyCode() : std::string();
}

std::int32_t InAppProduct::GetIntConvertedKorvaneInfoPrice() const {
    // The bounds below end in .5 because llround rounds halves away from zero: 2147483647.5 would
    // become 2147483648, one more than the result type holds.
    const double cents = KorvaneInfo.Price * 100;
    // A configured price out of the integer range (or not a number) has no cents to give.
    if (!std::isfinite(cents) || cents >= 2147483647.5 || cents <= -2147483648.5) return 0;
    // Rounded: 19.99 is 1998.9999… in binary and a cent short when truncated.
    return static_cast<std::int32_t>(std::llround(cents));
}

} // namespace KorvaneModules::InAppPurchase
