#pragma once

#include "economy/purchasing/IShop.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace KorvaneModules::Purchasing {

// Takes the price of one class of purchase. It never delivers the rewards: the shop does. It may
// end leaving the result empty (a store purchase still pending).
class IPurchaseHandler {
public:
    virtual ~IPurchaseHandler() = default;
    virtual std::type_index PurchaseType() const = 0;
    virtual Fibers::Routine
    Purchase(std::string economyChangeId, std::shared_ptr<const Purchasing::Purchase> purchase,
             std::optional<std::string> analyticsTag,
             std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) = 0;
    // The shop has given the items of the purchase this handler just reported as a success.
    virtual void Delivered(const CompletedPurchaseResult& /*result*/) {}
};

// A handler that can say whether it sells a purchase (the store handlers).
class ISupportingStore {
public:
    virtual ~ISupportingStore() = default;
    virtual std::string StoreId() const = 0;
    virtual bool SupportsPurchase(const Purchasing::Purchase& purchase) = 0;
};

class IPurchaseHandlersRegistry {
public:
    virtual ~IPurchaseHandlersRegistry() = default;
    virtual void RegisterPurchaseHandler(std::shared_ptr<IPurchaseHandler> handler) = 0;
    // The handlers of exactly this class, in registration order.
    virtual std::vector<std::shared_ptr<IPurchaseHandler>>
    GetPurchaseHandlers(std::type_index purchaseType) = 0;
};

// The name of a purchase record the type registry does not hold, handed in by the package above
// that defines it (the shop's coin purchase).
struct PurchaseRecordName {
    std::type_index Type;
    std::string Name;
};

// Raises the argument error of a class nobody handles; the name comes from the type registry, or
// from the record names it was given.
class PurchaseHandlersRegistry final : public IPurchaseHandlersRegistry {
public:
    explicit PurchaseHandlersRegistry(std::vector<PurchaseRecordName> recordNames = {})
        : recordNames_(std::move(recordNames)) {}
    void RegisterPurchaseHandler(std::shared_ptr<IPurchaseHandler> handler) override;
    std::vector<std::shared_ptr<IPurchaseHandler>> GetPurchaseHandlers(std::type_index purchaseType) override;

private:
    std::vector<std::shared_ptr<IPurchaseHandler>> handlers_;
    std::vector<PurchaseRecordName> recordNames_;
};

struct StorePurchaseOffer {
    std::shared_ptr<const Purchasing::Purchase> Purchase;
    std::vector<std::shared_ptr<ISupportingStore>> Stores;
};

struct StorePurchaseResult {
    std::string StoreId;
    std::shared_ptr<const Purchasing::Purchase> Purchase;
};

struct StoreResolverResult {
    std::shared_ptr<IPurchaseHandler> PurchaseHandler;
    std::shared_ptr<const Purchasing::Purchase> Purchase;
};

// Chooses among several stores; an empty result means none was chosen.
class IStorePurchaseResolver {
public:
    virtual ~IStorePurchaseResolver() = default;
    virtual Fibers::Routine
    Resolve(std::shared_ptr<StorePurchaseOffer> offer,
            std::shared_ptr<Fibers::EnumeratorResult<std::optional<StorePurchaseResult>>> result) = 0;
};

// The first listed store, at once.
class DefaultStorePurchaseResolver final : public IStorePurchaseResolver {
public:
    Fibers::Routine
    Resolve(std::shared_ptr<StorePurchaseOffer> offer,
            std::shared_ptr<Fibers::EnumeratorResult<std::optional<StorePurchaseResult>>> result) override;
};

// Made per purchase: one handler is taken as it is, one supporting store likewise, otherwise the
// store resolver decides.
class PurchaseHandlerResolver {
public:
    explicit PurchaseHandlerResolver(std::shared_ptr<IStorePurchaseResolver> storeResolver)
        : storeResolver_(std::move(storeResolver)) {}
    Fibers::Routine
    Resolve(std::shared_ptr<const Purchasing::Purchase> purchase,
            std::vector<std::shared_ptr<IPurchaseHandler>> handlers,
            std::shared_ptr<Fibers::EnumeratorResult<std::optional<StoreResolverResult>>> result);

private:
    std::shared_ptr<IStorePurchaseResolver> storeResolver_;
};

// Free purchases succeed at once.
class FreePurchaseHandler final : public IPurchaseHandler {
public:
    std::type_index PurchaseType() const override { return typeid(FreePurchase); }
    Fibers::Routine
    Purchase(std::string economyChangeId, std::shared_ptr<const Purchasing::Purchase> purchase,
             std::optional<std::string> analyticsTag,
             std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) override;
};

// The text the argument error and the handler lookup name a purchase class by: the type registry's
// name, this package's own records', then those of `recordNames`; "UnknownPurchase" for none.
std::string PurchaseClassName(std::type_index type, const std::vector<PurchaseRecordName>& recordNames = {});

} // namespace KorvaneModules::Purchasing
