/*
 * Lets code that knows nothing of separate games use the ordinary booster interfaces while the
 * selected game's services do the work. Two registries hold what the game cores supply: booster
 * services and player-level providers, each by game id. The facades share one
 * SelectedGameBoosterServicesProvider, which joins the current selection with the services
 * registry on every call. They hold no booster state of their own, so amounts, selections and
 * registered boosters belong to the services behind them. The composer builds this set and
 * publishes the registry that game cores fill.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "economy/booster_services/BoosterServices.h"
#include "game/games_hub/GameId.h"

#include <map>
#include <memory>
#include <vector>

namespace KorvaneModules::GamesHub {
class ISelectedGameProvider;
}

namespace KorvaneModules::GamesHub::Boosters {

using KorvaneModules::Boosters::IBoosterServices;

// Each game core's booster services, under its game id.
class IGameBoosterServicesRegistry {
public:
    virtual ~IGameBoosterServicesRegistry() = default;
    // Throws an argument error for the none id; absent services are the neutral ones.
    virtual void Register(const GameId& gameId, std::shared_ptr<IBoosterServices> services) = 0;
    // The neutral services for a game that registered none.
    virtual std::shared_ptr<IBoosterServices> Get(const GameId& gameId) = 0;
    // Returns false and sets services to null for a game that did not register; unlike Get, it
    // does not substitute the neutral services.
    virtual bool TryGet(const GameId& gameId, std::shared_ptr<IBoosterServices>& services) = 0;
};

// Holds one entry per game; the last registration wins.
class GameBoosterServicesRegistry final : public IGameBoosterServicesRegistry {
public:
    void Register(const GameId& gameId, std::shared_ptr<IBoosterServices> services) override;
    std::shared_ptr<IBoosterServices> Get(const GameId& gameId) override;
    bool TryGet(const GameId& gameId, std::shared_ptr<IBoosterServices>& services) override;

private:
    // Register turns a null into the neutral services before storing, so readers use the entries
    // without checking them.
    std::map<GameId, std::shared_ptr<IBoosterServices>> servicesByGameId_;
};

// Which player level each game core unlocks its boosters by.
class IGameBoosterPlayerLevelRegistry {
public:
    virtual ~IGameBoosterPlayerLevelRegistry() = default;
    // Each game appears once, in the order of first registration.
    virtual const std::vector<GameId>& RegisteredGameIds() const = 0;
    // Registering a game again replaces its provider.
    virtual void RegisterGame(const GameId& gameId,
                              std::shared_ptr<KorvaneModules::Boosters::IPlayerLevelProvider> provider) = 0;
    // 0 for an empty id or a game without a provider.
    virtual std::int32_t GetCurrentLevel(const GameId& gameId) = 0;
};

// Asks the provider at each query and stores no level, so the result follows the provider's
// current value.
class GameBoosterPlayerLevelRegistry final : public IGameBoosterPlayerLevelRegistry {
public:
    const std::vector<GameId>& RegisteredGameIds() const override { return registeredGameIds_; }
    void RegisterGame(const GameId& gameId,
                      std::shared_ptr<KorvaneModules::Boosters::IPlayerLevelProvider> provider) override;
    std::int32_t GetCurrentLevel(const GameId& gameId) override;

private:
    // Entries may be null, since RegisterGame stores what it is given; GetCurrentLevel checks for
    // that.
    std::map<GameId, std::shared_ptr<KorvaneModules::Boosters::IPlayerLevelProvider>> providerByGame_;
    std::vector<GameId> registeredGameIds_;
};

// The selected game's services, looked up at every use.
class SelectedGameBoosterServicesProvider {
public:
    SelectedGameBoosterServicesProvider(std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                                        std::shared_ptr<IGameBoosterServicesRegistry> registry)
        : selectedGameProvider_(std::move(selectedGameProvider)), registry_(std::move(registry)) {}
    // Returns an owning pointer, so the services live through the caller's expression even if the
    // game is registered anew meanwhile. Keeping the pointer longer ties the caller to the game
    // selected at that time.
    std::shared_ptr<IBoosterServices> Current() const;

private:
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    // Shared with the composer's public field, so a registration made there is visible here at
    // once.
    std::shared_ptr<IGameBoosterServicesRegistry> registry_;
};

using ServicesProvider = std::shared_ptr<const SelectedGameBoosterServicesProvider>;
using KorvaneModules::Boosters::BoosterMetaDataPredicate;
using KorvaneModules::Boosters::BoosterPredicate;
using KorvaneModules::Boosters::BoosterPurchaseResult;
using KorvaneModules::Boosters::BoosterRunRequest;
using KorvaneModules::Boosters::BoosterSelectionSource;
using KorvaneModules::Boosters::IBooster;
using KorvaneModules::Boosters::IBoosterMetaData;

// Joins two parts of the services behind one interface: amounts, purchases, metadata and runs go
// to the boosters object, while selection calls go to the selector.
class SelectedGameBoosters final : public KorvaneModules::Boosters::IBoosters {
public:
    explicit SelectedGameBoosters(ServicesProvider services) : services_(std::move(services)) {}

    std::int32_t GetAmount(const std::string& boosterId) override;
    // Like the amount, the unlimited state is that of the selected game, so the answer may differ
    // after a change of game.
    bool IsUnlimited(const std::string& boosterId) override;
    float GetUnlimitedTimeRemainingSeconds(const std::string& boosterId) override;
    void Add(const std::string& boosterId, std::int32_t amount) override;
    bool TrySpend(const std::string& boosterId) override;
    bool CanAfford(const std::shared_ptr<IBooster>& booster) override;
    // The purchase is made with the services of the game selected at the call, so check CanAfford
    // under the same selection.
    void Purchase(const std::shared_ptr<IBooster>& booster) override;
    bool IsUnlocked(const std::string& boosterId) override;
    // Finds the selected game's runner when first stepped, not when asked.
    Fibers::Routine Run(BoosterRunRequest request) override;
    std::vector<std::shared_ptr<IBoosterMetaData>> GetAllBoosters() override;
    std::shared_ptr<IBoosterMetaData> GetBooster(const std::string& boosterId) override;
    std::shared_ptr<IBoosterMetaData> Find(const BoosterMetaDataPredicate& predicate) override;
    std::vector<std::shared_ptr<IBoosterMetaData>>
    FindAll(const BoosterMetaDataPredicate& predicate) override;
    // The selection is the services' own selector's, not the boosters object's.
    void Select(const std::string& boosterId, BoosterSelectionSource source) override;
    void Deselect(const std::string& boosterId) override;
    bool IsSelected(const std::string& boosterId) override;
    BoosterSelectionSource GetSelectionSource(const std::string& boosterId) override;
    std::vector<std::string> GetSelectedBoosters() override;
    void Clear() override;

private:
    // Shared with the other facades, so within one selection they all resolve the same game's
    // services.
    ServicesProvider services_;
};

// Shows one game's boosters at a time: a booster registered while one game is selected is looked
// up in another game's registry after a change.
class SelectedGameBoosterRegistry final : public KorvaneModules::Boosters::IBoosterRegistry {
public:
    explicit SelectedGameBoosterRegistry(ServicesProvider services) : services_(std::move(services)) {}
    void Register(std::shared_ptr<IBooster> booster) override;
    std::shared_ptr<IBooster> Get(const std::string& boosterId) override;
    std::vector<std::shared_ptr<IBooster>> GetAll() override;
    std::shared_ptr<IBooster> Find(const BoosterPredicate& predicate) override;
    std::vector<std::shared_ptr<IBooster>> FindAll(const BoosterPredicate& predicate) override;

private:
    ServicesProvider services_;
};

// Pairs booster ids with their runnables in the selected game's registry, so the same id can lead
// to different runnables in different games.
class SelectedGameBoosterRunnableRegistry final : public KorvaneModules::Boosters::IBoosterRunnableRegistry {
public:
    explicit SelectedGameBoosterRunnableRegistry(ServicesProvider services)
        : services_(std::move(services)) {}
    void Register(const std::string& boosterId,
                  std::shared_ptr<KorvaneModules::Boosters::IRunnableBooster> runnable) override;
    std::shared_ptr<KorvaneModules::Boosters::IRunnableBooster> Get(const std::string& boosterId) override;

private:
    ServicesProvider services_;
};

// Lets shared screens ask for button controllers without knowing the game; the selected game's
// factory decides which controller is built.
class SelectedGameBoosterButtonControllerFactory final
    : public KorvaneModules::Boosters::IBoosterButtonControllerFactory {
public:
    explicit SelectedGameBoosterButtonControllerFactory(ServicesProvider services)
        : services_(std::move(services)) {}
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonController>
    Create(std::shared_ptr<KorvaneModules::Boosters::IBoosterButton> button,
           std::shared_ptr<IBooster> booster) override;

private:
    ServicesProvider services_;
};

// Hands a refill to the selected game's own flow, which receives the caller's result holder
// unchanged.
class SelectedGameRefillBoosterFlowRunner final : public KorvaneModules::Boosters::IRefillBoosterFlowRunner {
public:
    explicit SelectedGameRefillBoosterFlowRunner(ServicesProvider services)
        : services_(std::move(services)) {}
    // Finds the selected game's flow when first stepped, not when asked.
    Fibers::Routine Run(std::shared_ptr<IBooster> booster,
                        std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) override;

private:
    ServicesProvider services_;
};

// Reads the prefab from the services at each call, so a screen built after a change of game gets
// the new game's button.
class SelectedGameBoosterButtonPrefabProvider final
    : public KorvaneModules::Boosters::IBoosterButtonPrefabProvider {
public:
    explicit SelectedGameBoosterButtonPrefabProvider(ServicesProvider services)
        : services_(std::move(services)) {}
    std::shared_ptr<Engine::GameObject> PreLevelButtonPrefab() override;

private:
    ServicesProvider services_;
};

// Creates the objects and exposes them under their interfaces. Only the registry is meant for game
// cores to fill; the rest read through it.
class SelectedGameBoostersSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // Takes the selection source as the sole dependency; the services registry is created inside
    // and starts empty.
    explicit SelectedGameBoostersSystemComposer(std::shared_ptr<ISelectedGameProvider> selectedGameProvider);

    // Must be filled by each game core that has boosters; until then that game gets the neutral
    // services.
    std::shared_ptr<IGameBoosterServicesRegistry> gameBoosterServicesRegistry;
    std::shared_ptr<KorvaneModules::Boosters::IBoosters> boosters;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> boosterRegistry;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterRunnableRegistry> boosterRunnableRegistry;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> boosterButtonControllerFactory;
    std::shared_ptr<KorvaneModules::Boosters::IRefillBoosterFlowRunner> refillBoosterFlowRunner;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonPrefabProvider> boosterButtonPrefabProvider;
};

} // namespace KorvaneModules::GamesHub::Boosters
