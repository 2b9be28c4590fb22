/*
 * Defines the outward face of the booster system: a facade over the separate services, the bundle
 * that one game core receives, and the factory that makes it. A call to IBoosters goes through the
 * facade to the inventory, purchase service, unlock checker, runner, database or selector. The
 * factory holds the application-wide services and takes what differs between game cores, namely
 * level, free amounts and database, as arguments of Create. Whoever calls Create must keep the
 * returned bundle, since it owns the listeners for analytics, stock changes and first-time play.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/boosters/BoosterButtons.h"
#include "economy/boosters/BoosterInventory.h"
#include "economy/boosters/BoosterModel.h"
#include "economy/boosters/BoosterSelection.h"
#include "economy/boosters/RefillBoosterView.h"

#include <memory>

namespace KorvaneModules::Boosters {

// Every member forwarded unchanged to the part that owns it.
class Boosters final : public IBoosters {
public:
    // The methods below dereference these parts without a check, so none may be null.
    Boosters(std::shared_ptr<IBoosterInventory> inventory,
             std::shared_ptr<IBoosterPurchaseService> purchaseService,
             std::shared_ptr<IBoosterUnlockChecker> unlockChecker, std::shared_ptr<IBoosterRunner> runner,
             std::shared_ptr<IBoostersDatabase> database, std::shared_ptr<IBoosterSelector> selector)
        : inventory_(std::move(inventory)), purchaseService_(std::move(purchaseService)),
          unlockChecker_(std::move(unlockChecker)), runner_(std::move(runner)),
          database_(std::move(database)), selector_(std::move(selector)) {}

    // Amounts are looked up by id, with no check here that the id belongs to a booster of this
    // game core's database.
    std::int32_t GetAmount(const std::string& id) override { return inventory_->GetAmount(id); }
    bool IsUnlimited(const std::string& id) override { return inventory_->IsUnlimited(id); }
    float GetUnlimitedTimeRemainingSeconds(const std::string& id) override {
        return inventory_->GetUnlimitedTimeRemainingSeconds(id);
    }
    void Add(const std::string& id, std::int32_t amount) override { inventory_->Add(id, amount); }
    bool TrySpend(const std::string& id) override { return inventory_->TrySpend(id); }
    // Buying takes the live booster and not an id, because price and grant amount are read from it
    // and may come from the configuration.
    bool CanAfford(const std::shared_ptr<IBooster>& booster) override {
        return purchaseService_->CanAfford(booster);
    }
    void Purchase(const std::shared_ptr<IBooster>& booster) override { purchaseService_->Purchase(booster); }
    bool IsUnlocked(const std::string& id) override { return unlockChecker_->IsUnlocked(id); }
    // Returns the runner's routine; the effect, the spending and the notifications happen as the
    // caller's scheduler advances it, not within this call.
    Fibers::Routine Run(BoosterRunRequest request) override { return runner_->Run(std::move(request)); }
    // These four give the fixed database entries; current price, stock and unlock state are found
    // on the boosters of the registry.
    std::vector<std::shared_ptr<IBoosterMetaData>> GetAllBoosters() override {
        return database_->GetAllBoosters();
    }
    std::shared_ptr<IBoosterMetaData> GetBooster(const std::string& id) override {
        return database_->GetBooster(id);
    }
    std::shared_ptr<IBoosterMetaData> Find(const BoosterMetaDataPredicate& predicate) override {
        return database_->Find(predicate);
    }
    std::vector<std::shared_ptr<IBoosterMetaData>>
    FindAll(const BoosterMetaDataPredicate& predicate) override {
        return database_->FindAll(predicate);
    }
    void Select(const std::string& id, BoosterSelectionSource source) override {
        selector_->Select(id, source);
    }
    void Deselect(const std::string& id) override { selector_->Deselect(id); }
    bool IsSelected(const std::string& id) override { return selector_->IsSelected(id); }
    BoosterSelectionSource GetSelectionSource(const std::string& id) override {
        return selector_->GetSelectionSource(id);
    }
    std::vector<std::string> GetSelectedBoosters() override { return selector_->GetSelectedBoosters(); }
    // Empties the selection alone; stock and registered boosters stay as they are.
    void Clear() override { selector_->Clear(); }

private:
    std::shared_ptr<IBoosterInventory> inventory_;
    std::shared_ptr<IBoosterPurchaseService> purchaseService_;
    std::shared_ptr<IBoosterUnlockChecker> unlockChecker_;
    std::shared_ptr<IBoosterRunner> runner_;
    std::shared_ptr<IBoostersDatabase> database_;
    std::shared_ptr<IBoosterSelector> selector_;
};

// One game core's complete set; it keeps the parts that only listen alive.
class BoosterServices final : public IBoosterServices {
public:
    // In this class the name Boosters means this method and hides the class of the same name, and
    // the same goes for the getters below; naming such a class here needs the class keyword or a
    // qualified name.
    std::shared_ptr<IBoosters> Boosters() override { return boosters; }
    std::shared_ptr<IRefillBoosterFlowRunner> RefillBoosterFlowRunner() override {
        return refillBoosterFlowRunner;
    }
    std::shared_ptr<IBoosterRegistry> BoosterRegistry() override { return boosterRegistry; }
    std::shared_ptr<IBoosterRunnableRegistry> BoosterRunnableRegistry() override {
        return boosterRunnableRegistry;
    }
    std::shared_ptr<IBoosterButtonControllerFactory> BoosterButtonControllerFactory() override {
        return boosterButtonControllerFactory;
    }
    // After Create this is the facade, so it gives the same selection as Boosters().
    std::shared_ptr<IBoosterSelector> BoosterSelector() override { return boosterSelector; }
    std::shared_ptr<Engine::GameObject> PreLevelBoosterButtonPrefab() override {
        return preLevelBoosterButtonPrefab;
    }

    // Null until Create fills them, and public so that it can; the getters pass on whatever is
    // there.
    std::shared_ptr<IBoosters> boosters;
    std::shared_ptr<IRefillBoosterFlowRunner> refillBoosterFlowRunner;
    // Has no getter in this class, so code that wants to subscribe needs the concrete
    // BoosterServices, which is what Create returns.
    std::shared_ptr<IBoosterEvents> boosterEvents;
    std::shared_ptr<IBoosterRegistry> boosterRegistry;
    std::shared_ptr<IBoosterRunnableRegistry> boosterRunnableRegistry;
    std::shared_ptr<IBoosterButtonControllerFactory> boosterButtonControllerFactory;
    std::shared_ptr<IBoosterSelector> boosterSelector;
    std::shared_ptr<Engine::GameObject> preLevelBoosterButtonPrefab;

    // Listeners with no other owner.
    std::shared_ptr<BoosterAnalyticsDecorator> analyticsDecorator;
    // The listeners are declared last and so released first, while the bundle still holds the
    // events and registry they work with. Dropping one of them would stop its reports without any
    // error.
    std::shared_ptr<BoosterInventoryChangeNotifier> inventoryChangeNotifier;
    std::shared_ptr<BoosterFirstTimePlaying> firstTimePlaying;
};

class IBoosterServicesFactory {
public:
    virtual ~IBoosterServicesFactory() = default;
    // A null database is accepted and gives a set without boosters. The two providers are handed
    // on to the boosters, so they can differ from one game core to the next.
    virtual std::shared_ptr<BoosterServices>
    Create(std::shared_ptr<IPlayerLevelProvider> playerLevelProvider,
           std::shared_ptr<IBoosterFreeAmountProvider> boosterFreeAmountProvider,
           std::shared_ptr<BoostersDatabase> boostersDatabase) = 0;
};

// Wires one independent set per call; sets share only the inventory behind the items service.
class BoosterServicesFactory final : public IBoosterServicesFactory {
public:
    // Stores the services and builds nothing, so the cost of wiring falls on Create.
    BoosterServicesFactory(
        std::shared_ptr<Items::IItems> items, std::shared_ptr<InventoryItems::IInventoryItems> inventoryItems,
        std::shared_ptr<Purchasing::IPurchaseRunnerFactory> purchaseRunnerFactory,
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
        std::shared_ptr<Korvane::IUserSettings> userSettings)
        : items_(std::move(items)), inventoryItems_(std::move(inventoryItems)),
          purchaseRunnerFactory_(std::move(purchaseRunnerFactory)), viewPresenter_(std::move(viewPresenter)),
          rewardFlowFactory_(std::move(rewardFlowFactory)), analytics_(std::move(analytics)),
          configurationGetterFactory_(std::move(configurationGetterFactory)),
          lifeCycleEvents_(std::move(lifeCycleEvents)), userSettings_(std::move(userSettings)) {}

    // Can be called repeatedly: the stored services are copied or referenced and never moved out,
    // so a second call finds them all in place.
    std::shared_ptr<BoosterServices>
    Create(std::shared_ptr<IPlayerLevelProvider> playerLevelProvider,
           std::shared_ptr<IBoosterFreeAmountProvider> boosterFreeAmountProvider,
           std::shared_ptr<BoostersDatabase> boostersDatabase) override;

private:
    std::shared_ptr<Items::IItems> items_;
    // Create dereferences this pointer, so it must not be null; the same goes for
    // lifeCycleEvents_.
    std::shared_ptr<InventoryItems::IInventoryItems> inventoryItems_;
    std::shared_ptr<Purchasing::IPurchaseRunnerFactory> purchaseRunnerFactory_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
    // Passed on as a reference, so the object has to stay alive for as long as a set made by this
    // factory uses it.
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycleEvents_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

// Entry point for the composition system, which gets the constructor arguments by the names given
// in RegisterBoostersTypes.
class BoostersSystemComposer final : public SystemComposition::ISystemComposer {
public:
    BoostersSystemComposer(
        std::shared_ptr<Items::IItems> items, std::shared_ptr<InventoryItems::IInventoryItems> inventoryItems,
        std::shared_ptr<Purchasing::IPurchaseRunnerFactory> purchaseRunnerFactory,
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
        std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
        std::shared_ptr<Korvane::IUserSettings> userSettings);

    // Registered by name as the composer's output, so the constructor must have set it; a rename
    // here has to be matched in RegisterBoostersTypes.
    std::shared_ptr<IBoosterServicesFactory> boosterServicesFactory;
};

// Has to run before the composition system looks up these types, as they are unknown to the
// registry until then.
void RegisterBoostersTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Boosters
