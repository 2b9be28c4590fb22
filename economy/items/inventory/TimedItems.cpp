/*
 * Runs unlimited periods and the regeneration of counts on one shared time tracker. Both classes
 * hear every expiry the tracker reports and pick out their own timers by the suffix of the name.
 * Regeneration works as a cycle: a count below its limit starts a timer, the expiry pays for the
 * time that has passed, and reaching the limit removes the timer. Entries and limits are looked up
 * again at each step, so a config change takes effect without a restart.
 */
#include "economy/items/inventory/TimedItems.h"

#include "platform/system/Exceptions.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::InventoryItems {

namespace {
constexpr std::int64_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();

std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), kMaxInt32));
}
} // namespace

UnlimitedInventory::UnlimitedInventory(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker)
    : timeTracker_(std::move(timeTracker)) {
    // The handler holds a bare this, so it must not run once the object is gone. onExpired_ is the
    // last member declared and therefore the first destroyed, ahead of the signals the handler
    // uses.
    onExpired_ = timeTracker_->SubscribeTimerExpired(
        [this](std::shared_ptr<TimeTracking::ITimer> timer) { OnTimerExpired(timer); });
}

void UnlimitedInventory::Add(const std::string& item, std::int32_t seconds) {
    if (seconds < 1) throw System::ArgumentException("Should not add no or negative time");
    if (!InventoryItemTypeChecker::IsUnlimitedItemType(item))
        throw System::ArgumentException("Unlimited items must end with _Unlimited");
    std::int64_t duration = seconds;
    // Adding 600 s with 120 s left gives a timer of 720 s under the same name.
    if (auto running = timeTracker_->GetTimer(item)) duration += running->GetTimeLeftInSeconds();
    timeTracker_->AddTimer(item, ToInt32(std::min(duration, kMaxInt32)));
    unlimitedItemAdded_.Raise(item);
}

// A timer that has run out but is not yet removed counts as inactive.
bool UnlimitedInventory::ExistsAndIsActive(const std::string& item) {
    auto timer = timeTracker_->GetTimer(item);
    return timer && timer->GetTimeLeftInSeconds() > 0;
}

std::int64_t UnlimitedInventory::GetTimeLeft(const std::string& item) {
    // The tracker also holds regeneration timers, so a name without the unlimited suffix reads 0
    // here even if such a timer exists.
    if (!InventoryItemTypeChecker::IsUnlimitedItemType(item)) return 0;
    auto timer = timeTracker_->GetTimer(item);
    return timer ? timer->GetTimeLeftInSeconds() : 0;
}

void UnlimitedInventory::OnTimerExpired(const std::shared_ptr<TimeTracking::ITimer>& timer) {
    const std::string name = timer->GetIdentifier();
    if (!InventoryItemTypeChecker::IsUnlimitedItemType(name)) return;
    // Removed before the event, so a handler that asks about the item no longer finds the old
    // timer. A handler may also add a new period, which a later removal could disturb.
    timeTracker_->RemoveTimer(timer);
    unlimitedItemExpired_.Raise(name);
}

// The first matching entry wins. An entry without an item name never matches, since an empty
// optional differs from any string.
std::optional<ItemToRegenerate> RegenerationItems::TryGetRegenerationItem(const std::string& item) {
    auto config = config_ ? config_->Get() : nullptr;
    if (!config || !config->ItemsToRegenerate) return std::nullopt;
    for (const ItemToRegenerate& entry : *config->ItemsToRegenerate) {
        if (entry.Item == item) return entry;
    }
    return std::nullopt;
}

// Returns a copy, so the caller can loop over it without keeping the config object alive.
std::vector<ItemToRegenerate> RegenerationItems::GetRegenerationItems() {
    auto config = config_ ? config_->Get() : nullptr;
    if (!config || !config->ItemsToRegenerate) return {};
    return *config->ItemsToRegenerate;
}

std::int32_t TimerRegenerationCalculator::CalculateAmountOfItemsToRegenerate(
    const TimeTracking::ITimer& timer, IQuantifiedInventory& inventory, const ItemToRegenerate& entry,
    IMaxItems& limits) {
    const std::string item = entry.Item.value_or(std::string());
    const std::int64_t limit = limits.MaxAllowed(item), count = inventory.GetAmount(item);
    const std::int64_t t = entry.RegenerationTimeInSeconds, n = entry.AmountToRegenerate;
    // One period's amount already fills the item, so the overdue time no longer matters. The
    // result may exceed the room: with limit 5, count 4 and amount 3 it is 3, and OnTimerExpired
    // cuts it to 1.
    if (count + n >= limit) return entry.AmountToRegenerate;
    // Time passed beyond the timer's own duration, for instance while the expiry could not be
    // handled.
    const std::int64_t overdue = timer.GetTimePassedInSeconds() - timer.GetDuration();
    // Saturated: a clock far ahead times a large amount per period must not wrap.
    std::int64_t generated = 0;
    if (t >= 1 && overdue > 0 && n > 0) {
        // With a period of 60 s, amount 1, duration 60 and 200 s passed, overdue is 140, which
        // holds 2 whole periods and generates 2.
        const std::int64_t periods = overdue / t;
        generated = periods > std::numeric_limits<std::int64_t>::max() / n
                        ? std::numeric_limits<std::int64_t>::max()
                        : periods * n;
    }
    // The extra n pays for the period the timer itself covered, so the example above totals 3. The
    // sum saturates as well.
    const std::int64_t total =
        generated > std::numeric_limits<std::int64_t>::max() - n ? generated : n + generated;
    return ToInt32(std::clamp<std::int64_t>(total, 0, limit - count));
}

std::int32_t TimerRegenerationCalculator::GetRemainingTimeForNextItem(const TimeTracking::ITimer& timer,
                                                                      const ItemToRegenerate& entry) {
    const std::int64_t t = entry.RegenerationTimeInSeconds;
    // Also keeps the remainder below from dividing by zero. RegisterItem refuses a time of 0, so
    // no timer starts from this result.
    if (t < 1) return 0;
    const std::int64_t overdue = timer.GetTimePassedInSeconds() - timer.GetDuration();
    // Time already spent on the next period is credited: 140 s overdue at 60 s per period leaves
    // 40 s. At exactly 120 s overdue the full 60 s remain, not 0.
    return ToInt32(t - overdue % t);
}

QuantifiedItemRegeneration::QuantifiedItemRegeneration(
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
    std::shared_ptr<IQuantifiedInventory> inventory, std::shared_ptr<IMaxItems> limits,
    std::shared_ptr<IRegenerationItems> regenerationItems)
    : timeTracker_(std::move(timeTracker)), inventory_(std::move(inventory)), limits_(std::move(limits)),
      regenerationItems_(std::move(regenerationItems)) {
    onExpired_ = timeTracker_->SubscribeTimerExpired(
        [this](std::shared_ptr<TimeTracking::ITimer> timer) { OnTimerExpired(timer); });
    // The life-cycle events may be null; then no timers are started at boot, and a low count waits
    // for its next change.
    if (lifeCycleEvents)
        onBootCompleted_ = lifeCycleEvents->BootCompleted().Subscribe([this] { OnBootCompleted(); });
    onInventoryChanged_ = inventory_->SubscribeInventoryChanged(
        [this](const InventoryChangedData& change) { OnInventoryChanged(change); });
}

std::string QuantifiedItemRegeneration::TimerName(const std::string& item) {
    return item + InventorySuffixes::REGENERATION;
}

void QuantifiedItemRegeneration::RegisterItem(const std::string& item,
                                              std::int32_t regenerationTimeInSeconds) {
    // An existing timer makes this a no-op, so registering twice does not reset the progress of a
    // running period.
    const bool validSetup =
        regenerationTimeInSeconds >= 1 && !InventoryItemTypeChecker::IsUnlimitedItemType(item) &&
        !InventoryItemTypeChecker::IsTokenItemType(item) && !timeTracker_->HasTimer(TimerName(item));
    if (!validSetup || inventory_->GetAmount(item) >= limits_->MaxAllowed(item)) return;
    timeTracker_->AddTimer(TimerName(item), regenerationTimeInSeconds);
}

bool QuantifiedItemRegeneration::IsItemRegenerating(const std::string& item) {
    return timeTracker_->HasTimer(TimerName(item));
}

std::int64_t QuantifiedItemRegeneration::GetTimeLeftInSeconds(const std::string& item) {
    auto timer = timeTracker_->GetTimer(TimerName(item));
    return timer ? timer->GetTimeLeftInSeconds() : 0;
}

void QuantifiedItemRegeneration::OnBootCompleted() {
    for (const ItemToRegenerate& entry : regenerationItems_->GetRegenerationItems()) {
        // A timer the tracker already has keeps its progress instead of starting over.
        if (!entry.Item || timeTracker_->HasTimer(TimerName(*entry.Item))) continue;
        RegisterItem(*entry.Item, entry.RegenerationTimeInSeconds);
    }
}

void QuantifiedItemRegeneration::OnInventoryChanged(const InventoryChangedData& change) {
    auto entry = regenerationItems_->TryGetRegenerationItem(change.Item);
    if (!entry) return;
    // The store raises its event after the update, so this reads the new count. Below the limit
    // with a timer running, nothing changes; a further loss does not delay the next item.
    const bool belowLimit = inventory_->GetAmount(change.Item) < limits_->MaxAllowed(change.Item);
    auto timer = timeTracker_->GetTimer(TimerName(change.Item));
    if (belowLimit && !timer)
        RegisterItem(change.Item, entry->RegenerationTimeInSeconds);
    else if (!belowLimit && timer)
        timeTracker_->RemoveTimer(timer);
}

void QuantifiedItemRegeneration::OnTimerExpired(const std::shared_ptr<TimeTracking::ITimer>& timer) {
    const std::string name = timer->GetIdentifier();
    if (!name.ends_with(InventorySuffixes::REGENERATION)) return;
    // "Life_Regeneration" becomes "Life".
    const std::string item =
        name.substr(0, name.size() - std::char_traits<char>::length(InventorySuffixes::REGENERATION));
    auto entry = regenerationItems_->TryGetRegenerationItem(item);
    if (!entry) return;
    std::int64_t amount = TimerRegenerationCalculator::CalculateAmountOfItemsToRegenerate(*timer, *inventory_,
                                                                                          *entry, *limits_);
    // The payout and the next wait are both read from the expired timer before it is removed.
    const std::int32_t next = TimerRegenerationCalculator::GetRemainingTimeForNextItem(*timer, *entry);
    const std::int64_t limit = limits_->MaxAllowed(item), count = inventory_->GetAmount(item);
    const std::int64_t room = std::max<std::int64_t>(0, limit - count);
    // Must come before RegisterItem, which does nothing while a timer of that name exists.
    timeTracker_->RemoveTimer(timer);
    amount = std::clamp<std::int64_t>(amount, 0, room);
    // Registered before Add on purpose: Add raises the change event, and OnInventoryChanged would
    // find no timer and start a full period. With 40 s remaining of 60, that order would lose the
    // 20 s already earned.
    if (count + amount < limit && entry->RestartIfNotAtMax) RegisterItem(item, next);
    inventory_->Add(item, static_cast<std::int32_t>(amount));
}

} // namespace KorvaneModules::InventoryItems
