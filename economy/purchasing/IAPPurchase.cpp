#include "economy/purchasing/IAPPurchase.h"

namespace KorvaneModules::IAPPurchasing {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<IAPPurchase>& r) {
    r.Name("KorvaneModules.IAPPurchasing.IAPPurchase")
        .JsonType("IAPPurchase")
        .Field("IAPIdentifier", &IAPPurchase::IAPIdentifier)
        .Base<KorvaneModules::Purchasing::Purchase>();
}

} // namespace KorvaneModules::IAPPurchasing
