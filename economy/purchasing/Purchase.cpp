#include "economy/purchasing/Purchase.h"

namespace KorvaneModules::Purchasing {

const std::vector<GameItems::GameItemAmount>& Purchase::Items() const {
    static const std::vector<GameItems::GameItemAmount> none;
    return Rewards ? Rewards->Items : none;
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Purchase>& r) {
    r.Name("KorvaneModules.Purchasing.Purchase").Field("Rewards", &Purchase::Rewards);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FreePurchase>& r) {
    r.Name("KorvaneModules.Purchasing.FreePurchase").JsonType("FreePurchase").Base<Purchase>();
}

} // namespace KorvaneModules::Purchasing
