/*
 * Holds the outcome types that pass between a store back end, the purchaser and the store. They
 * form three separate families: IResult for initialisation and product steps, IPurchaseResult for
 * purchases with a status, session and transaction, and IInitializationResult, which
 * InitializeResultExtensions converts into an IResult. Result and PurchaseResult take their values
 * at construction and offer no setters, so one instance can be shared without copying.
 */
#pragma once

#include "economy/in_app_purchase/ProductStoreInfo.h"
#include "economy/in_app_purchase/TransactionData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::InAppPurchase::Data {

// Numbered as the purchase records store them.
enum class PurchaseStatus : std::int32_t {
    // Give a new status an unused number: renumbering would change what stored records mean, so
    // that a stored 3 would no longer read as Cancelled.
    Succeeded = 0,
    Initiated = 1,
    Failed = 2,
    Cancelled = 3,
    AnotherPurchaseInProgress = 4,
    Deferred = 5,
};

std::string ToString(PurchaseStatus status);

} // namespace KorvaneModules::InAppPurchase::Data

namespace KorvaneModules::InAppPurchase::Results {

// The outcome of store initialisation and of product updates. A null error reads as empty.
class IResult {
public:
    virtual ~IResult() = default;
    virtual bool Succeeded() const = 0;
    virtual const std::string& Error() const = 0;
};

// Inherits IResult virtually so that RequestProductsResult, which reaches IResult through two
// bases, has a single IResult part that these overrides serve.
class Result : public virtual IResult {
public:
    Result(bool succeeded, std::string error) : succeeded_(succeeded), error_(std::move(error)) {}
    bool Succeeded() const override { return succeeded_; }
    const std::string& Error() const override { return error_; }

private:
    bool succeeded_;
    std::string error_;
};

using StoreInfos = std::vector<std::shared_ptr<const Data::IProductStoreInfo>>;

class IRequestProductsResult : public virtual IResult {
public:
    virtual const StoreInfos& StoreProductsReceived() const = 0;
};

class RequestProductsResult final : public Result, public IRequestProductsResult {
public:
    RequestProductsResult(bool succeeded, std::string error, StoreInfos storeProductsReceived)
        : Result(succeeded, std::move(error)), storeProductsReceived_(std::move(storeProductsReceived)) {}
    // The reference points into this object, so a caller must hold on to the result while reading
    // the list.
    const StoreInfos& StoreProductsReceived() const override { return storeProductsReceived_; }

private:
    StoreInfos storeProductsReceived_;
};

// Not an IResult: a purchase has more endings than success and failure, so callers look at
// Status() instead of a bool.
class IPurchaseResult {
public:
    virtual ~IPurchaseResult() = default;
    virtual Data::PurchaseStatus Status() const = 0;
    virtual std::shared_ptr<const Data::ITransactionData> TransactionData() const = 0;
    virtual const std::string& SessionId() const = 0;
    virtual const std::string& Error() const = 0;
};

class PurchaseResult final : public IPurchaseResult {
public:
    // A null transaction record reads as the empty one.
    PurchaseResult(Data::PurchaseStatus status, std::string error, std::string sessionId,
                   std::shared_ptr<const Data::ITransactionData> transactionData);
    Data::PurchaseStatus Status() const override { return status_; }
    std::shared_ptr<const Data::ITransactionData> TransactionData() const override {
        return transactionData_;
    }
    const std::string& SessionId() const override { return sessionId_; }
    const std::string& Error() const override { return error_; }

private:
    Data::PurchaseStatus status_;
    std::string error_;
    std::string sessionId_;
    std::shared_ptr<const Data::ITransactionData> transactionData_;
};

// What `Store.PurchaseSucceededEvent` carries (the name's spelling is the store event's own).
struct SucceededPurchase {
    std::string FullIdentifer;
    // Store narrows the product's price to float for this field, which keeps about seven
    // significant digits.
    float Price = 0;
    std::string SessionId;
};

// What a store back end's initialisation reports.
class IInitializationResult {
public:
    // The virtual destructor makes the type polymorphic, which the dynamic_cast in ToIResult
    // needs.
    virtual ~IInitializationResult() = default;
};
class InitializationSucceededResult final : public IInitializationResult {};
class InitializationFailedResult final : public IInitializationResult {
public:
    explicit InitializationFailedResult(std::string errorMessage) : errorMessage(std::move(errorMessage)) {}
    std::string errorMessage;
};

struct InitializeResultExtensions {
    // Throws an argument error "Unknown result type" for any other outcome, null included.
    static std::shared_ptr<const IResult>
    ToIResult(const std::shared_ptr<const IInitializationResult>& result);
};

} // namespace KorvaneModules::InAppPurchase::Results
