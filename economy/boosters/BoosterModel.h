/*
 * Joins the fixed data of the boosters database with the player's stock, level and current
 * configuration, and offers the result as live boosters. BoosterRegistrar makes one Booster from a
 * database entry and puts it in the registry, from which the unlock checker and GameCoreBoosters
 * work. News travels the other way: purchases, runs and stock changes are raised on BoosterEvents,
 * and the decorator passes purchases and activations on to analytics. Fill the registry before
 * building GameCoreBoosters, because that class sorts the boosters into its lists just once.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/boosters/BoostersConfig.h"
#include "foundation/configuration/ConfigurationInterfaces.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

namespace KorvaneModules::Boosters {

// One entry of the boosters database.
class BoosterMetaData final : public IBoosterMetaData {
public:
    // The getters that return references point into this object, so a caller must hold the entry
    // for as long as it uses them.
    const std::string& Id() const override { return id; }
    const std::string& DisplayName() const override { return displayName; }
    const std::string& Description() const override { return description; }
    bool SupportsUnlimited() const override { return supportsUnlimited; }
    std::int32_t DefaultCoinPrice() const override { return defaultCoinPrice; }
    std::int32_t DefaultGrantAmountOnPurchase() const override { return defaultGrantAmountOnPurchase; }
    std::int32_t DefaultUnlockLevel() const override { return defaultUnlockLevel; }
    const SpritePtr& Icon() const override { return icon; }
    const SpritePtr& LockedIcon() const override { return lockedIcon; }
    BoosterActivationMode ActivationMode() const override { return activationMode; }

    std::string id;
    std::string displayName;
    std::string description;
    // Values of an entry for which nothing is set: no unlimited use, 0 for price, grant amount and
    // unlock level, and activation before the level.
    bool supportsUnlimited = false;
    std::int32_t defaultCoinPrice = 0;
    std::int32_t defaultGrantAmountOnPurchase = 0;
    std::int32_t defaultUnlockLevel = 0;
    SpritePtr icon;
    SpritePtr lockedIcon;
    BoosterActivationMode activationMode = BoosterActivationMode::PreLevel;
};

// The boosters of one game core, in asset order, with the template of its pre-level buttons.
class BoostersDatabase final : public IBoostersDatabase {
public:
    static constexpr const char* GameDatabasePath = "BrisevaleGameboardGameCore/Boosters/BoostersDatabase";

    // Reads the data asset at `path`; a missing or malformed asset gives an empty database (logged),
    // a malformed entry is left out (logged).
    static std::shared_ptr<BoostersDatabase> Load(const std::string& path);

    // Gives a new vector, as the stored one has another element type; sorting or extending the
    // result leaves the asset order intact.
    std::vector<std::shared_ptr<IBoosterMetaData>> GetAllBoosters() override;
    std::shared_ptr<IBoosterMetaData> GetBooster(const std::string& boosterId) override;
    std::shared_ptr<IBoosterMetaData> Find(const BoosterMetaDataPredicate& predicate) override;
    std::vector<std::shared_ptr<IBoosterMetaData>>
    FindAll(const BoosterMetaDataPredicate& predicate) override;
    // The template named by `preLevelBoosterButtonPrefab`, built on first use; null without one.
    std::shared_ptr<Engine::GameObject> PreLevelBoosterButtonPrefab();

    std::vector<std::shared_ptr<BoosterMetaData>> boosters;
    std::string preLevelBoosterButtonPrefab;

private:
    // Keeps the built template, so later calls share one object and a change made to it shows for
    // all its holders.
    std::shared_ptr<Engine::GameObject> builtPrefab_;
};

class IBoosterConfigGetter {
public:
    virtual ~IBoosterConfigGetter() = default;
    virtual std::shared_ptr<BoostersConfig> Get() = 0;
};

// Asks for the module's getter on every call: an update from the back end counts at the next read.
class BoosterConfigGetter final : public IBoosterConfigGetter {
public:
    explicit BoosterConfigGetter(std::shared_ptr<Configuration::IConfigurationGetterFactory> factory)
        : factory_(std::move(factory)) {}
    std::shared_ptr<BoostersConfig> Get() override;

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> factory_;
};

// Keeps no amount, price or level of its own, just the sources to ask. If the stock drops from 3
// to 2, the next GetAmount gives 2 without any refresh, so one Booster can be shared and held for
// long.
class Booster final : public IBooster {
public:
    // The inline getters dereference metaData, inventory and freeAmountProvider without a check,
    // so these must not be null.
    Booster(std::shared_ptr<IBoosterMetaData> metaData, std::shared_ptr<IBoosterInventory> inventory,
            std::shared_ptr<IBoosterConfigGetter> configGetter,
            std::shared_ptr<IPlayerLevelProvider> levelProvider,
            std::shared_ptr<IBoosterFreeAmountProvider> freeAmountProvider);

    std::string Id() const override { return metaData_->Id(); }
    std::string DisplayName() const override { return metaData_->DisplayName(); }
    std::string Description() const override { return metaData_->Description(); }
    SpritePtr Icon() const override { return metaData_->Icon(); }
    SpritePtr LockedIcon() const override { return metaData_->LockedIcon(); }
    // No field caches the price, so two calls can differ when the configuration changes between
    // them; read it once where one value must hold throughout.
    std::int32_t GetCoinPrice() const override;
    std::int32_t GetGrantAmountOnPurchase() const override;
    bool GetIsUnlocked() const override;
    std::int32_t GetUnlockLevel() const override;
    BoosterActivationMode ActivationMode() const override { return metaData_->ActivationMode(); }
    // Reports the inventory's count alone. Free uses come from GetFreeAmount and unlimited use
    // from HasUnlimited, so 0 here doesn't by itself mean that the booster can't be used.
    std::int32_t GetAmount() const override { return inventory_->GetAmount(Id()); }
    std::int32_t GetFreeAmount() const override { return freeAmountProvider_->GetFreeAmount(Id()); }
    bool HasUnlimited() const override { return inventory_->IsUnlimited(Id()); }
    float GetUnlimitedTimeRemainingSeconds() const override {
        return inventory_->GetUnlimitedTimeRemainingSeconds(Id());
    }

private:
    // The first rule for this id, if any, of the configuration in force.
    std::optional<BoosterRules> FindRule() const;

    std::shared_ptr<IBoosterMetaData> metaData_;
    std::shared_ptr<IBoosterInventory> inventory_;
    std::shared_ptr<IBoosterConfigGetter> configGetter_;
    std::shared_ptr<IPlayerLevelProvider> levelProvider_;
    std::shared_ptr<IBoosterFreeAmountProvider> freeAmountProvider_;
};

// One booster per id, enumerated in the order of first registration.
class BoosterRegistry final : public IBoosterRegistry {
public:
    void Register(std::shared_ptr<IBooster> booster) override;
    std::shared_ptr<IBooster> Get(const std::string& boosterId) override;
    // Returns a copy of the list, so a caller can loop over it while further boosters are
    // registered.
    std::vector<std::shared_ptr<IBooster>> GetAll() override { return ordered_; }
    std::shared_ptr<IBooster> Find(const BoosterPredicate& predicate) override;
    std::vector<std::shared_ptr<IBooster>> FindAll(const BoosterPredicate& predicate) override;

private:
    // Position in ordered_ by id: with a, b and c registered in that order, c maps to 2. Removing
    // or reordering elements of ordered_ would leave these positions wrong.
    std::unordered_map<std::string, std::size_t> indexById_;
    std::vector<std::shared_ptr<IBooster>> ordered_;
};

// Fills a registry with one live booster per database entry.
class BoosterRegistrar {
public:
    // The boosters share ownership of the sources passed here, so the registrar itself can be
    // dropped once Register has run.
    BoosterRegistrar(std::shared_ptr<IBoosterRegistry> registry, std::shared_ptr<IBoostersDatabase> database,
                     std::shared_ptr<IBoosterInventory> inventory,
                     std::shared_ptr<IBoosterConfigGetter> configGetter,
                     std::shared_ptr<IPlayerLevelProvider> levelProvider,
                     std::shared_ptr<IBoosterFreeAmountProvider> freeAmountProvider);
    void Register();

private:
    std::shared_ptr<IBoosterRegistry> registry_;
    std::shared_ptr<IBoostersDatabase> database_;
    std::shared_ptr<IBoosterInventory> inventory_;
    std::shared_ptr<IBoosterConfigGetter> configGetter_;
    std::shared_ptr<IPlayerLevelProvider> levelProvider_;
    std::shared_ptr<IBoosterFreeAmountProvider> freeAmountProvider_;
};

class BoosterUnlockChecker final : public IBoosterUnlockChecker {
public:
    explicit BoosterUnlockChecker(std::shared_ptr<IBoosterRegistry> registry)
        : registry_(std::move(registry)) {}
    bool IsUnlocked(const std::string& boosterId) override;

private:
    std::shared_ptr<IBoosterRegistry> registry_;
};

// One object serves both sides: listeners see IBoosterEvents, and reporting code sees
// IBoosterEventsNotifier. Both must be given the same instance, or what one side raises is never
// heard by the other.
class BoosterEvents final : public IBoosterEvents, public IBoosterEventsNotifier {
public:
    Event& BoosterPurchased() override { return purchased_; }
    Event& BoosterRunStarted() override { return runStarted_; }
    Event& BoosterActivated() override { return activated_; }
    Event& BoosterRunCancelled() override { return runCancelled_; }
    Event& BoosterInventoryChanged() override { return inventoryChanged_; }
    void NotifyBoosterPurchased(const std::shared_ptr<IBooster>& booster) override {
        purchased_.Raise(booster);
    }
    // A run without a registered runnable is cancelled and never started, so a listener can't
    // count on a start before each cancellation.
    void NotifyBoosterRunStarted(const std::shared_ptr<IBooster>& booster) override {
        runStarted_.Raise(booster);
    }
    void NotifyBoosterActivated(const std::shared_ptr<IBooster>& booster) override {
        activated_.Raise(booster);
    }
    void NotifyBoosterRunCancelled(const std::shared_ptr<IBooster>& booster) override {
        runCancelled_.Raise(booster);
    }
    void NotifyBoosterInventoryChanged(const std::shared_ptr<IBooster>& booster) override {
        inventoryChanged_.Raise(booster);
    }

private:
    Event purchased_, runStarted_, activated_, runCancelled_, inventoryChanged_;
};

// The booster analytics events, category "Boosters", each with the booster's id.
class BoosterAnalyticsEvent : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Category = "Boosters";
    std::string EventCategory() const override { return Category; }
    explicit BoosterAnalyticsEvent(std::string boosterId) : BoosterId(std::move(boosterId)) {}
    // Shared by the two derived events, which differ in EventName alone; a parameter added here
    // goes out with both.
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::string BoosterId;
};

// A booster was successfully purchased with coins.
class BoosterPurchasedEvent final : public BoosterAnalyticsEvent {
public:
    using BoosterAnalyticsEvent::BoosterAnalyticsEvent;
    std::string EventName() const override { return "boosterPurchased"; }
};

// A booster was activated and spent.
class BoosterActivatedEvent final : public BoosterAnalyticsEvent {
public:
    using BoosterAnalyticsEvent::BoosterAnalyticsEvent;
    std::string EventName() const override { return "boosterActivated"; }
};

class IBoosterAnalyticsLogger {
public:
    virtual ~IBoosterAnalyticsLogger() = default;
    virtual void LogBoosterPurchased(const std::shared_ptr<IBooster>& booster) = 0;
    virtual void LogBoosterActivated(const std::shared_ptr<IBooster>& booster) = 0;
};

class AnalyticsLogger final : public IBoosterAnalyticsLogger {
public:
    explicit AnalyticsLogger(std::shared_ptr<Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void LogBoosterPurchased(const std::shared_ptr<IBooster>& booster) override;
    void LogBoosterActivated(const std::shared_ptr<IBooster>& booster) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

// Logs purchases and activations as they are raised.
class BoosterAnalyticsDecorator {
public:
    // The events come in by reference and no field keeps them alive, so their owner has to do so.
    BoosterAnalyticsDecorator(IBoosterEvents& events, std::shared_ptr<IBoosterAnalyticsLogger> logger);

private:
    std::shared_ptr<IBoosterAnalyticsLogger> logger_;
    // Members are destroyed in reverse order, so the subscriptions end before logger_ is released;
    // keep them declared after it.
    Engine::Subscription onPurchased_, onActivated_;
};

} // namespace KorvaneModules::Boosters

namespace KorvaneModules::Boosters::GameCore {

// The player's current main level number.
class ProgressionPlayerLevelProvider final : public IPlayerLevelProvider {
public:
    explicit ProgressionPlayerLevelProvider(
        std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression)
        : progression_(std::move(progression)) {}
    // No level is stored here, so the answer can follow the player's progress from call to call.
    std::int32_t CurrentLevel() override;

private:
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression_;
};

class IGameCoreBoosters {
public:
    virtual ~IGameCoreBoosters() = default;
    // The lists returned by reference belong to this object; a caller that may outlive it needs a
    // copy.
    virtual const std::vector<std::shared_ptr<IBooster>>& PreLevel() const = 0;
    virtual const std::vector<std::shared_ptr<IBooster>>& InGame() const = 0;
};

// The registry's boosters by kind, as they were when built.
class GameCoreBoosters : public IGameCoreBoosters {
public:
    // The registry isn't kept, so a booster registered later is missing from both lists. Stock and
    // price of the listed ones still stay current, because the lists hold the shared Booster
    // objects and not their values.
    explicit GameCoreBoosters(IBoosterRegistry& registry);
    const std::vector<std::shared_ptr<IBooster>>& PreLevel() const override { return preLevel_; }
    const std::vector<std::shared_ptr<IBooster>>& InGame() const override { return inGame_; }

private:
    std::vector<std::shared_ptr<IBooster>> preLevel_;
    std::vector<std::shared_ptr<IBooster>> inGame_;
};

} // namespace KorvaneModules::Boosters::GameCore
