#include "economy/purchasing/Purchase.h"

namespace KorvaneModules::Purchasing {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Purchase>& r) {
    r.Name("KorvaneModules.Purchasing.Purchase").Field("Rewards", &Purchase::Rewards);
}

} // namespace KorvaneModules::Purchasing
