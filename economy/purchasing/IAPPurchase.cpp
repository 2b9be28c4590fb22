/*
 * Builds the full store product id of an in-app purchase and describes its JSON form, which adds
 * the identifier to the base purchase's rewards.
 */
#include "economy/purchasing/IAPPurchase.h"

#include "economy/in_app_purchase/InAppProductKorvaneInfo.h"

namespace KorvaneModules::IAPPurchasing {

std::string IAPPurchase::FullIAPIdentifier() const {
    // Without this check an empty identifier would become the bare prefix, which looks like a
    // product id.
    if (!IAPIdentifier || IAPIdentifier->empty()) return IAPIdentifier.value_or(std::string());
    return InAppPurchase::Data::InAppProductKorvaneInfo::IdentifierPrefix() + *IAPIdentifier;
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<IAPPurchase>& r) {
    r.Name("KorvaneModules.IAPPurchasing.IAPPurchase")
        .JsonType("IAPPurchase")
        .Field("IAPIdentifier", &IAPPurchase::IAPIdentifier)
        .Base<KorvaneModules::Purchasing::Purchase>();
}

} // namespace KorvaneModules::IAPPurchasing
