/*
 * Separates code that changes item amounts from the shop that carries the changes out. Callers
 * describe the reason in an ItemContext, which ContextConvertor turns into the shop's own context.
 * A purchase runs as a fiber routine, so its outcome arrives in a result object and not as a
 * return value.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/purchasing/IShop.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Items {

// Why items change; it becomes the economy analytics of the change.
struct ItemContext {
    std::string SourceCategory;
    std::string SourceDetails;
    std::string Milestone;
    std::string Location;
    std::string FeatureInstanceId;
    // Optional, so a missing tag stays distinct from an empty one; the plain strings above can't
    // tell the two apart.
    std::optional<std::string> AnalyticsTag;
};

// One purchase through the items service: what is bought, for which items, and why.
class ItemPurchase {
public:
    ItemPurchase(std::shared_ptr<const Purchasing::Purchase> purchase,
                 std::vector<GameItems::GameItemAmount> items, ItemContext context)
        : purchase_(std::move(purchase)), items_(std::move(items)), context_(std::move(context)) {}

    const std::shared_ptr<const Purchasing::Purchase>& Purchase() const { return purchase_; }
    const std::vector<GameItems::GameItemAmount>& Items() const { return items_; }
    const ItemContext& Context() const { return context_; }

private:
    std::shared_ptr<const Purchasing::Purchase> purchase_;
    std::vector<GameItems::GameItemAmount> items_;
    ItemContext context_;
};

// The one road through which features give, spend, count and buy items.
class IItems {
public:
    virtual ~IItems() = default;
    virtual void Give(const std::vector<GameItems::GameItemAmount>& items, const ItemContext& context) = 0;
    virtual void Spend(const GameItems::GameItemAmount& item, const ItemContext& context) = 0;
    virtual std::int32_t GetAmount(const GameItems::GameItemId& id) = 0;
    // The outcome is there to read only after the routine has run to its end.
    virtual Fibers::Routine Purchase(std::shared_ptr<const ItemPurchase> itemPurchase,
                                     std::shared_ptr<Fibers::EnumeratorResult<bool>> successResult) = 0;
};

struct ContextConvertor {
    static Purchasing::Context Convert(const ItemContext& context) {
        // The values go by position and the first five share one type, so a swapped pair could
        // still compile and mislabel the change.
        return {context.SourceCategory, context.SourceDetails,     context.Milestone,
                context.Location,       context.FeatureInstanceId, context.AnalyticsTag};
    }
};

} // namespace KorvaneModules::Items
