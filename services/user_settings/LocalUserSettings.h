#pragma once

#include "core/di/SystemComposition.h"
#include "foundation/signed_prefs/ILocalStorageString.h"
#include "services/user_settings/IUserSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace Korvane {

// The states the game persists; each package adds its own from its registration function.
class SettingsProviders {
public:
    static void Add(SettingsProvider provider);
    static const std::vector<SettingsProvider>& All();
};

// The local half of the user-settings store: every state is kept under the name the full store
// uses ("UserSettingsManagerLocalPrivateUserSettings_" + provider name, the public prefix for a
// public one) as compact JSON in the signed prefs, so the full store reads it back unchanged.
class LocalUserSettings final : public IUserSettings {
public:
    using StorageFactory = std::function<std::shared_ptr<KorvaneModules::KorvanePrefs::ILocalStorageString>(
        const std::string& name)>;

    static constexpr const char* PrivatePrefix = "UserSettingsManagerLocalPrivateUserSettings";
    static constexpr const char* PublicPrefix = "UserSettingsManagerLocalPublicUserSettings";

    // Loads every provider at once: a missing, tampered or unreadable state starts from its defaults.
    LocalUserSettings(std::vector<SettingsProvider> providers, StorageFactory storage);

    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override;
    void SaveLocalSettings() override;

    static std::string LocalName(const SettingsProviderAttribute& attribute);
    // Signed player-prefs strings under the local name.
    static StorageFactory SignedPrefs();

private:
    struct Entry {
        SettingsProvider provider;
        std::shared_ptr<KorvaneModules::KorvanePrefs::ILocalStorageString> storage;
        std::shared_ptr<void> state;
        std::string lastWritten;
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::type_index, std::size_t> byType_;
};

class UserSettingsSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    UserSettingsSystem();

    std::shared_ptr<IUserSettings> UserSettings;
};

void RegisterUserSettingsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Korvane
