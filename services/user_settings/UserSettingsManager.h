#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/FiberRunner.h"
#include "core/fibers/Routine.h"
#include "services/user_settings/DataValidation.h"
#include "services/user_settings/DirtyTracking.h"
#include "services/user_settings/IUserSettings.h"
#include "services/user_settings/SettingsProviderRepository.h"
#include "services/user_settings/Storage.h"
#include "services/user_settings/UserStore.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Korvane {

class UserSettingsManager;
class IUserSettingsCloudSynchronizer;

// What the game gives the store: starting states for a new player, and the upgrade of stored
// tables (private, public) before they become states.
struct UserSettingsInitializationData {
    using VersionConverter =
        std::function<void(KorvaneModules::JSON::Hashtable*, KorvaneModules::JSON::Hashtable*)>;
    std::function<void(UserSettingsManager&)> defaultSettingsHandler;
    VersionConverter versionConverter;
};

// The local copy the cloud document is made from and written back into.
class ILocalDataCache {
public:
    using Hashtable = KorvaneModules::JSON::Hashtable;
    virtual ~ILocalDataCache() = default;
    virtual Hashtable GetPrivateSettings() = 0;
    virtual Hashtable GetPublicSettings() = 0;
    // Null gives fresh states for every provider of that half.
    virtual void SetPrivateSettings(const Hashtable* table) = 0;
    virtual void SetPublicSettings(const Hashtable* table) = 0;
    virtual void Save() = 0;
};

// The last cloud document received ({"_id", "privateSettings", "publicSettings", "userId",
// "version"}), kept locally as well.
class ICloudDataCache {
public:
    virtual ~ICloudDataCache() = default;
    virtual bool HasCachedData() = 0;
    virtual std::optional<KorvaneModules::JSON::Hashtable> Get() = 0;
    virtual void Set(const std::optional<KorvaneModules::JSON::Hashtable>& userSettingsDto) = 0;
};

// What differs between the cached cloud document and the local tables.
class IChangeDetector {
public:
    virtual ~IChangeDetector() = default;
    virtual bool AnyLocalChanges() = 0;
    // Paths ("privateSettings.st.x") to set to new values and to remove (true).
    virtual void GetChanges(KorvaneModules::JSON::Hashtable& valuesToSet,
                            KorvaneModules::JSON::Hashtable& valuesToUnset) = 0;
    // Both at once, encoding and comparing the local tables once: AnyLocalChanges() as the result,
    // and the paths GetChanges gives when it is true (both tables empty otherwise).
    virtual bool CollectLocalChanges(KorvaneModules::JSON::Hashtable& valuesToSet,
                                     KorvaneModules::JSON::Hashtable& valuesToUnset) = 0;
};

class IUserSettingsSaveAll {
public:
    virtual ~IUserSettingsSaveAll() = default;
    virtual void SaveLocalSettingsForAllTypes() = 0;
};

// The user-settings store: one live state per provider, loaded from one signed record per provider
// and written back at the end of a frame in which a save was asked for, provider by provider when
// its checksum changed. A plain request checks every provider; requests that name their provider
// check only those, so a frame's save costs what changed.
class UserSettingsManager final : public IUserSettings,
                                  public ILocalDataCache,
                                  public ICloudDataCache,
                                  public IChangeDetector,
                                  public IUserSettingsSaveAll {
public:
    using Hashtable = KorvaneModules::JSON::Hashtable;

    static constexpr const char* DataVersionKey = "_settingsVersion";
    static constexpr const char* PrivatePrefix = "UserSettingsManagerLocalPrivateUserSettings";
    static constexpr const char* PublicPrefix = "UserSettingsManagerLocalPublicUserSettings";
    static constexpr const char* CachedCloudKey = "UserSettingsManagerCachedCloudUserSettings";
    static constexpr const char* UnreadableSuffix = ".unreadable";

    // Without a cloud synchronizer (a store composed without the cloud) synchronizing does nothing.
    UserSettingsManager(int dataVersion, std::shared_ptr<IUserSettingsCloudSynchronizer> cloudSynchronizer,
                        std::shared_ptr<IUserSettingsDataValidation> dataValidation,
                        std::shared_ptr<IStorage> storage, std::shared_ptr<IDirtyTracking> dirtyTracking,
                        std::shared_ptr<ISettingsProviderRepository> providers,
                        UserSettingsInitializationData initializationData,
                        std::shared_ptr<IUserStore> userStore);
    ~UserSettingsManager() override;

    // The most recently constructed store.
    static UserSettingsManager* Instance();
    template <class T> static std::shared_ptr<T> Get() { return Instance()->GetSettings<T>(); }

    // Loads the cached cloud document and the local states, then raises the synchronizer's outcomes
    // as SettingsSynced. Creating the frame-end saver is the composition's
    // (UserSettingsManagerLifecycle).
    void Initialize();
    // Runs the save pass when one was asked for; a pass that throws stays pending, and a state it
    // did not write stays dirty. `everything` checks every provider whatever was asked (on pause
    // and quit, so that a state changed without a request of its own is not left behind).
    void ApplyPendingSave(bool everything = false);
    bool SavePending() const { return savePending_; }

    // IUserSettings
    Engine::Signal<>& SettingsSynced() override { return settingsSynced_; }
    Engine::Signal<>& SettingsSaved() override { return settingsSaved_; }
    std::map<std::string, std::shared_ptr<void>> GetAllSettings() override;
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override;
    void SaveLocalSettings() override {
        savePending_ = true;
        saveAllPending_ = true;
    }
    void SaveLocalSettingsOfType(std::type_index type) override;
    // The run's fiber is the store's: it ends when the store goes.
    void SyncUserSettings() override;
    Fibers::Routine SyncUserSettingsAndWaitForFinish() override;
    Fibers::Routine
    SynchronizeOnLogin(std::string loggedInAccountType,
                       std::shared_ptr<Fibers::EnumeratorResult<UserSettingsSyncResult>> result) override;
    void UserSettingsToHashTable(Hashtable& privateSettings, Hashtable& publicSettings) override;
    bool Restore(const std::string& userSettingsJson) override;
    bool Restore(const Hashtable* publicSettings, const Hashtable* privateSettings) override;
    std::shared_ptr<void> GetSettingsFromRawDataOfType(std::type_index type,
                                                       const std::string& userSettingsJson) override;
    std::shared_ptr<void> GetSettingsFromRawDataOfType(std::type_index type, const Hashtable* publicSettings,
                                                       const Hashtable* privateSettings) override;
    void ResetSettingsOfType(std::type_index type) override;
    void HandleUserSwitched(const std::string& newUserId) override;
    void ClearUserCache() override { Set(std::nullopt); }
    bool HasCloudData() override { return HasCachedData(); }

    // IUserSettingsSaveAll
    void SaveLocalSettingsForAllTypes() override;

    // ILocalDataCache
    Hashtable GetPrivateSettings() override { return SettingsTable(false); }
    Hashtable GetPublicSettings() override { return SettingsTable(true); }
    void SetPrivateSettings(const Hashtable* table) override { SetHalf(false, table); }
    void SetPublicSettings(const Hashtable* table) override { SetHalf(true, table); }
    void Save() override { SaveLocalSettings(); }

    // ICloudDataCache
    bool HasCachedData() override { return cloudSettings_.has_value(); }
    std::optional<Hashtable> Get() override { return cloudSettings_; }
    void Set(const std::optional<Hashtable>& userSettingsDto) override;

    // IChangeDetector. Member names holding "." or "$" cannot stand in the document: they are left
    // out of every comparison (and logged when a patch is collected).
    bool AnyLocalChanges() override;
    void GetChanges(Hashtable& valuesToSet, Hashtable& valuesToUnset) override;
    bool CollectLocalChanges(Hashtable& valuesToSet, Hashtable& valuesToUnset) override;

    // The "_settingsVersion" member as an integer; 0 for a null table or without the member.
    static int GetDataVersionFromSettingsTable(const Hashtable* table);
    static void SetDataVersionOnSettingsTable(Hashtable* table, int version);

    // "UserSettingsManagerLocalPrivateUserSettings_" + name, the public prefix for a public one.
    static std::string LocalName(const SettingsProviderAttribute& attribute);
    const std::vector<SettingsProvider>& Providers() const { return providers_; }

private:
    std::optional<std::size_t> IndexOf(std::type_index type) const;
    Hashtable SettingsTable(bool isPublic);
    // A state of the provider from a table member: a fresh one for an absent or null member, or
    // when it cannot be decoded (then `unreadable` is set).
    std::shared_ptr<void> StateFrom(const SettingsProvider& provider,
                                    const KorvaneModules::JSON::Value* member, bool& unreadable);
    void SetHalf(bool isPublic, const Hashtable* table);
    void LoadLocalStates();
    // Writes those of the providers at `indices` whose state changed since it was last written.
    void SaveProviders(const std::vector<std::size_t>& indices);

    std::shared_ptr<IDirtyTracking> dirtyTracking_;
    Engine::Signal<> settingsSynced_;
    Engine::Signal<> settingsSaved_;
    int currentDataVersion_;
    std::shared_ptr<IUserSettingsCloudSynchronizer> cloudSynchronizer_;
    std::shared_ptr<IUserSettingsDataValidation> dataValidation_;
    std::shared_ptr<IStorage> storage_;
    std::shared_ptr<IUserStore> userStore_;
    std::vector<SettingsProvider> providers_;
    std::unordered_map<std::type_index, std::size_t> byType_;
    UserSettingsInitializationData initializationData_;
    // One live state per provider, in the providers' order (private and public alike).
    std::vector<std::shared_ptr<void>> states_;
    // Stored texts that could not be read, by provider index: kept aside before they are overwritten.
    std::unordered_map<std::size_t, std::string> unreadable_;
    std::optional<Hashtable> cloudSettings_;
    bool savePending_ = false;
    bool saveAllPending_ = false;
    // By provider index: a save was asked for that provider alone.
    std::vector<char> saveRequested_;
    Engine::Subscription cloudSynced_;
    // The runs SyncUserSettings starts; they hold the synchronizer, declared above, so they go first.
    Fibers::FiberRunner syncFibers_{Fibers::FiberBucket::Update};
};

} // namespace Korvane
