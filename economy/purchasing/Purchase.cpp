/*
 * Implements the reward lookups shared by all kinds of purchase, and the JSON form of the base and
 * free ones. Both Amount lookups go through Items, so a purchase without a package simply counts
 * as having no rewards.
 */
#include "economy/purchasing/Purchase.h"

namespace KorvaneModules::Purchasing {

Purchase::Purchase(const std::vector<GameItems::GameItem>& items)
    : Rewards(std::make_shared<GameItems::GameItemsPackage>()) {
    for (const auto& item : items)
        Rewards->Items.push_back(static_cast<GameItems::GameItemAmount>(item));
}

const std::vector<GameItems::GameItemAmount>& Purchase::Items() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<GameItems::GameItemAmount> none;
    return Rewards ? Rewards->Items : none;
}

// Duplicates are not added up: rewards of 50 and then 30 of the same id give 50.
std::int32_t Purchase::Amount(const GameItems::GameItemId& id) const {
    for (const auto& item : Items())
        if (item.Id == id) return item.Amount;
    return 0;
}

std::int32_t Purchase::Amount(const std::string& item) const {
    for (const auto& reward : Items())
        if (reward.Id.ItemName() == item) return reward.Amount;
    return 0;
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Purchase>& r) {
    r.Name("KorvaneModules.Purchasing.Purchase").Field("Rewards", &Purchase::Rewards);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FreePurchase>& r) {
    r.Name("KorvaneModules.Purchasing.FreePurchase").JsonType("FreePurchase").Base<Purchase>();
}

} // namespace KorvaneModules::Purchasing
