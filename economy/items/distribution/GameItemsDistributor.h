/*
 * Declares the routing of game items to their handlers in two layers that share the
 * IGameItemsDistributor interface. The inner layer chooses a consumer by domain from a registry;
 * the outer one offers grants to the supported-items handlers first and passes the remainder
 * inwards. GameItemsSystem owns the assembled objects and exposes them as interfaces.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemConsumers.h"
#include "platform/system/OrderedMap.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::GameItems {

// One consumer per domain (ordinal), kept in registration order.
class GameItemConsumerRegistry final : public IGameItemConsumerRegistry {
public:
    // Throws System::ArgumentException when the domain is already taken.
    void Register(std::shared_ptr<IGameItemConsumer> consumer) override;
    std::shared_ptr<IGameItemConsumer> TryGetConsumer(const std::string& domainId) const override;
    std::vector<std::shared_ptr<IGameItemConsumer>> GetAll() const override;

private:
    System::OrderedMap<std::string, std::shared_ptr<IGameItemConsumer>> consumers_;
};

// Routes by domain; refused and unroutable amounts are dropped silently (the shop logs them first).
class GameItemsDistributor final : public IGameItemsDistributor {
public:
    explicit GameItemsDistributor(std::shared_ptr<IGameItemConsumerRegistry> registry)
        : registry_(std::move(registry)) {}

    bool CanHandle(const GameItemAmount& amount) override;
    void Distribute(const GameItemsDistributionPackage& package) override;
    void Distribute(const std::vector<GameItemAmount>& items) override;
    bool CanWithdraw(const GameItemAmount& amount) override;
    void Withdraw(const GameItemAmount& amount) override;
    std::int32_t GetAmount(const GameItemId& id) override;
    std::vector<GameItemAmount> GetAllGameItems() override;

private:
    // Both public overloads end here; origin is handed to each consumer and appears in the warning
    // for a skipped item.
    void Distribute(const std::vector<GameItemAmount>& items, const std::optional<std::string>& origin);

    // Shared with whoever registers consumers, and asked anew on each call, so a late registration
    // takes effect at once.
    std::shared_ptr<IGameItemConsumerRegistry> registry_;
};

// The distributor every caller gets: serves the older supported-items handlers first.
class LegacyGameItemsDistributor final : public IGameItemsDistributor,
                                         public ISupportedGameItemsRegistry,
                                         public IWithdrawable {
public:
    explicit LegacyGameItemsDistributor(std::shared_ptr<GameItemsDistributor> distributor)
        : distributor_(std::move(distributor)) {}

    bool CanHandle(const GameItemAmount& amount) override;
    void Distribute(const GameItemsDistributionPackage& package) override;
    void Distribute(const std::vector<GameItemAmount>& items) override;
    bool CanWithdraw(const GameItemAmount& amount) override;
    // Where both IGameItemsDistributor and IWithdrawable declare this method, the one override
    // serves both.
    void Withdraw(const GameItemAmount& amount) override { distributor_->Withdraw(amount); }
    std::int32_t GetAmount(const GameItemId& id) override { return distributor_->GetAmount(id); }
    std::vector<GameItemAmount> GetAllGameItems() override { return distributor_->GetAllGameItems(); }

    void RegisterSupportedGameItems(std::shared_ptr<ISupportedGameItems> supported) override;
    // Also the common end of both Distribute overloads, so a direct call is split between handlers
    // and consumers in the same way.
    void GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) override;

private:
    bool AnySupports(const GameItem& item) const;

    std::shared_ptr<GameItemsDistributor> distributor_;
    // Kept in registration order, which is the order in which handlers are given items. Nothing
    // filters duplicates: a handler registered twice is given each grant twice.
    std::vector<std::shared_ptr<ISupportedGameItems>> supported_;
};

// The constructor fills all three fields, and the last two share one object; replacing just one of
// them would part the handlers from the distributor that uses them.
class GameItemsSystem final : public SystemComposition::ISystemComposer {
public:
    GameItemsSystem();

    std::shared_ptr<IGameItemConsumerRegistry> gameItemConsumerRegistry;
    std::shared_ptr<IGameItemsDistributor> gameItemsDistributor;
    std::shared_ptr<ISupportedGameItemsRegistry> supportedGameItemsRegistry;
};

void RegisterGameItemsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::GameItems
