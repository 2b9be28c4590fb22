#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "services/user_settings/IUserSettings.h"
#include "services/user_settings/UserSettingsGetters.h"
#include "services/user_settings/UserSettingsManager.h"

#include <memory>
#include <string>

namespace KorvaneModules::KorvaneCloud::Api {
class IRequestFactory;
}
namespace KorvaneModules::KorvaneCloud::Synchronization {
class ICloudSynchronizer;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}

namespace Korvane {

class IUserSettingsCloudSynchronizer;
class IUserSettingsProvider;

// The store's products for the container; every system that asks gets these same objects.
class UserSettingsSystem final : public KorvaneModules::Foundation::ISystem {
public:
    UserSettingsSystem(std::shared_ptr<IUserSettings> userSettings,
                       std::shared_ptr<IUserSettingsCloudSynchronizer> userSettingsCloudSynchronizer,
                       std::shared_ptr<IUserSettingsGetterFactory> userSettingsGetterFactory)
        : userSettings(std::move(userSettings)),
          userSettingsCloudSynchronizer(std::move(userSettingsCloudSynchronizer)),
          userSettingsGetterFactory(std::move(userSettingsGetterFactory)) {}

    std::shared_ptr<IUserSettings> userSettings;
    std::shared_ptr<IUserSettingsCloudSynchronizer> userSettingsCloudSynchronizer;
    std::shared_ptr<IUserSettingsGetterFactory> userSettingsGetterFactory;
};

// Composes the store over the signed player prefs and the game's baked provider list, with its
// frame-end saver and its cloud copy: the storage migration first, then the load, then the cloud
// synchronizer's runners, selector and interrupted-patch check, and its place in the cloud passes.
class UserSettingsSystemBuilder final : public KorvaneModules::Foundation::ISystemBuilder {
public:
    // Without a request factory or cloud passes (a store composed for tests) nothing reaches the
    // cloud; the other collaborators may be absent as well.
    UserSettingsSystemBuilder(
        std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
            applicationLifeCycleEvents,
        std::shared_ptr<KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<UserSettingsInitializationData> userSettingsInitializationData,
        std::shared_ptr<IUserSettingsProvider> userSettingsProvider,
        std::shared_ptr<KorvaneModules::SystemInfoHelperModule::ISystemInfo> systemInfo,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics);
    UserSettingsSystemBuilder()
        : UserSettingsSystemBuilder(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}

    std::shared_ptr<KorvaneModules::Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(UserSettingsSystem); }

    // The store over the given storage and providers, migrated and loaded, without the frame-end
    // saver and without a cloud copy.
    static std::shared_ptr<UserSettingsManager>
    BuildManager(std::shared_ptr<IStorage> storage, std::shared_ptr<ISettingsProviderRepository> providers,
                 std::shared_ptr<IUserStore> userStore, UserSettingsInitializationData initializationData);

    // Test seam, used when set before Build: the provider list in place of the baked one.
    std::shared_ptr<ISettingsProviderRepository> providers;

private:
    std::shared_ptr<KorvaneModules::KorvaneCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
        applicationLifeCycleEvents_;
    std::shared_ptr<KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer_;
    std::shared_ptr<UserSettingsInitializationData> userSettingsInitializationData_;
    std::shared_ptr<IUserSettingsProvider> userSettingsProvider_;
    std::shared_ptr<KorvaneModules::SystemInfoHelperModule::ISystemInfo> systemInfo_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

// The console group "UserSettings", on UserSettingsManager::Instance(). Registered in development
// builds only.
struct UserSettingsConsoleCommands {
    static constexpr const char* ExportFile = "UserSettingsExport.json";
    static constexpr const char* ImportFile = "UserSettingsToImport.json";
    // Said after a successful import.
    static constexpr const char* RestartNote = "Restart the game to see the imported settings.";
    // The developer files' folder: "Output" in the data folder.
    static std::string OutputFolder();

    static void ExportUserSettings();
    static void ImportUserSettings();
    static void RestoreFromString(std::string userSettingsJson);
    static void SettingsToString();
};

void RegisterUserSettingsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Korvane
