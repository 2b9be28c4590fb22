/*
 * Lets tests run the economy on stored text, configuration and time that they control. What is
 * saved through the storage class lands in the string map of MemoryStrings, where a test can read
 * or alter it between runs. Configuration is looked up by exact type, and app events are signals
 * raised by hand. EconomyWorld holds these pieces beside the systems under test as public members,
 * so a test can reach any of them. After setting up, a test calls BootCompleted() and then moves
 * time with Advance().
 */
#pragma once

#include "core/signed_prefs/ILocalStorageString.h"
#include "economy/inventory_items/InventoryItemsRecords.h"
#include "economy/items/distribution/GameItemsDistributor.h"
#include "economy/items/inventory/InventoryItems.h"
#include "economy/items/items_service/Items.h"
#include "economy/items/lives/Lives.h"
#include "economy/shop/Shop.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/timers/TimeTrackingSystem.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/system/Clock.h"
#include "services/user_settings/UserSettingsManager.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace TestSupport {

// Player-prefs strings kept in memory, by name; a test can tamper with or drop any of them.
class MemoryStrings {
public:
    // A handle that keeps the owner by reference and the name by value. The MemoryStrings must
    // therefore outlive every handle made from it.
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

    // Makes a new handle on each call and adds nothing to the map, so asking for a name does not
    // make it exist. Two handles for one name share the same owner, and the returned pointer does
    // not keep that owner alive.
    std::shared_ptr<KorvaneModules::KorvanePrefs::ILocalStorageString> Get(const std::string& name) {
        return std::make_shared<String>(*this, name);
    }

    std::map<std::string, std::string> values;
    // Goes up by one in MemoryStringsStorage::Save(). The setters there change the map without
    // touching it, so a test can tell a write from a save.
    int saves = 0;
};

// Configuration records by type, as the repository would hand them out.
class FakeConfiguration final : public KorvaneModules::Configuration::IConfigurationGetterFactory,
                                public KorvaneModules::Configuration::IConfigurationRepositoryGetter,
                                public std::enable_shared_from_this<FakeConfiguration> {
public:
    // The key is T as the caller's pointer declares it, not the type of the object behind it: a
    // derived record passed as a pointer to its base is found under the base alone. Setting the
    // same T again replaces the earlier record.
    template <class T> void Set(std::shared_ptr<T> record) { records[typeid(T)] = std::move(record); }
    // The type is erased in the result, so the caller must cast back to the very type it asked
    // for. A type that was never set gives null.
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        auto found = records.find(type);
        return found == records.end() ? nullptr : found->second;
    }
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
    GetRepositoryGetter() override {
        // Works only while a shared_ptr owns this object, so create it with make_shared. The
        // getter is this same object, so records set later are seen through a getter handed out
        // earlier.
        return shared_from_this();
    }
    // A shared_ptr<void> made from a shared_ptr<T> still destroys the record as a T, so erasing
    // the type here loses no cleanup.
    std::unordered_map<std::type_index, std::shared_ptr<void>> records;
};

class FakeLifeCycleEvents final : public KorvaneModules::Foundation::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return bootCompleted; }
    // Raises the signal on every call and remembers nothing, so a listener added afterwards is not
    // told of an earlier boot.
    void BootWasCompleted() override { bootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    // No method of this class raises foreground; a test raises it directly to play a return to the
    // app.
    Engine::Signal<> foreground, bootCompleted;
};

// A finished or unfinished level session whose outcome is fixed at construction. The id and
// context are returned by reference to members, so they are valid as long as this object lives.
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
        // Every type asked for gets null, so code under test takes its path for a session without
        // custom data.
        return nullptr;
    }

private:
    bool completed_;
    std::string id_ = "session";
    KorvaneModules::LevelAbstractions::LevelPlayingContext context_{"Main", "Regular", "Normal"};
};

// The store over the memory strings: signed texts by name, flags as "1" and "0".
class MemoryStringsStorage final : public Korvane::IStorage {
public:
    explicit MemoryStringsStorage(MemoryStrings& strings) : strings_(strings) {}
    // Writes straight into the shared map, so the value can be read back before Save() is called.
    void SetSecuredString(const std::string& key, const std::string& value) override {
        strings_.values[key] = value;
    }
    // The default stands in for a missing key alone. A key stored with an empty text returns that
    // empty text.
    std::string GetSecuredString(const std::string& key, const std::string& defaultValue) override {
        auto found = strings_.values.find(key);
        return found == strings_.values.end() ? defaultValue : found->second;
    }
    bool Has(const std::string& key) override { return strings_.values.contains(key); }
    void Save() override { ++strings_.saves; }
    void SetBool(const std::string& key, bool value) override { strings_.values[key] = value ? "1" : "0"; }
    // Any text other than "1" reads as false, including one a test has tampered with, such as
    // "true". A missing key falls back to "0" and is false too.
    bool GetBool(const std::string& key) override { return GetSecuredString(key, "0") == "1"; }

private:
    MemoryStrings& strings_;
};

// Counts the save requests made of the store it wraps, and ends a frame after each, so every
// request is on the stored strings at once.
class CountingUserSettings final : public Korvane::IUserSettings {
public:
    explicit CountingUserSettings(std::shared_ptr<Korvane::UserSettingsManager> inner)
        : inner_(std::move(inner)) {}
    Engine::Signal<>& SettingsSynced() override { return inner_->SettingsSynced(); }
    Engine::Signal<>& SettingsSaved() override { return inner_->SettingsSaved(); }
    std::map<std::string, std::shared_ptr<void>> GetAllSettings() override {
        return inner_->GetAllSettings();
    }
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        return inner_->GetSettingsOfType(type);
    }
    // The count rises first, so code run from within the inner calls already sees this request
    // counted. ApplyPendingSave() has to follow SaveLocalSettings(), since it carries out the
    // request just made. The other methods forward without this step.
    void SaveLocalSettings() override {
        ++saveRequests;
        inner_->SaveLocalSettings();
        inner_->ApplyPendingSave();
    }
    void SyncUserSettings() override { inner_->SyncUserSettings(); }
    Fibers::Routine SyncUserSettingsAndWaitForFinish() override {
        return inner_->SyncUserSettingsAndWaitForFinish();
    }
    Fibers::Routine SynchronizeOnLogin(
        std::string loggedInAccountType,
        std::shared_ptr<Fibers::EnumeratorResult<Korvane::UserSettingsSyncResult>> result) override {
        return inner_->SynchronizeOnLogin(std::move(loggedInAccountType), std::move(result));
    }
    void UserSettingsToHashTable(Hashtable& privateSettings, Hashtable& publicSettings) override {
        inner_->UserSettingsToHashTable(privateSettings, publicSettings);
    }
    bool Restore(const std::string& json) override { return inner_->Restore(json); }
    bool Restore(const Hashtable* publicSettings, const Hashtable* privateSettings) override {
        return inner_->Restore(publicSettings, privateSettings);
    }
    std::shared_ptr<void> GetSettingsFromRawDataOfType(std::type_index type,
                                                       const std::string& json) override {
        return inner_->GetSettingsFromRawDataOfType(type, json);
    }
    std::shared_ptr<void> GetSettingsFromRawDataOfType(std::type_index type, const Hashtable* publicSettings,
                                                       const Hashtable* privateSettings) override {
        return inner_->GetSettingsFromRawDataOfType(type, publicSettings, privateSettings);
    }
    void ResetSettingsOfType(std::type_index type) override { inner_->ResetSettingsOfType(type); }
    void HandleUserSwitched(const std::string& newUserId) override { inner_->HandleUserSwitched(newUserId); }
    void ClearUserCache() override { inner_->ClearUserCache(); }
    bool HasCloudData() override { return inner_->HasCloudData(); }

    // Counts calls made through this wrapper; saves asked of the inner manager directly do not
    // show here.
    int saveRequests = 0;

private:
    // Held as the concrete manager because SaveLocalSettings() also calls its ApplyPendingSave().
    std::shared_ptr<Korvane::UserSettingsManager> inner_;
};

// The economy of one player over a scripted UTC clock: time tracker, save data, configuration,
// distributor, inventory, shop, items and lives, composed as the game composes them. Restart()
// rebuilds everything over the same stored strings after an engine restart, as a new run of the
// app would.
class EconomyWorld {
public:
    // "Life": limit 5, +1 per 1800 s, restarting when not at the limit.
    EconomyWorld();
    ~EconomyWorld();

    void Restart();
    // The tracker starts its checks (and calibrates the clock), then the listeners hear boot completed.
    void BootCompleted() {
        timeTracking->OnBootCompleted();
        // Raises the signal anew at each call, so calling BootCompleted() twice on one world makes
        // current listeners hear it twice.
        lifeCycle->BootWasCompleted();
    }
    // Moves the clock and lets the time tracker check its timers.
    void Advance(std::int64_t seconds);
    void SetLimit(const std::string& item, std::int32_t limit);
    // An item gains `amount` for each interval of `seconds`. The "Life" setup described at the
    // constructor corresponds to 1800, 1 and true.
    void SetRegeneration(const std::string& item, std::int32_t seconds, std::int32_t amount, bool restart);

    std::int32_t Count(const std::string& item);
    void Grant(const std::string& item, std::int32_t amount);

    std::shared_ptr<System::FakeClock> clock;
    // Held by value and declared ahead of the systems below. Members are destroyed in reverse
    // order, so whatever refers to these strings can go before they do.
    MemoryStrings strings;
    std::shared_ptr<FakeConfiguration> configuration;
    std::shared_ptr<KorvaneModules::InventoryItems::InventoryItemsConfig> inventoryConfig;
    std::shared_ptr<FakeLifeCycleEvents> lifeCycle;
    std::shared_ptr<KorvaneModules::LevelAbstractions::LevelSessionEvents> levelSessionEvents;
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics;

    std::shared_ptr<KorvaneModules::TimeTracking::TimeTrackingSystem> timeTracking;
    // Typed as the counting wrapper rather than the interface so that tests can read saveRequests.
    std::shared_ptr<CountingUserSettings> userSettings;
    std::shared_ptr<KorvaneModules::GameItems::GameItemsSystem> gameItems;
    std::shared_ptr<KorvaneModules::InventoryItems::InventoryItemsSystemComposer> inventory;
    std::shared_ptr<KorvaneModules::Purchasing::PurchasingSystem> shop;
    std::shared_ptr<KorvaneModules::Items::ItemsSystemComposer> items;
    std::shared_ptr<KorvaneModules::LivesForInventoryItems::LivesSystemComposer> lives;

private:
    void Compose();
};

} // namespace TestSupport
