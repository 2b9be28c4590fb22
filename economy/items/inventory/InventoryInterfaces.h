/*
 * Defines the contracts of the inventory, together with the naming rules that tell kinds of items
 * apart. Items are plain strings, and a suffix marks the unlimited and token variants. Counted
 * items, timed unlimited items, limits and regeneration each have an interface of their own, while
 * IInventoryItems offers the queries and notifications of several of them in one place. Changes
 * are announced through handlers whose registration is held as an Engine::Subscription.
 */
#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace KorvaneModules::InventoryItems {

// The suffixes are part of the item's name, so changing one changes which existing names the
// checker recognises.
struct InventorySuffixes {
    static constexpr const char* UNLIMITED = "_Unlimited";
    static constexpr const char* FREE_TOKEN = "_FreeToken";
    static constexpr const char* REGENERATION = "_Regeneration";
};

struct InventoryGameItems {
    static constexpr const char* DOMAIN = "Inventory";
};

struct InventoryItemTypeChecker {
    // An exact, case-sensitive test of the ending: "Life_Unlimited" passes, "Life_unlimited" and
    // "Life" do not. An empty name gives false.
    static bool IsUnlimitedItemType(std::string_view item) {
        return item.ends_with(InventorySuffixes::UNLIMITED);
    }
    static bool IsTokenItemType(std::string_view item) {
        return item.ends_with(InventorySuffixes::FREE_TOKEN);
    }
    // "Life" and "Life_Unlimited" both give "Life_Unlimited".
    static std::string UnlimitedName(const std::string& item) {
        return IsUnlimitedItemType(item) ? item : item + InventorySuffixes::UNLIMITED;
    }
};

struct InventoryFormatting {
    // Total whole hours (not wrapped at 24), minutes and seconds: 90061 gives "25:01:01".
    static std::string FormatTimeLeftFromSeconds(std::int64_t seconds);
};

// One change of a count: positive when added, negative when consumed, 0 when nothing changed.
struct InventoryChangedData {
    std::string Item;
    std::int32_t ChangeAmount = 0;
};

using InventoryChangedHandler = std::function<void(const InventoryChangedData&)>;
using ItemNameHandler = std::function<void(const std::string&)>;

class IQuantifiedInventory {
public:
    virtual ~IQuantifiedInventory() = default;
    // With nodiscard the compiler warns when a caller drops the returned Subscription.
    [[nodiscard]] virtual Engine::Subscription SubscribeInventoryChanged(InventoryChangedHandler handler) = 0;
    virtual void Add(const std::string& item, std::int32_t amount) = 0;
    virtual void Consume(const std::string& item, std::int32_t amount) = 0;
    virtual std::int32_t GetAmount(const std::string& item) = 0;
};

// Limits are asked for per item, so counted items can have different maximums.
class IMaxItems {
public:
    virtual ~IMaxItems() = default;
    virtual std::int32_t MaxAllowed(const std::string& item) = 0;
};

// Raises the configured limit of one item, read at every limit query.
class IMaxItemAdjuster {
public:
    virtual ~IMaxItemAdjuster() = default;
    virtual std::string Item() const = 0;
    // An amount to add to the configured limit, not a new limit: with 5 configured, an adjustment
    // of 3 gives 8.
    virtual std::int32_t MaxItemAdjustment() const = 0;
};

// Registration is kept apart from lookup, which is in IMaxItemAdjusters, so code that only
// contributes an adjuster need not see the others.
class IMaxItemAdjusterRegistry {
public:
    virtual ~IMaxItemAdjusterRegistry() = default;
    virtual void Register(std::shared_ptr<IMaxItemAdjuster> adjuster) = 0;
};

class IMaxItemAdjusters {
public:
    virtual ~IMaxItemAdjusters() = default;
    virtual std::shared_ptr<IMaxItemAdjuster> TryGetMaxItemAdjuster(const std::string& item) = 0;
};

class IUnlimitedInventory {
public:
    virtual ~IUnlimitedInventory() = default;
    [[nodiscard]] virtual Engine::Subscription SubscribeUnlimitedItemAdded(ItemNameHandler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription SubscribeUnlimitedItemExpired(ItemNameHandler handler) = 0;
    // Has the same signature as IQuantifiedInventory::Add, but the number is a duration: 3600 adds
    // an hour, not 3600 pieces. A class deriving from both interfaces could not tell the two
    // apart, as a single override would serve both.
    virtual void Add(const std::string& item, std::int32_t seconds) = 0;
    virtual bool ExistsAndIsActive(const std::string& item) = 0;
    // Whole seconds left.
    virtual std::int64_t GetTimeLeft(const std::string& item) = 0;
};

class IQuantifiedItemRegeneration {
public:
    virtual ~IQuantifiedItemRegeneration() = default;
    // The time is in seconds, so half an hour is 1800.
    virtual void RegisterItem(const std::string& item, std::int32_t regenerationTimeInSeconds) = 0;
    virtual bool IsItemRegenerating(const std::string& item) = 0;
    virtual std::int64_t GetTimeLeftInSeconds(const std::string& item) = 0;
};

// The public face of the inventory of the domain "Inventory".
class IInventoryItems {
public:
    virtual ~IInventoryItems() = default;
    [[nodiscard]] virtual Engine::Subscription SubscribeInventoryChanged(InventoryChangedHandler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription SubscribeUnlimitedItemTimeAdded(ItemNameHandler handler) = 0;
    [[nodiscard]] virtual Engine::Subscription
    SubscribeUnlimitedItemTimerExpired(ItemNameHandler handler) = 0;
    virtual std::int32_t GetMaxAllowedAmount(const std::string& item) = 0;
    virtual bool IsItemCurrentlyUnlimited(const std::string& item) = 0;
    // 32 bits hold at most 2147483647 seconds, about 68 years, while
    // IUnlimitedInventory::GetTimeLeft returns 64 bits; an implementation that forwards that value
    // has to narrow it.
    virtual std::int32_t UnlimitedSecondsLeft(const std::string& item) = 0;
    virtual bool IsItemRegenerating(const std::string& item) = 0;
    virtual std::int32_t GetSecondsLeftUntilItemRegenerate(const std::string& item) = 0;
    // Bypasses the shop and its analytics (coin prices paid after their own affordability check).
    virtual void ConsumeWithoutEconomyEvents(const std::string& item, std::int32_t amount) = 0;
};

} // namespace KorvaneModules::InventoryItems
