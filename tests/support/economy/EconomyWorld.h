#pragma once

#include "economy/inventory_items/InventoryItemsRecords.h"
#include "economy/items/distribution/GameItemsDistributor.h"
#include "economy/items/inventory/InventoryItems.h"
#include "economy/items/items_service/Items.h"
#include "economy/items/lives/Lives.h"
#include "economy/shop/Shop.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/signed_prefs/ILocalStorageString.h"
#include "foundation/timers/TimeTrackingSystem.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/system/Clock.h"
#include "services/user_settings/LocalUserSettings.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace TestSupport {

// Player-prefs strings kept in memory, by name; a test can tamper with or drop any of them.
class MemoryStrings {
public:
    class String final : public KorvaneModules::KorvanePrefs::ILocalStorageString {
    public:
        String(MemoryStrings& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
        void Save(const std::string& data) override;
        std::string Load() override;
        bool Exists() override;
        void Delete() override;

    private:
        MemoryStrings& owner_;
        std::string name_;
    };

    std::shared_ptr<KorvaneModules::KorvanePrefs::ILocalStorageString> Get(const std::string& name) {
        return std::make_shared<String>(*this, name);
    }
    Korvane::LocalUserSettings::StorageFactory Factory() {
        return [this](const std::string& name) { return Get(name); };
    }

    std::map<std::string, std::string> values;
    int saves = 0;
};

// Configuration records by type, as the repository would hand them out.
class FakeConfiguration final : public KorvaneModules::Configuration::IConfigurationGetterFactory,
                                public KorvaneModules::Configuration::IConfigurationRepositoryGetter,
                                public std::enable_shared_from_this<FakeConfiguration> {
public:
    template <class T> void Set(std::shared_ptr<T> record) { records[typeid(T)] = std::move(record); }
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        auto found = records.find(type);
        return found == records.end() ? nullptr : found->second;
    }
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
    GetRepositoryGetter() override {
        return shared_from_this();
    }
    std::unordered_map<std::type_index, std::shared_ptr<void>> records;
};

class FakeLifeCycleEvents final : public KorvaneModules::Foundation::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return bootCompleted; }
    void BootWasCompleted() override { bootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, bootCompleted;
};

class FakeLevelSessionData final : public KorvaneModules::LevelAbstractions::ILevelSessionData {
public:
    explicit FakeLevelSessionData(bool completed) : completed_(completed) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return completed_; }
    const KorvaneModules::LevelAbstractions::LevelPlayingContext& Context() const override {
        return context_;
    }
    std::shared_ptr<KorvaneModules::LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    bool completed_;
    std::string id_ = "session";
    KorvaneModules::LevelAbstractions::LevelPlayingContext context_{"Main", "Regular", "Normal"};
};

// Counts the save requests made of the store it wraps.
class CountingUserSettings final : public Korvane::IUserSettings {
public:
    explicit CountingUserSettings(std::shared_ptr<Korvane::IUserSettings> inner) : inner_(std::move(inner)) {}
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        return inner_->GetSettingsOfType(type);
    }
    void SaveLocalSettings() override {
        ++saveRequests;
        inner_->SaveLocalSettings();
    }
    int saveRequests = 0;

private:
    std::shared_ptr<Korvane::IUserSettings> inner_;
};

// The economy of one player over a scripted UTC clock: time tracker, save data, configuration,
// distributor, inventory, shop, items and lives, composed as the game composes them. Restart()
// rebuilds everything over the same stored strings, as a new run of the app would.
class EconomyWorld {
public:
    // "Life": limit 5, +1 per 1800 s, restarting when not at the limit.
    EconomyWorld();
    ~EconomyWorld();

    void Restart();
    // The tracker starts its checks (and calibrates the clock), then the listeners hear boot completed.
    void BootCompleted() {
        timeTracking->OnBootCompleted();
        lifeCycle->BootWasCompleted();
    }
    // Moves the clock and lets the time tracker check its timers.
    void Advance(std::int64_t seconds);
    void SetLimit(const std::string& item, std::int32_t limit);
    void SetRegeneration(const std::string& item, std::int32_t seconds, std::int32_t amount, bool restart);

    std::int32_t Count(const std::string& item);
    void Grant(const std::string& item, std::int32_t amount);

    std::shared_ptr<System::FakeClock> clock;
    MemoryStrings strings;
    std::shared_ptr<FakeConfiguration> configuration;
    std::shared_ptr<KorvaneModules::InventoryItems::InventoryItemsConfig> inventoryConfig;
    std::shared_ptr<FakeLifeCycleEvents> lifeCycle;
    std::shared_ptr<KorvaneModules::LevelAbstractions::LevelSessionEvents> levelSessionEvents;
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics;

    std::shared_ptr<KorvaneModules::TimeTracking::TimeTrackingSystem> timeTracking;
    std::shared_ptr<CountingUserSettings> userSettings;
    std::shared_ptr<KorvaneModules::GameItems::GameItemsSystem> gameItems;
    std::shared_ptr<KorvaneModules::InventoryItems::InventoryItemsSystemComposer> inventory;
    std::shared_ptr<KorvaneModules::Purchasing::ShopSystemComposer> shop;
    std::shared_ptr<KorvaneModules::Items::ItemsSystemComposer> items;
    std::shared_ptr<KorvaneModules::LivesForInventoryItems::LivesSystemComposer> lives;

private:
    void Compose();
};

} // namespace TestSupport
