/*
 * Picks the price source for a purchase by its runtime class and passes the question on to it.
 * Sources have to be registered before the first query, or the query gets the fallback value.
 */
#include "economy/purchasing/PurchasePriceFormatter.h"

#include "platform/system/Exceptions.h"

namespace KorvaneModules::Purchasing {

void PurchasePriceFormatter::RegisterPriceFormatter(std::shared_ptr<IPurchasePriceFormatterSource> source) {
    if (!source) return;
    const std::type_index type = source->PurchaseType();
    // The first source stays in place when a second one for its class is refused.
    if (sources_.contains(type))
        throw ::System::InvalidOperationException(
            "Only one IPurchasePriceFormatterSource can be registered per $Purchase type");
    sources_.emplace(type, std::move(source));
}

IPurchasePriceFormatterSource* PurchasePriceFormatter::Find(const Purchasing::Purchase& purchase) const {
    // The match is on the exact dynamic class: a purchase derived from a registered class is not
    // found under its base.
    auto found = sources_.find(typeid(purchase));
    return found == sources_.end() ? nullptr : found->second.get();
}

std::string PurchasePriceFormatter::GetFormattedPrice(const Purchasing::Purchase& purchase) {
    auto* source = Find(purchase);
    return source ? source->GetFormattedPrice(purchase) : std::string();
}

float PurchasePriceFormatter::GetPrice(const Purchasing::Purchase& purchase) {
    auto* source = Find(purchase);
    return source ? source->GetPrice(purchase) : 0.0F;
}

float PurchasePriceFormatter::GetPricePerItem(const Purchasing::Purchase& purchase) {
    auto* source = Find(purchase);
    return source ? source->GetPricePerItem(purchase) : 0.0F;
}

} // namespace KorvaneModules::Purchasing
