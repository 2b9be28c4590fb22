/*
 * Declares the two halves of an item exchange, taking the price and handing over the products,
 * plus the id that links their events. A caller makes one id per change with IGameEconomyId,
 * passes it to Process or Deliver, and then uses the same id for the analytics events. Expected
 * failures come back in small result structs. The two services keep no state of their own beyond
 * the shared pointers they are built with.
 */
#pragma once

#include "economy/purchasing/IShop.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::GameItems {
class IGameItemsDistributor;
}

namespace KorvaneModules::Purchasing {

// The id that ties one change's economy event to its item and purchase events.
class IGameEconomyId {
public:
    virtual ~IGameEconomyId() = default;
    virtual std::string Create() = 0;
};

// Makes a new GUID on each call, so ids need no counter or shared state.
class GuidGameEconomyId final : public IGameEconomyId {
public:
    std::string Create() override;
};

// A default-built value means success without a message; Failed fills both fields for the caller
// to inspect.
struct PaymentResult {
    TransactionCode result = TransactionCode::Success;
    std::optional<std::string> errorMessage;
    static PaymentResult Success() { return {}; }
    static PaymentResult Failed(TransactionCode code, std::string message) {
        return {code, std::move(message)};
    }
};

struct DeliveryResult {
    std::optional<std::string> ErrorMessage;
    // Only a non-empty message marks a failure, so Failed must be given real text: Failed("no
    // space") gives false here, while an unset or empty message gives true.
    bool Succeeded() const { return !ErrorMessage || ErrorMessage->empty(); }
    static DeliveryResult Success() { return {}; }
    static DeliveryResult Failed(std::string message) { return {std::move(message)}; }
};

class IPaymentService {
public:
    virtual ~IPaymentService() = default;
    // Callers take a code other than Success to mean that nothing was withdrawn; SpendItem then
    // logs no change.
    virtual PaymentResult Process(const std::string& economyChangedId,
                                  const GameItems::GameItemAmount& gameItem, const Context& context) = 0;
    // Reads the current amount; the analytics reporter calls it after a change to fill in the new
    // total.
    virtual std::int32_t GetAmount(const GameItems::GameItemId& id) = 0;
};

class IProductDeliveryService {
public:
    virtual ~IProductDeliveryService() = default;
    // May fail by its result or by an exception; the purchase flow handles both.
    virtual DeliveryResult Deliver(const std::string& economyChangedId,
                                   const std::vector<GameItems::GameItemAmount>& products,
                                   const Context& context) = 0;
};

// Withdraws prices paid in game items; asks the handle test before the withdraw test, so an
// unknown domain is always UnsupportedItem.
class GameItemPaymentService final : public IPaymentService {
public:
    explicit GameItemPaymentService(std::shared_ptr<GameItems::IGameItemsDistributor> distributor)
        : distributor_(std::move(distributor)) {}
    PaymentResult Process(const std::string& economyChangedId, const GameItems::GameItemAmount& gameItem,
                          const Context& context) override;
    std::int32_t GetAmount(const GameItems::GameItemId& id) override;

private:
    std::shared_ptr<GameItems::IGameItemsDistributor> distributor_;
};

// Hands rewards to the distributor; items no consumer takes are dropped and reported as the client
// error "GameItemsNotSupported", so delivery itself never fails.
class GameItemsDeliveryService final : public IProductDeliveryService {
public:
    GameItemsDeliveryService(std::shared_ptr<GameItems::IGameItemsDistributor> distributor,
                             std::shared_ptr<::KorvaneModules::Analytics::IAnalytics> analytics)
        : distributor_(std::move(distributor)), analytics_(std::move(analytics)) {}
    DeliveryResult Deliver(const std::string& economyChangedId,
                           const std::vector<GameItems::GameItemAmount>& products,
                           const Context& context) override;

private:
    std::shared_ptr<GameItems::IGameItemsDistributor> distributor_;
    // May be null; unsupported items then go unreported.
    std::shared_ptr<::KorvaneModules::Analytics::IAnalytics> analytics_;
};

} // namespace KorvaneModules::Purchasing
