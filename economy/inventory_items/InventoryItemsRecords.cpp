#include "economy/inventory_items/InventoryItemsRecords.h"

namespace KorvaneModules::InventoryItems {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemLimit>& r) {
    r.Name("KorvaneModules.InventoryItems.ItemLimit")
        .Field("id", &ItemLimit::Item)
        .Field("a", &ItemLimit::AmountLimit);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ItemToRegenerate>& r) {
    r.Name("KorvaneModules.InventoryItems.ItemToRegenerate")
        .Field("id", &ItemToRegenerate::Item)
        .Field("t", &ItemToRegenerate::RegenerationTimeInSeconds)
        .Field("a", &ItemToRegenerate::AmountToRegenerate)
        .Field("r", &ItemToRegenerate::RestartIfNotAtMax);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InventoryItemsConfig>& r) {
    r.Name("KorvaneModules.InventoryItems.InventoryItemsConfig")
        .Field("ils", &InventoryItemsConfig::ItemLimits)
        .Field("itr", &InventoryItemsConfig::ItemsToRegenerate);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PersistableState>& r) {
    r.Name("KorvaneModules.InventoryItems.PersistableState").Field("it", &PersistableState::items);
}

} // namespace KorvaneModules::InventoryItems
