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
struct PersistableState {
    std::optional<System::OrderedMap<std::string, std::int32_t>> items =
        System::OrderedMap<std::string, std::int32_t>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemLimit>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemToRegenerate>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<InventoryItemsConfig>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PersistableState>& r);

} // namespace KorvaneModules::InventoryItems
