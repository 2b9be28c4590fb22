/*
 * Keeps the registered settings states in memory and stores each one as text in a record of its
 * own. Packages add their providers to one process-wide list, and the store takes a copy of that
 * list when it is built, loading or creating a state for each provider. Callers change those
 * states in place, and a save pass writes the ones whose text differs. A provider therefore has to
 * be added before UserSettingsSystem is constructed, or its type is unknown to that store.
 */
#include "services/user_settings/LocalUserSettings.h"

#include "foundation/logging/Log.h"
#include "foundation/reflection/TypeRegistry.h"
#include "foundation/signed_prefs/KorvanePlayerPrefs.h"
#include "foundation/signed_prefs/PlayerPrefsSignedString.h"
#include "services/user_settings/LogCategory.h"

#include <exception>

namespace Korvane {

namespace {
using KorvaneModules::KorvaneLogging::Log;
using Logging::UserSettingsLogCategory;

// Built on the first call, so Add also works while other files are still initializing their
// statics.
std::vector<SettingsProvider>& Table() {
    static std::vector<SettingsProvider> table;
    return table;
}
} // namespace

// Adding a type again replaces its provider in place, so the list holds one entry per type and
// keeps its order.
void SettingsProviders::Add(SettingsProvider provider) {
    for (auto& existing : Table()) {
        if (existing.Type == provider.Type) {
            existing = std::move(provider);
            return;
        }
    }
    Table().push_back(std::move(provider));
}

const std::vector<SettingsProvider>& SettingsProviders::All() {
    return Table();
}

// A private provider named "Map" gives "UserSettingsManagerLocalPrivateUserSettings_Map". Changing
// this format would leave the records already stored unread.
std::string LocalUserSettings::LocalName(const SettingsProviderAttribute& attribute) {
    return std::string(attribute.IsPublic ? PublicPrefix : PrivatePrefix) + "_" + attribute.Name;
}

LocalUserSettings::StorageFactory LocalUserSettings::SignedPrefs() {
    return [](const std::string& name) {
        return std::make_shared<KorvaneModules::KorvanePrefs::PlayerPrefsSignedString>("", name);
    };
}

LocalUserSettings::LocalUserSettings(std::vector<SettingsProvider> providers, StorageFactory storage) {
    entries_.reserve(providers.size());
    for (auto& provider : providers) {
        Entry entry;
        entry.storage = storage(LocalName(provider.Attribute));
        if (entry.storage->Exists()) {
            entry.lastWritten = entry.storage->Load();
            // Logged as it stands when decoding returns null without throwing.
            std::string error = "not a state";
            try {
                entry.state = provider.Decode(entry.lastWritten);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (!entry.state) {
                const std::string name = provider.Attribute.Name;
                Log::Error(UserSettingsLogCategory::Instance(), [name, error] {
                    return "Stored settings \"" + name + "\" are unreadable: " + error;
                });
            }
        }
        // Unreadable text stays in lastWritten, so the next save finds the defaults' text
        // different and replaces the record.
        if (!entry.state) entry.state = provider.Create();
        entry.provider = std::move(provider);
        // The index is taken before the push, so it is the position the entry is about to get: 0
        // for the first provider.
        byType_[entry.provider.Type] = entries_.size();
        entries_.push_back(std::move(entry));
    }
}

std::shared_ptr<void> LocalUserSettings::GetSettingsOfType(std::type_index type) {
    auto found = byType_.find(type);
    if (found == byType_.end()) {
        const std::string name = type.name();
        Log::Error(UserSettingsLogCategory::Instance(),
                   [name] { return "No settings provider is registered for " + name; });
        return nullptr;
    }
    return entries_[found->second].state;
}

void LocalUserSettings::SaveLocalSettings() {
    bool wrote = false;
    for (auto& entry : entries_) {
        std::string text = entry.provider.Encode(entry.state.get());
        // Equal text is not enough to skip: a record deleted since the last write has to be
        // written again.
        if (text == entry.lastWritten && entry.storage->Exists()) continue;
        entry.storage->Save(text);
        entry.lastWritten = std::move(text);
        wrote = true;
    }
    if (wrote) KorvanePlayerPrefs::Save();
}

UserSettingsSystem::UserSettingsSystem()
    : UserSettings(
          std::make_shared<LocalUserSettings>(SettingsProviders::All(), LocalUserSettings::SignedPrefs())) {}

void RegisterUserSettingsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.usersettings");
    assembly.Interface<IUserSettings>("Korvane.IUserSettings");
    assembly.Class<UserSettingsSystem>("KorvaneModules.UserSettings.UserSettingsSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor()
        .Field("UserSettings", &UserSettingsSystem::UserSettings);
}

} // namespace Korvane
