/*
 * Holds the arithmetic of the player's item counts and the JSON layout of the inventory's records.
 * Changes go through Items(), which replaces a null table with an empty one, while the read-only
 * queries treat null as empty and leave it so.
 */
#include "economy/inventory_items/InventoryItemsRecords.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::InventoryItems {

namespace {
// Sums are formed in 64 bits and clamped here, so 2147483647 plus 1 stays 2147483647.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
} // namespace

PersistableState::Counts& PersistableState::Items() {
    if (!items) items.emplace();
    return *items;
}

std::int32_t PersistableState::Get(const std::string& item) const {
    if (!items) return 0;
    auto found = items->find(item);
    return found == items->end() ? 0 : found->second;
}

bool PersistableState::HasItem(const std::string& item) const {
    return items && items->contains(item);
}

void PersistableState::Add(const std::string& item, std::int32_t amount) {
    // An absent item starts from 0, so even an amount of 0 creates its entry and HasItem then
    // finds it.
    auto& count = Items().try_emplace(item, 0).first->second;
    count = Saturate(static_cast<std::int64_t>(count) + amount);
}

void PersistableState::Consume(const std::string& item, std::int32_t amount) {
    auto& count = Items().try_emplace(item, 0).first->second;
    // The test looks at the count before the subtraction: 3 minus 5 stores -2, and a further
    // Consume leaves that as it is.
    if (count > 0) count = Saturate(static_cast<std::int64_t>(count) - amount);
}

void PersistableState::Set(const std::string& item, std::int32_t amount) {
    // The entry is made before the amount is checked, so a negative amount on an absent item
    // leaves a 0 behind.
    auto& count = Items().try_emplace(item, 0).first->second;
    if (amount >= 0) count = amount;
}

void PersistableState::MergeFromOther(const PersistableState* newest, const PersistableState* last) {
    // `last` serves only as a presence test; its counts are not read.
    if (newest == nullptr || last == nullptr || !newest->items) return;
    Counts& local = Items();
    for (const auto& [item, count] : *newest->items) {
        // try_emplace leaves an existing count alone and reports it, so local 5 against 3 stays 5
        // and against 8 becomes 8.
        auto [at, added] = local.try_emplace(item, count);
        if (!added) at->second = std::max(at->second, count);
    }
}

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
    // The key is what stored data is matched by: the member can be renamed freely, the key cannot.
    r.Name("KorvaneModules.InventoryItems.PersistableState").Field("it", &PersistableState::items);
}

} // namespace KorvaneModules::InventoryItems
