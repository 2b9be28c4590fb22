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

// Where a purchase, spend or give comes from; carried into delivery and analytics.
struct Context {
    std::string SourceCategory;
    std::string SourceDetails;
    std::string Milestone;
    std::string Location;
    std::string FeatureInstanceId;
    // The placement that started the change; delivery hands it to the consumers as the origin.
    std::optional<std::string> AnalyticsTag;

    std::string ToString() const;
};

struct CompletedPurchaseResult {
    bool Success = false;
    std::string ErrorMessage;
    std::string TransactionDataId;
    std::string SessionId;
    std::string IAPIdentifier;

    static CompletedPurchaseResult FailedPurchaseResult() { return {}; }
    static CompletedPurchaseResult SuccessfulPurchaseResult() {
        CompletedPurchaseResult result;
        result.Success = true;
        return result;
    }
};

// The older boolean result.
struct PurchaseResult {
    bool Success = false;
};

enum class TransactionCode : std::int32_t { Success = 0, NotEnoughItems = 1, UnsupportedItem = 2 };

// The result of a spend or a give; only a success carries an economy change id.
struct TransactionResult {
    TransactionCode Code = TransactionCode::Success;
    std::string EconomyChangedId;

    bool Succeeded() const { return Code == TransactionCode::Success; }
    static TransactionResult Success(std::string id) { return {TransactionCode::Success, std::move(id)}; }
    static TransactionResult Failed(TransactionCode code) { return {code, std::string()}; }
};

// The purchasing shop: every purchase, give and spend of game items passes through it.
class IShop {
public:
    virtual ~IShop() = default;
    // Older forms: a context made of the tag alone; the shop reports only the shop-purchase events
    // for them.
    Fibers::Routine Purchase(std::shared_ptr<const Purchasing::Purchase> purchase,
                             std::optional<std::string> analyticsTag,
                             std::shared_ptr<Fibers::EnumeratorResult<PurchaseResult>> result) {
        auto box = std::make_shared<Fibers::EnumeratorResult<CompletedPurchaseResult>>();
        return SuccessOf(LegacyPurchase(std::move(purchase), std::move(analyticsTag), box), box,
                         std::move(result));
    }
    Fibers::Routine Purchase(std::shared_ptr<const Purchasing::Purchase> purchase,
                             std::optional<std::string> analyticsTag,
                             std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) {
        return LegacyPurchase(std::move(purchase), std::move(analyticsTag), std::move(result));
    }
    virtual Fibers::Routine
    Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, Context context,
             std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) = 0;
    virtual TransactionResult Spend(const GameItems::GameItemAmount& itemAmount, const Context& context) = 0;
    TransactionResult Give(const GameItems::GameItemAmount& gameItem, const Context& context) {
        return Give(std::vector<GameItems::GameItemAmount>{gameItem}, context);
    }
    virtual TransactionResult Give(const std::vector<GameItems::GameItemAmount>& items,
                                   const Context& context) = 0;
    // -1 when no item consumer can count the domain.
    virtual std::int32_t GetAmount(const GameItems::GameItemId& id) = 0;

protected:
    // A stand-in shop may leave it: the older form then runs the main one.
    virtual Fibers::Routine
    LegacyPurchase(std::shared_ptr<const Purchasing::Purchase> purchase,
                   std::optional<std::string> analyticsTag,
                   std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) {
        Context context;
        context.AnalyticsTag = std::move(analyticsTag);
        return Purchase(std::move(purchase), std::move(context), std::move(result));
    }
    // Runs a completed-result purchase and keeps only whether it succeeded (false when left empty).
    static Fibers::Routine SuccessOf(Fibers::Routine completed,
                                     std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> box,
                                     std::shared_ptr<Fibers::EnumeratorResult<PurchaseResult>> result) {
        co_yield std::move(completed);
        result->value.Success = box->value.Success;
    }
};

} // namespace KorvaneModules::Purchasing
