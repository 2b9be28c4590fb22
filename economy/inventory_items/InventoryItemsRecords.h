#pragma once

#include "core/json/Record.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::InventoryItems {

// The most of one item the inventory may hold.
struct ItemLimit {
    std::optional<std::string> Item;
    std::int32_t AmountLimit = 0;
};

// An item that refills over time while below its limit.
struct ItemToRegenerate {
    std::optional<std::string> Item;
    std::int32_t RegenerationTimeInSeconds = 0;
    std::int32_t AmountToRegenerate = 0;
    bool RestartIfNotAtMax = false;
};

// Configuration module "InventoryItems".
struct InventoryItemsConfig {
    std::optional<std::vector<ItemLimit>> ItemLimits = std::vector<ItemLimit>();
    std::optional<std::vector<ItemToRegenerate>> ItemsToRegenerate = std::vector<ItemToRegenerate>();
};

// The player's inventory, "in" in the user settings: amounts by item (its item part, "Coin").
// A stored null table reads as an empty one.
struct PersistableState {
    using Counts = System::OrderedMap<std::string, std::int32_t>;

    std::optional<Counts> items = Counts();

    // 0 for an item never held.
    std::int32_t Get(const std::string& item) const;
    bool HasItem(const std::string& item) const;
    // Sums saturate at the 32-bit limits instead of wrapping.
    void Add(const std::string& item, std::int32_t amount);
    // Subtracts only while the count is above 0.
    void Consume(const std::string& item, std::int32_t amount);
    // A negative amount is ignored.
    void Set(const std::string& item, std::int32_t amount);
    // The live table, created when the stored one was null.
    Counts& Items();

    // Reconciles with another copy: absent items are taken, the larger count wins, nothing drops.
    void MergeFromOther(const PersistableState* newest, const PersistableState* last);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemLimit>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemToRegenerate>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InventoryItemsConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PersistableState>& r);

} // namespace KorvaneModules::InventoryItems
