/*
 * Keeps item counts in the user settings and works out the upper limit of an item. A change
 * updates the state, saves it and then raises the event, in that order, so a handler that reads
 * the count sees the new value. The store applies no limit itself; MaxItems derives it from the
 * config and an optional adjuster.
 */
#include "economy/items/inventory/QuantifiedInventory.h"

#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace KorvaneModules::InventoryItems {

std::string InventoryFormatting::FormatTimeLeftFromSeconds(std::int64_t seconds) {
    // 3725 s gives 01:02:05. Hours do not wrap at a day: 90000 s gives 25:00:00.
    const std::int64_t hours = seconds / 3600, minutes = seconds % 3600 / 60, rest = seconds % 60;
    return System::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, rest);
}

PersistableState& PersistedQuantifiedInventory::State() {
    auto state = userSettings_->GetSettings<PersistableState>();
    // The store always holds the state; a missing one keeps the game going in memory.
    return state ? *state : fallback_;
}

void PersistedQuantifiedInventory::Add(const std::string& item, std::int32_t amount) {
    if (amount < 0) throw System::ArgumentException("Should not Add negative amount to the inventory");
    State().Add(item, amount);
    userSettings_->SaveLocalSettingsOf<PersistableState>();
    inventoryChanged_.Raise(InventoryChangedData{item, amount});
}

void PersistedQuantifiedInventory::Consume(const std::string& item, std::int32_t amount) {
    PersistableState& state = State();
    // A negative stored count is treated as 0, and the sign of the amount is ignored. With 2 held,
    // both 5 and -5 take 2 and raise a change of -2. Taking the absolute value in 64 bits keeps
    // -2147483648 from overflowing.
    const std::int64_t held = std::max<std::int32_t>(state.Get(item), 0);
    const auto taken = static_cast<std::int32_t>(std::min<std::int64_t>(std::llabs(amount), held));
    state.Consume(item, taken);
    userSettings_->SaveLocalSettingsOf<PersistableState>();
    inventoryChanged_.Raise(InventoryChangedData{item, -taken});
}

std::int32_t PersistedQuantifiedInventory::GetAmount(const std::string& item) {
    return State().Get(item);
}

PersistableState::Counts& PersistedQuantifiedInventory::GetAllItems() {
    return State().Items();
}

void MaxItemAdjusterRegistry::Register(std::shared_ptr<IMaxItemAdjuster> adjuster) {
    // Copied first, because the pointer is moved in the same call that needs the key.
    const std::string item = adjuster->Item();
    if (!adjusters_.try_emplace(item, std::move(adjuster)).second)
        throw System::InvalidOperationException("Cannot register an " + item +
                                                " adjuster, one already exists for the item");
}

std::shared_ptr<IMaxItemAdjuster> MaxItemAdjusterRegistry::TryGetMaxItemAdjuster(const std::string& item) {
    auto found = adjusters_.find(item);
    return found == adjusters_.end() ? nullptr : found->second;
}

std::int32_t MaxItems::MaxAllowed(const std::string& item) {
    constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
    auto config = config_ ? config_->Get() : nullptr;
    if (!config || !config->ItemLimits) return kNoLimit;
    // The first entry for the item decides; later duplicates are not read. A limit of 5 with an
    // adjustment of 3 gives 8, while 2147483647 plus 3 stays at 2147483647. An item without an
    // entry never asks its adjuster.
    for (const ItemLimit& limit : *config->ItemLimits) {
        if (limit.Item != item) continue;
        std::int64_t allowed = limit.AmountLimit;
        if (auto adjuster = adjusters_ ? adjusters_->TryGetMaxItemAdjuster(item) : nullptr)
            allowed += adjuster->MaxItemAdjustment();
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(allowed, std::numeric_limits<std::int32_t>::min(), kNoLimit));
    }
    return kNoLimit;
}

} // namespace KorvaneModules::InventoryItems
