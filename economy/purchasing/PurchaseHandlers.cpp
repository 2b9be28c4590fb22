/*
 * Finds who takes the payment for a purchase. The registry first lists the handlers of the
 * purchase's exact class, then PurchaseHandlerResolver narrows them to one, asking the store
 * resolver only when the choice is still open. Results come back through shared boxes filled by
 * the routines, so a caller has to run a routine to its end before reading its box.
 */
#include "economy/purchasing/PurchaseHandlers.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/purchasing/IAPPurchase.h"
#include "platform/system/Exceptions.h"

namespace KorvaneModules::Purchasing {

std::string PurchaseClassName(std::type_index type, const std::vector<PurchaseRecordName>& recordNames) {
    if (const auto* info = ReflectionUtilities::TypeRegistry::Default().Find(type)) return info->Name();
    // The kinds of purchase are records, not registered types.
    if (type == typeid(FreePurchase)) return "FreePurchase";
    if (type == typeid(IAPPurchasing::IAPPurchase)) return "IAPPurchase";
    if (type == typeid(Purchasing::Purchase)) return "Purchase";
    // Consulted last, so a supplied name cannot replace one from the type registry or the built-in
    // ones above.
    for (const auto& record : recordNames)
        if (record.Type == type) return record.Name;
    return "UnknownPurchase";
}

void PurchaseHandlersRegistry::RegisterPurchaseHandler(std::shared_ptr<IPurchaseHandler> handler) {
    // A null handler is dropped here, which lets the lookup call each stored handler without a
    // check.
    if (handler) handlers_.push_back(std::move(handler));
}

std::vector<std::shared_ptr<IPurchaseHandler>>
PurchaseHandlersRegistry::GetPurchaseHandlers(std::type_index purchaseType) {
    std::vector<std::shared_ptr<IPurchaseHandler>> found;
    // Types are compared for equality, so a handler for the base Purchase is not found for a
    // derived class.
    for (const auto& handler : handlers_)
        if (handler->PurchaseType() == purchaseType) found.push_back(handler);
    // Because of this throw, a returned list holds at least one handler.
    if (found.empty())
        throw ::System::ArgumentException("Purchase handler with currency type `" +
                                          PurchaseClassName(purchaseType, recordNames_) +
                                          "` could not be found");
    return found;
}

Fibers::Routine DefaultStorePurchaseResolver::Resolve(
    std::shared_ptr<StorePurchaseOffer> offer,
    std::shared_ptr<Fibers::EnumeratorResult<std::optional<StorePurchaseResult>>> result) {
    // With no usable first store the result stays empty, which the caller reads as no choice made.
    // Later stores are not tried when the first is null.
    if (offer && !offer->Stores.empty() && offer->Stores.front())
        result->value = StorePurchaseResult{offer->Stores.front()->StoreId(), offer->Purchase};
    co_return;
}

Fibers::Routine PurchaseHandlerResolver::Resolve(
    std::shared_ptr<const Purchasing::Purchase> purchase,
    std::vector<std::shared_ptr<IPurchaseHandler>> handlers,
    std::shared_ptr<Fibers::EnumeratorResult<std::optional<StoreResolverResult>>> result) {
    // A sole handler is taken without asking whether it supports the purchase, so it need not be a
    // store at all.
    if (handlers.size() == 1) {
        result->value = StoreResolverResult{handlers.front(), purchase};
        co_return;
    }
    // The two lists run in parallel: the same index means the same object, seen as a store and as
    // a handler.
    std::vector<std::shared_ptr<ISupportingStore>> stores;
    std::vector<std::shared_ptr<IPurchaseHandler>> storeHandlers;
    for (const auto& handler : handlers) {
        // Among several handlers, only those that are also stores stay in the running. The
        // purchase is dereferenced here, so it must not be null.
        auto store = std::dynamic_pointer_cast<ISupportingStore>(handler);
        if (store && store->SupportsPurchase(*purchase)) {
            stores.push_back(store);
            storeHandlers.push_back(handler);
        }
    }
    if (stores.size() == 1) {
        result->value = StoreResolverResult{storeHandlers.front(), purchase};
        co_return;
    }
    // Reached with two or more supporting stores, and also with none; the resolver then receives
    // an empty offer.
    auto offer = std::make_shared<StorePurchaseOffer>(StorePurchaseOffer{purchase, stores});
    auto chosen = std::make_shared<Fibers::EnumeratorResult<std::optional<StorePurchaseResult>>>();
    if (storeResolver_) co_yield storeResolver_->Resolve(offer, chosen);
    if (!chosen->value) co_return;
    // The purchase comes from the store resolver's answer, which may hold a different one from
    // that offered. The handler starts as null and stays so if the chosen id matches no store, so
    // a filled result can still lack a handler.
    StoreResolverResult resolution{nullptr, chosen->value->Purchase};
    for (std::size_t i = 0; i < stores.size(); ++i) {
        if (stores[i]->StoreId() == chosen->value->StoreId) {
            resolution.PurchaseHandler = storeHandlers[i];
            break;
        }
    }
    result->value = std::move(resolution);
}

Fibers::Routine
FreePurchaseHandler::Purchase(std::string /*economyChangeId*/,
                              std::shared_ptr<const Purchasing::Purchase> /*purchase*/,
                              std::optional<std::string> /*analyticsTag*/,
                              std::shared_ptr<Fibers::EnumeratorResult<CompletedPurchaseResult>> result) {
    // No price is taken and the box is filled at once, so a free purchase is never left pending.
    result->value = CompletedPurchaseResult::SuccessfulPurchaseResult();
    co_return;
}

} // namespace KorvaneModules::Purchasing
