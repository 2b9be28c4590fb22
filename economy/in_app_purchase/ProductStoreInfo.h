/*
 * Carries one product's store answer as seven texts behind a read-only interface. ProductStoreInfo
 * takes the texts over in its constructor and lends them out by reference; Products matches them
 * to configured products by id and looks at the formatted price to decide whether the store is
 * ready.
 */
#pragma once

#include <string>
#include <utility>

namespace KorvaneModules::InAppPurchase::Data {

// What the store reports of one product; Price is the store's text ("0.99").
class IProductStoreInfo {
public:
    virtual ~IProductStoreInfo() = default;
    // This and the other getters return references into the object, so a caller must keep the
    // object alive while it uses them, or copy the text.
    virtual const std::string& ProductIdentifier() const = 0;
    virtual const std::string& Title() const = 0;
    virtual const std::string& Description() const = 0;
    virtual const std::string& Price() const = 0;
    virtual const std::string& CurrencySymbol() const = 0;
    virtual const std::string& CurrencyCode() const = 0;
    // An empty text here makes Products::HasStoreReadyProducts answer false for the whole
    // catalogue.
    virtual const std::string& FormattedPrice() const = 0;
};

class ProductStoreInfo final : public IProductStoreInfo {
public:
    // All seven parameters are strings, so two swapped arguments still compile; the currency
    // symbol comes before the currency code.
    ProductStoreInfo(std::string productIdentifier, std::string title, std::string description,
                     std::string price, std::string currencySymbol, std::string currencyCode,
                     std::string formattedPrice)
        : productIdentifier_(std::move(productIdentifier)), title_(std::move(title)),
          description_(std::move(description)), price_(std::move(price)),
          currencySymbol_(std::move(currencySymbol)), currencyCode_(std::move(currencyCode)),
          formattedPrice_(std::move(formattedPrice)) {}

    const std::string& ProductIdentifier() const override { return productIdentifier_; }
    const std::string& Title() const override { return title_; }
    const std::string& Description() const override { return description_; }
    const std::string& Price() const override { return price_; }
    const std::string& CurrencySymbol() const override { return currencySymbol_; }
    const std::string& CurrencyCode() const override { return currencyCode_; }
    const std::string& FormattedPrice() const override { return formattedPrice_; }

private:
    std::string productIdentifier_;
    std::string title_;
    std::string description_;
    std::string price_;
    std::string currencySymbol_;
    std::string currencyCode_;
    std::string formattedPrice_;
};

} // namespace KorvaneModules::InAppPurchase::Data
