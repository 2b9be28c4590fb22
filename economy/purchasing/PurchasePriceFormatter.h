/*
 * Declares a price lookup split in two: a source knows the prices of one purchase class, and the
 * formatter keeps the sources and chooses among them. Callers hold the formatter interface and
 * need not know which class of purchase they ask about.
 */
#pragma once

#include "economy/purchasing/Purchase.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace KorvaneModules::Purchasing {

// Formats the price of one class of purchase for display.
class IPurchasePriceFormatterSource {
public:
    virtual ~IPurchasePriceFormatterSource() = default;
    // Read once, at registration, as the key the source is filed under.
    virtual std::type_index PurchaseType() const = 0;
    virtual std::string GetFormattedPrice(const Purchasing::Purchase& purchase) = 0;
    virtual float GetPrice(const Purchasing::Purchase& purchase) = 0;
    // What counts as an item is left to the source.
    virtual float GetPricePerItem(const Purchasing::Purchase& purchase) = 0;
};

class IPurchasePriceFormatter {
public:
    virtual ~IPurchasePriceFormatter() = default;
    virtual void RegisterPriceFormatter(std::shared_ptr<IPurchasePriceFormatterSource> source) = 0;
    // Empty text, or 0, for a class without a registered source.
    virtual std::string GetFormattedPrice(const Purchasing::Purchase& purchase) = 0;
    virtual float GetPrice(const Purchasing::Purchase& purchase) = 0;
    virtual float GetPricePerItem(const Purchasing::Purchase& purchase) = 0;
};

class PurchasePriceFormatter final : public IPurchasePriceFormatter {
public:
    void RegisterPriceFormatter(std::shared_ptr<IPurchasePriceFormatterSource> source) override;
    std::string GetFormattedPrice(const Purchasing::Purchase& purchase) override;
    float GetPrice(const Purchasing::Purchase& purchase) override;
    float GetPricePerItem(const Purchasing::Purchase& purchase) override;

private:
    // The pointer is borrowed from sources_, which keeps the source alive; null when the class has
    // no source.
    IPurchasePriceFormatterSource* Find(const Purchasing::Purchase& purchase) const;
    std::unordered_map<std::type_index, std::shared_ptr<IPurchasePriceFormatterSource>> sources_;
};

} // namespace KorvaneModules::Purchasing
