/*
 * Declares the contracts between code that grants or spends items and the consumers that keep
 * them. Withdrawing and counting are interfaces apart from the consumer's, so a consumer can offer
 * either, both or neither. The registry finds a consumer by its domain text, and the distributor
 * is the single front for handing out, withdrawing and counting amounts. A second pair of
 * interfaces serves callers that still pass GameItem and PurchaseInfoDto.
 */
#pragma once

#include "economy/game_items/GameItemAmount.h"
#include "economy/game_items/GameItemsPackage.h"
#include "platform/system/Exceptions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::GameItems {

// Keeps the items of one domain.
class IGameItemConsumer {
public:
    virtual ~IGameItemConsumer() = default;
    virtual const std::string& DomainId() const = 0;
    // True when the consumer took the amount.
    virtual bool TryConsumeGameItem(const GameItemAmount& amount,
                                    const std::optional<std::string>& descriptionOfOrigin) = 0;
    virtual std::vector<GameItemAmount> GetAllGameItems() = 0;
};

class IWithdrawable {
public:
    virtual ~IWithdrawable() = default;
    virtual bool CanWithdraw(const GameItemAmount& amount) = 0;
    // Returns no result, so CanWithdraw is the call that tells beforehand whether the amount can
    // be taken.
    virtual void Withdraw(const GameItemAmount& amount) = 0;
};

class ICountable {
public:
    virtual ~ICountable() = default;
    virtual std::int32_t GetAmount(const GameItemId& id) = 0;
};

class IGameItemConsumerRegistry {
public:
    virtual ~IGameItemConsumerRegistry() = default;
    virtual void Register(std::shared_ptr<IGameItemConsumer> consumer) = 0;
    // The domain is plain text here, though an id's may be absent; GameItemId::DomainName turns
    // that case into empty text.
    virtual std::shared_ptr<IGameItemConsumer> TryGetConsumer(const std::string& domainId) const = 0;
    virtual std::vector<std::shared_ptr<IGameItemConsumer>> GetAll() const = 0;
};

// Routes amounts to the consumers of their domains.
class IGameItemsDistributor {
public:
    virtual ~IGameItemsDistributor() = default;
    virtual bool CanHandle(const GameItemAmount& amount) = 0;
    virtual void Distribute(const GameItemsDistributionPackage& package) = 0;
    // Carries no origin description, so use the package form when the origin matters to the
    // consumer.
    virtual void Distribute(const std::vector<GameItemAmount>& items) = 0;
    virtual bool CanWithdraw(const GameItemAmount& amount) = 0;
    virtual void Withdraw(const GameItemAmount& amount) = 0;
    // -1 for a domain without a countable consumer.
    virtual std::int32_t GetAmount(const GameItemId& id) = 0;
    virtual std::vector<GameItemAmount> GetAllGameItems() = 0;
};

// Older feature-side item handling, still served by the distributor.
class ISupportedGameItems {
public:
    virtual ~ISupportedGameItems() = default;
    virtual bool IsItemSupported(const GameItem& item) = 0;
    virtual void GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) = 0;
};

class ISupportedGameItemsRegistry {
public:
    virtual ~ISupportedGameItemsRegistry() = default;
    virtual void RegisterSupportedGameItems(std::shared_ptr<ISupportedGameItems> supported) = 0;
    virtual void GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) = 0;
};

// A type of its own, so that callers can catch this case apart from other System::Exception
// errors.
class MissingConsumerException : public System::Exception {
public:
    explicit MissingConsumerException(const std::string& message) : System::Exception(message) {}
};

} // namespace KorvaneModules::GameItems
