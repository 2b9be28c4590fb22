/*
 * Describes the configured product list and the paying-user flag to the JSON record builder, one
 * function for each record.
 */
#include "economy/in_app_purchase/InAppPurchaseRecords.h"

namespace KorvaneModules::InAppPurchase::Config {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<IAPConfig>& r) {
    r.Name("KorvaneModules.InAppPurchase.Config.IAPConfig").Field("InAppProducts", &IAPConfig::InAppProducts);
}

} // namespace KorvaneModules::InAppPurchase::Config

namespace KorvaneModules::InAppPurchase::Data {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PersistableState>& r) {
    // The JSON name is "pu" and not the member's name, so a rename must leave it alone.
    r.Name("KorvaneModules.InAppPurchase.Data.PersistableState").Field("pu", &PersistableState::IsPayingUser);
}

} // namespace KorvaneModules::InAppPurchase::Data
