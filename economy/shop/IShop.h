/*
 * Defines the shop interface through which items are given, spent, counted and purchased, with the
 * records its calls exchange. Give and Spend answer at once with a transaction result, while
 * Purchase is a routine that runs over time and leaves its answer in a shared result object.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/purchasing/Purchase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Purchasing {

// Why items change; the first five become parameters of the economy-changed event.
struct Context {
    std::string SourceCategory;
    std::string SourceDetails;
    std::string Milestone;
    std::string Location;
    std::string FeatureInstanceId;
    std::optional<std::string> AnalyticsTag;
};

struct CompletedPurchaseResult {
    // Starts as failed, so a result that is never filled in does not read as a paid purchase.
    bool Success = false;
};

enum class TransactionErrorCode { None, UnsupportedItem, NotEnoughItems };

struct TransactionResult {
    // Starts as success, unlike a purchase result: a failing path must set this as well as the
    // code.
    bool Success = true;
    TransactionErrorCode Code = TransactionErrorCode::None;
    std::string Message;
};

// The purchasing shop: every give and spend passes through it to the distributor.
class IShop {
public:
    virtual ~IShop() = default;
    virtual TransactionResult Give(const std::vector<GameItems::GameItemAmount>& items,
                                   const Context& context) = 0;
    virtual TransactionResult Spend(const GameItems::GameItemAmount& item, const Context& context) = 0;
    virtual std::int32_t GetAmount(const GameItems::GameItemId& id) = 0;
    // The context is taken by value here because the routine can outlive the caller's own copy.
    virtual Fibers::Routine
    Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, Context context,
             std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) = 0;
};

} // namespace KorvaneModules::Purchasing
