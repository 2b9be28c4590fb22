#pragma once

#include "core/json/Record.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/game_items/GameItemsPackage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Purchasing {

// The price of a purchase: game items, or a store product named by its identifier.
struct Cost {
    Cost() = default;
    explicit Cost(GameItems::GameItemAmount amount) : GameItemCosts{std::move(amount)} {}
    explicit Cost(std::vector<GameItems::GameItemAmount> amounts) : GameItemCosts(std::move(amounts)) {}
    explicit Cost(std::string itemId) : ItemId(std::move(itemId)) {}
    static Cost Free() { return Cost(); }

    std::vector<GameItems::GameItemAmount> GameItemCosts;
    std::optional<std::string> ItemId;
};

// What can be bought; each kind of price (coins, store product, free) derives from it and is told
// apart in JSON by its "_type_". Not abstract only because the JSON layer builds the base.
struct Purchase {
    Purchase() = default;
    explicit Purchase(std::shared_ptr<GameItems::GameItemsPackage> rewards) : Rewards(std::move(rewards)) {}
    explicit Purchase(const std::vector<GameItems::GameItem>& items);
    virtual ~Purchase() = default;

    virtual std::string PurchaseTypeName() const { return std::string(); }
    virtual Cost GetCost() const { return Cost::Free(); }

    // The items delivered, none without a package.
    const std::vector<GameItems::GameItemAmount>& Items() const;
    // The amount of the first reward with this id (or, for a text, this item part); 0 when none.
    std::int32_t Amount(const GameItems::GameItemId& id) const;
    std::int32_t Amount(const std::string& item) const;

    std::shared_ptr<GameItems::GameItemsPackage> Rewards;
};

// Given without payment.
struct FreePurchase final : Purchase {
    using Purchase::Purchase;
    std::string PurchaseTypeName() const override { return "Free"; }
    Cost GetCost() const override { return Cost::Free(); }
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<Purchase>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FreePurchase>& r);

} // namespace KorvaneModules::Purchasing
