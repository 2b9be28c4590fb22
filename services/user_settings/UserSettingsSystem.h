#pragma once

#include "core/di/SystemComposition.h"
#include "services/user_settings/IUserSettings.h"
#include "services/user_settings/UserSettingsGetters.h"
#include "services/user_settings/UserSettingsManager.h"

#include <memory>
#include <string>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace Korvane {

class UserSettingsSystemBuilder;

// The store's products for the container. Listed on its own, it composes the game's store over
// the signed player prefs and the baked provider list.
class UserSettingsSystem final : public KorvaneModules::Foundation::ISystem,
                                 public KorvaneModules::SystemComposition::ISystemComposer {
public:
    UserSettingsSystem();
    // With what the game gives a new save and the repair of stored tables (none: nothing).
    explicit UserSettingsSystem(std::shared_ptr<UserSettingsInitializationData> initializationData);
    UserSettingsSystem(std::shared_ptr<IUserSettings> userSettings,
                       std::shared_ptr<IUserSettingsGetterFactory> userSettingsGetterFactory)
        : userSettings(std::move(userSettings)),
          userSettingsGetterFactory(std::move(userSettingsGetterFactory)) {}

    std::shared_ptr<IUserSettings> userSettings;
    std::shared_ptr<IUserSettingsGetterFactory> userSettingsGetterFactory;
};

// Composes the store: storage migration first, then the load, then the frame-end saver.
class UserSettingsSystemBuilder final : public KorvaneModules::Foundation::ISystemBuilder {
public:
    UserSettingsSystemBuilder() = default;
    explicit UserSettingsSystemBuilder(UserSettingsInitializationData initializationData)
        : initializationData_(std::move(initializationData)) {}

    std::shared_ptr<KorvaneModules::Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(UserSettingsSystem); }
    // The store over the signed player prefs and the game's baked provider list, with its saver.
    static std::shared_ptr<UserSettingsManager>
    BuildGameManager(UserSettingsInitializationData initializationData);

    // The store over the given storage and providers, migrated and loaded, without the frame-end
    // saver.
    static std::shared_ptr<UserSettingsManager>
    BuildManager(std::shared_ptr<IStorage> storage, std::shared_ptr<ISettingsProviderRepository> providers,
                 std::shared_ptr<IUserStore> userStore, UserSettingsInitializationData initializationData);

private:
    UserSettingsInitializationData initializationData_;
};

// The console group "UserSettings", on UserSettingsManager::Instance(). Registered in development
// builds only.
struct UserSettingsConsoleCommands {
    static constexpr const char* ExportFile = "UserSettingsExport.json";
    static constexpr const char* ImportFile = "UserSettingsToImport.json";
    // The developer files' folder: "Output" in the data folder.
    static std::string OutputFolder();

    static void ExportUserSettings();
    static void ImportUserSettings();
    static void RestoreFromString(std::string userSettingsJson);
    static void SettingsToString();
};

void RegisterUserSettingsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Korvane
