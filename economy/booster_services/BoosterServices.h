#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

// What the rest of the game asks of one game core's boosters.
namespace KorvaneModules::Boosters {

enum class BoosterActivationMode : std::int32_t { PreLevel = 0, InGame = 1 };
enum class BoosterSelectionSource : std::int32_t { Normal = 0, Unlimited = 1, Free = 2 };
enum class BoosterPurchaseResult : std::int32_t { Purchased = 0, Cancelled = 1 };

class IBooster {
public:
    virtual ~IBooster() = default;
    virtual std::string Id() const = 0;
    virtual BoosterActivationMode ActivationMode() const = 0;
    virtual std::int32_t GetAmount() const = 0;
    virtual std::int32_t GetFreeAmount() const = 0;
    virtual bool HasUnlimited() const = 0;
};

struct BoosterRunRequest {
    std::shared_ptr<IBooster> Booster;
    bool ShouldSpend = false;
};

// A booster's effect on the board, as its game core registers it.
class IRunnableBooster {
public:
    virtual ~IRunnableBooster() = default;
};

using BoosterPredicate = std::function<bool(const std::shared_ptr<IBooster>&)>;

class IBoosterInventory {
public:
    virtual ~IBoosterInventory() = default;
    virtual std::int32_t GetAmount(const std::string& boosterId) = 0;
    virtual bool IsUnlimited(const std::string& boosterId) = 0;
    virtual float GetUnlimitedTimeRemainingSeconds(const std::string& boosterId) = 0;
    virtual void Add(const std::string& boosterId, std::int32_t amount) = 0;
    virtual bool TrySpend(const std::string& boosterId) = 0;
};

class IBoosterPurchaseService {
public:
    virtual ~IBoosterPurchaseService() = default;
    virtual bool CanAfford(const std::shared_ptr<IBooster>& booster) = 0;
    virtual void Purchase(const std::shared_ptr<IBooster>& booster) = 0;
};

class IBoosterUnlockChecker {
public:
    virtual ~IBoosterUnlockChecker() = default;
    virtual bool IsUnlocked(const std::string& boosterId) = 0;
};

class IBoosterRunner {
public:
    virtual ~IBoosterRunner() = default;
    virtual Fibers::Routine Run(BoosterRunRequest request) = 0;
};

class IBoostersDatabase {
public:
    virtual ~IBoostersDatabase() = default;
    virtual std::vector<std::shared_ptr<IBooster>> GetAllBoosters() = 0;
    virtual std::shared_ptr<IBooster> GetBooster(const std::string& boosterId) = 0;
    virtual std::shared_ptr<IBooster> Find(const BoosterPredicate& predicate) = 0;
    virtual std::vector<std::shared_ptr<IBooster>> FindAll(const BoosterPredicate& predicate) = 0;
};

// The boosters chosen for the next level.
class IBoosterSelector {
public:
    virtual ~IBoosterSelector() = default;
    virtual void Select(const std::string& boosterId, BoosterSelectionSource source) = 0;
    virtual void Deselect(const std::string& boosterId) = 0;
    virtual bool IsSelected(const std::string& boosterId) = 0;
    virtual BoosterSelectionSource GetSelectionSource(const std::string& boosterId) = 0;
    virtual std::vector<std::string> GetSelectedBoosters() = 0;
    virtual void Clear() = 0;
};

class IBoosters : public virtual IBoosterInventory,
                  public virtual IBoosterPurchaseService,
                  public virtual IBoosterUnlockChecker,
                  public virtual IBoosterRunner,
                  public virtual IBoostersDatabase,
                  public virtual IBoosterSelector {};

class IBoosterRegistry {
public:
    virtual ~IBoosterRegistry() = default;
    virtual void Register(std::shared_ptr<IBooster> booster) = 0;
    virtual std::shared_ptr<IBooster> Get(const std::string& boosterId) = 0;
    virtual std::vector<std::shared_ptr<IBooster>> GetAll() = 0;
    virtual std::shared_ptr<IBooster> Find(const BoosterPredicate& predicate) = 0;
    virtual std::vector<std::shared_ptr<IBooster>> FindAll(const BoosterPredicate& predicate) = 0;
};

class IBoosterRunnableRegistry {
public:
    virtual ~IBoosterRunnableRegistry() = default;
    virtual void Register(const std::string& boosterId, std::shared_ptr<IRunnableBooster> runnable) = 0;
    virtual std::shared_ptr<IRunnableBooster> Get(const std::string& boosterId) = 0;
};

class IBoosterButton {
public:
    virtual ~IBoosterButton() = default;
};

class IBoosterButtonController {
public:
    virtual ~IBoosterButtonController() = default;
    virtual Engine::Signal<const std::shared_ptr<IBooster>&>& Clicked() = 0;
    virtual void Setup() = 0;
    virtual void TearDown() = 0;
};

class IBoosterButtonControllerFactory {
public:
    virtual ~IBoosterButtonControllerFactory() = default;
    virtual std::shared_ptr<IBoosterButtonController> Create(std::shared_ptr<IBoosterButton> button,
                                                             std::shared_ptr<IBooster> booster) = 0;
};

class IRefillBoosterFlowRunner {
public:
    virtual ~IRefillBoosterFlowRunner() = default;
    virtual Fibers::Routine Run(std::shared_ptr<IBooster> booster,
                                std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) = 0;
};

class IBoosterButtonPrefabProvider {
public:
    virtual ~IBoosterButtonPrefabProvider() = default;
    virtual std::shared_ptr<Engine::GameObject> PreLevelButtonPrefab() = 0;
};

// One game core's booster services.
class IBoosterServices {
public:
    virtual ~IBoosterServices() = default;
    virtual std::shared_ptr<IBoosters> Boosters() = 0;
    virtual std::shared_ptr<IRefillBoosterFlowRunner> RefillBoosterFlowRunner() = 0;
    virtual std::shared_ptr<IBoosterRegistry> BoosterRegistry() = 0;
    virtual std::shared_ptr<IBoosterRunnableRegistry> BoosterRunnableRegistry() = 0;
    virtual std::shared_ptr<IBoosterButtonControllerFactory> BoosterButtonControllerFactory() = 0;
    virtual std::shared_ptr<IBoosterSelector> BoosterSelector() = 0;
    virtual std::shared_ptr<Engine::GameObject> PreLevelBoosterButtonPrefab() = 0;
};

class IPlayerLevelProvider {
public:
    virtual ~IPlayerLevelProvider() = default;
    virtual std::int32_t CurrentLevel() = 0;
};

class IBoosterFreeAmountProvider {
public:
    virtual ~IBoosterFreeAmountProvider() = default;
    virtual std::int32_t GetFreeAmount(const std::string& boosterId) = 0;
};

class DefaultBoosterFreeAmountProvider final : public IBoosterFreeAmountProvider {
public:
    std::int32_t GetFreeAmount(const std::string&) override { return 0; }
};

// The services of a game core that has no boosters: nothing owned, nothing found, nothing done.
class NoBoosterServices final : public IBoosterServices {
public:
    static const std::shared_ptr<NoBoosterServices>& Instance();

    std::shared_ptr<IBoosters> Boosters() override;
    std::shared_ptr<IRefillBoosterFlowRunner> RefillBoosterFlowRunner() override;
    std::shared_ptr<IBoosterRegistry> BoosterRegistry() override;
    std::shared_ptr<IBoosterRunnableRegistry> BoosterRunnableRegistry() override;
    std::shared_ptr<IBoosterButtonControllerFactory> BoosterButtonControllerFactory() override;
    std::shared_ptr<IBoosterSelector> BoosterSelector() override;
    std::shared_ptr<Engine::GameObject> PreLevelBoosterButtonPrefab() override { return nullptr; }
};

} // namespace KorvaneModules::Boosters
