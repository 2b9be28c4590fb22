/*
 * Builds the full store product id from the short identifier in the configuration, and lists the
 * JSON fields of the product and sale records. FullIdentifier asks IdentifierPrefix for the app's
 * part, which reads the bundle identifier and store name from SystemInfoHelper and hands them to
 * two static functions that work on their arguments alone.
 */
#include "economy/in_app_purchase/InAppProductKorvaneInfo.h"

#include "core/system_info/SystemInfoHelper.h"

namespace KorvaneModules::InAppPurchase::Data {

std::string InAppProductKorvaneInfo::FullIdentifier() const {
    // Without a short identifier the result is empty rather than a bare prefix, and
    // Products::UpdateFromConfig relies on that to skip such a product.
    if (!Identifier || Identifier->empty()) return Identifier.value_or(std::string());
    return IdentifierPrefix() + *Identifier;
}

const std::string& InAppProductKorvaneInfo::PartialIdentifier() const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return Identifier ? *Identifier : none;
}

std::string InAppProductKorvaneInfo::IdentifierPrefix() {
    using KorvaneModules::SystemInfoHelperModule::SystemInfoHelper;
    return GetIdentifierPrefix(SystemInfoHelper::BundleIdentifier(), SystemInfoHelper::GetStoreName());
}

std::string InAppProductKorvaneInfo::GetIdentifierPrefix(const std::string& bundleIdentifier,
                                                         const std::string& store) {
    return RemoveStorePartFromBundleIdentifier(bundleIdentifier, store) + ".iap.";
}

std::string InAppProductKorvaneInfo::RemoveStorePartFromBundleIdentifier(const std::string& bundleIdentifier,
                                                                         const std::string& store) {
    if (store.empty() || !bundleIdentifier.ends_with(store)) return bundleIdentifier;
    const auto lastDot = bundleIdentifier.rfind('.');
    // A bundle identifier that is all store name has no part to keep apart from it.
    if (lastDot == std::string::npos) return bundleIdentifier;
    // With "com.example.game.shop" and store "shop" this leaves "com.example.game", and the prefix
    // becomes "com.example.game.iap.". The cut is at the last dot, not by the length of the store
    // name.
    return bundleIdentifier.substr(0, lastDot);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InAppProductSaleInfo>& r) {
    r.Name("KorvaneModules.InAppPurchase.Data.InAppProductSaleInfo")
        .Field("Amount", &InAppProductSaleInfo::Amount)
        .Field("PercentageOff", &InAppProductSaleInfo::PercentageOff);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InAppProductKorvaneInfo>& r) {
    using P = InAppProductKorvaneInfo;
    r.Name("KorvaneModules.InAppPurchase.Data.InAppProductKorvaneInfo")
        .Field("Identifier", &P::Identifier)
        .Field("Title", &P::Title)
        .Field("Description", &P::Description)
        .Field("Price", &P::Price)
        .Field("CurrencyCode", &P::CurrencyCode)
        .Field("FormattedPrice", &P::FormattedPrice)
        .Field("Amount", &P::Amount)
        .Field("ProductType", &P::ProductType)
        .Field("OnSale", &P::OnSale);
}

} // namespace KorvaneModules::InAppPurchase::Data
