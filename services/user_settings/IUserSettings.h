#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "core/json/JsonSerializer.h"
#include "core/json/Value.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Korvane {

// Names the key a persistable state is kept under, and whether it is public.
struct SettingsProviderAttribute {
    std::string Name;
    bool IsPublic = false;
};

// A state the store reconciles with another copy: `newest` is never null, `last` may be. The store
// itself never merges.
template <class T> class IPersistableState {
public:
    virtual ~IPersistableState() = default;
    virtual void MergeFromOther(const T* newest, const T* last) = 0;
};

namespace Detail {
KorvaneModules::JSON::Value StateToTable(const KorvaneModules::JSON::TypeDescriptor& type, const void* state);
}

// One provider of the baked list: its state type, attribute, and how its state turns into the
// JSON table it is stored as and back.
struct SettingsProvider {
    std::type_index Type = typeid(void);
    // The state class's name without namespace, for messages.
    std::string TypeName;
    SettingsProviderAttribute Attribute;
    std::function<std::shared_ptr<void>()> Create;
    // The table the JSON layer writes for the state (the same as its text form).
    std::function<KorvaneModules::JSON::Value(const void*)> ToTable;
    // Throws on a table that is not a state of the type; null for a null table.
    std::function<std::shared_ptr<void>(const KorvaneModules::JSON::Value&)> FromTable;
};

// The class name of a type without its namespaces ("MapState").
std::string SimpleTypeName(const char* mangledName);

template <class T> SettingsProvider MakeSettingsProvider(std::string name, bool isPublic) {
    SettingsProvider provider;
    provider.Type = typeid(T);
    provider.TypeName = SimpleTypeName(typeid(T).name());
    provider.Attribute = {std::move(name), isPublic};
    provider.Create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    provider.ToTable = [](const void* state) {
        return Detail::StateToTable(KorvaneModules::JSON::TypeOf<T>(), state);
    };
    provider.FromTable = [](const KorvaneModules::JSON::Value& table) -> std::shared_ptr<void> {
        return JsonSerializer::HashtableToObject<T>(table);
    };
    return provider;
}

// The outcome of a login's synchronization.
struct UserSettingsSyncResult {
    bool UserSwitchCanceled = false;
};

// The player's save data: one live instance per provider of the baked list, private or public.
class IUserSettings {
public:
    using Hashtable = KorvaneModules::JSON::Hashtable;

    virtual ~IUserSettings() = default;

    // Raised whenever a cloud synchronization reports an outcome.
    virtual Engine::Signal<>& SettingsSynced() = 0;
    // Raised after a save pass that wrote at least one provider.
    virtual Engine::Signal<>& SettingsSaved() = 0;

    // Provider name to live state, one entry per provider.
    virtual std::map<std::string, std::shared_ptr<void>> GetAllSettings() = 0;

    using StateFactory = std::shared_ptr<void> (*)();

    // The live state of type T (changed in place, then saved), or null for a type that is no
    // provider (logged).
    template <class T> std::shared_ptr<T> GetSettings() {
        return std::static_pointer_cast<T>(GetOrCreateSettingsOfType(typeid(T), &NewState<T>));
    }
    virtual std::shared_ptr<void> GetSettingsOfType(std::type_index type) = 0;
    // The store knows its states' types; a store that makes states on demand uses `create`.
    virtual std::shared_ptr<void> GetOrCreateSettingsOfType(std::type_index type, StateFactory create) {
        (void)create;
        return GetSettingsOfType(type);
    }

    // Requests a save: the pass runs once at the end of the frame, whatever the number of requests.
    virtual void SaveLocalSettings() = 0;
    // Requests a save of T's state only, for a caller that knows that nothing else changed: a pass
    // that no plain request asked for encodes only the states named this way.
    template <class T> void SaveLocalSettingsOf() { SaveLocalSettingsOfType(typeid(T)); }
    virtual void SaveLocalSettingsOfType(std::type_index type) {
        (void)type;
        SaveLocalSettings();
    }
    // Starts a cloud synchronization and returns at once.
    virtual void SyncUserSettings() = 0;
    // A cloud synchronization, to its end; when one is running already, the end of that one.
    virtual Fibers::Routine SyncUserSettingsAndWaitForFinish() = 0;

    // The current private and public settings tables: fresh copies.
    virtual void UserSettingsToHashTable(Hashtable& privateSettings, Hashtable& publicSettings) = 0;

    // Replaces the live states with a document's halves ("publicSettings", "privateSettings");
    // false when either half could not be read (the other half stays replaced).
    virtual bool Restore(const std::string& userSettingsJson) = 0;
    virtual bool Restore(const Hashtable* publicSettings, const Hashtable* privateSettings) = 0;

    // T's state as a document's halves hold it, without touching the live states. Throws for a
    // type that is no provider.
    template <class T> std::shared_ptr<T> GetSettingsFromRawData(const std::string& userSettingsJson) {
        return std::static_pointer_cast<T>(GetSettingsFromRawDataOfType(typeid(T), userSettingsJson));
    }
    template <class T>
    std::shared_ptr<T> GetSettingsFromRawData(const Hashtable* publicSettings,
                                              const Hashtable* privateSettings) {
        return std::static_pointer_cast<T>(
            GetSettingsFromRawDataOfType(typeid(T), publicSettings, privateSettings));
    }
    virtual std::shared_ptr<void> GetSettingsFromRawDataOfType(std::type_index type,
                                                               const std::string& userSettingsJson) = 0;
    virtual std::shared_ptr<void> GetSettingsFromRawDataOfType(std::type_index type,
                                                               const Hashtable* publicSettings,
                                                               const Hashtable* privateSettings) = 0;

    // A fresh state of T in place of the live one; no save is requested.
    template <class T> void ResetSettings() { ResetSettingsOfType(typeid(T)); }
    virtual void ResetSettingsOfType(std::type_index type) = 0;

    // The login's first download, the only path that fetches or creates the cloud document; the
    // result says whether the player turned down another user's data.
    virtual Fibers::Routine
    SynchronizeOnLogin(std::string loggedInAccountType,
                       std::shared_ptr<Fibers::EnumeratorResult<UserSettingsSyncResult>> result) = 0;
    // Forgets the cached cloud document when the local data belongs to another user.
    virtual void HandleUserSwitched(const std::string& newUserId) = 0;
    virtual void ClearUserCache() = 0;
    // A cloud document is cached.
    virtual bool HasCloudData() = 0;

private:
    template <class T> static std::shared_ptr<void> NewState() { return std::make_shared<T>(); }
};

} // namespace Korvane
